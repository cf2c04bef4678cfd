/*
 * Checks the spectra and host colours that other programs send, and turns each received spectrum
 * into band values for keyboards and mice. UpdateMusicBands takes the absolute change of each bin
 * from the previous spectrum and folds it into running band values for every slot of keyboard or
 * mouse type. On every third update it copies the bands into the output arrays and flags which of
 * them to hand over.
 */
#include "audio/MusicBands.h"

#include <algorithm>
#include <cstdlib>

namespace zv::audio {

namespace {

bool isKeyboard(int type) {
    return type == 1 || type == 9;
}
bool isMouse(int type) {
    return type == 2 || type == 6;
}

template <std::size_t N>
void average(std::array<std::uint32_t, N>& bands, const std::array<std::uint32_t, kSpectrumSize>& flux) {
    for (std::size_t l = 0; l < N; ++l) {
        // Band l adds its old value to bins 5l through 5l+3 and divides the sum by four; for
        // example, band 2 uses bins 10-13. Bin 5l+4 is never used.
        const std::size_t b = 5 * l;
        bands[l] = (bands[l] + flux[b] + flux[b + 1] + flux[b + 2] + flux[b + 3]) / 4u;
    }
}

} // namespace

const char* CheckSpectrum(std::span<const int> values) {
    // A longer one is cut to its first 500, as the capture's own packets are.
    if (values.size() < static_cast<std::size_t>(kSpectrumSize)) return "a spectrum has 500 values";
    for (const int v : values.first(kSpectrumSize))
        if (v < 0 || v > kMagnitudeCap) return "spectrum values are 0 to 8192";
    return nullptr;
}

const char* CheckHostColour(std::span<const int> values) {
    // Only the first six are kept: a peer program may send more.
    if (values.size() < static_cast<std::size_t>(kHostColourCount)) return "a host colour has six values";
    // Only red, green and blue are range-checked; the other three values are not.
    for (std::size_t i = 0; i < 3; ++i)
        if (values[i] < 0 || values[i] > 255) return "red, green and blue are 0 to 255";
    return nullptr;
}

int MusicState::ReceiveSpectrum(const std::int32_t* values, std::size_t count,
                                std::span<const int> foundConnectionTypes) {
    std::copy_n(values, std::min<std::size_t>(count, spectrum.size()), spectrum.begin());
    return UpdateMusicBands(foundConnectionTypes);
}

void MusicState::ReceiveHostColour(const std::int32_t* values, std::size_t count) {
    std::copy_n(values, std::min<std::size_t>(count, hostColourValues.size()), hostColourValues.begin());
}

int MusicState::UpdateMusicBands(std::span<const int> foundConnectionTypes) {
    // Both counters grow on every update, even when no slot matches. Starting from 0 after a
    // hand-over, they go 1, 2, 3, and the output is handed over on the third update.
    keyboardCount += 1;
    mouseCount += 1;

    std::array<std::uint32_t, kSpectrumSize> flux;
    for (std::size_t k = 0; k < flux.size(); ++k) {
        // in 64 bits: any two 32-bit values have a difference that fits
        const auto d = static_cast<std::int64_t>(spectrum[k]) - previousSpectrum[k];
        flux[k] = static_cast<std::uint32_t>(d < 0 ? -d : d);
    }
    previousSpectrum = spectrum;

    int handed = 0;
    for (const int type : foundConnectionTypes) {
        if (isKeyboard(type)) {
            // Each matching slot folds the same flux in again, so two keyboards average it twice
            // per update.
            average(keyboardBands, flux);
            if (keyboardCount > 2) {
                keyboardOut.fill(0);
                for (std::size_t l = 0; l < keyboardBands.size(); ++l)
                    keyboardOut[l] = static_cast<std::int32_t>(keyboardBands[l]);
                keyboardCount = 0;
                handed |= kHandToKeyboard;
            }
        } else if (isMouse(type)) {
            average(mouseBands, flux);
            if (mouseCount > 2) {
                mouseOut.fill(0);
                // Mouse band 0 is dropped: bands 1-9 go to mouseOut[0..8].
                for (std::size_t l = 1; l < mouseBands.size(); ++l)
                    mouseOut[l - 1] = static_cast<std::int32_t>(mouseBands[l]);
                mouseCount = 0;
                handed |= kHandToMouse;
            }
        }
    }
    return handed;
}

} // namespace zv::audio
