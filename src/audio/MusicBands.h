#pragma once
// The music state of the main window: the spectra received, the running band values of the
// keyboards and mice, and the host colour. Integer arithmetic and fixed buffers only.

#include "audio/SpectrumAnalyser.h"

#include <array>
#include <cstdint>
#include <span>

namespace zv::audio {

inline constexpr int kKeyboardBandCount = 25;
inline constexpr int kMouseBandCount = 10;
inline constexpr int kHostColourCount = 6;

using BandValues = std::array<std::int32_t, kSpectrumSize>;

struct MusicState {
    Spectrum spectrum{};
    Spectrum previousSpectrum{};
    std::array<std::uint32_t, kKeyboardBandCount> keyboardBands{};
    std::array<std::uint32_t, kMouseBandCount> mouseBands{};
    std::int32_t keyboardCount = 0;
    std::int32_t mouseCount = 0;
    std::array<std::int32_t, kHostColourCount> hostColourValues{};

    // What the last update hands to the devices: 500 values each.
    BandValues keyboardOut{};
    BandValues mouseOut{};

    // Copies a received spectrum of `count` values (at most 500 are taken, fewer fill only the
    // start) and runs UpdateMusicBands.
    int ReceiveSpectrum(const std::int32_t* values, std::size_t count,
                        std::span<const int> foundConnectionTypes);
    // Copies a received host colour (at most six values are taken).
    void ReceiveHostColour(const std::int32_t* values, std::size_t count);

    // One update per received spectrum. `foundConnectionTypes` holds the connection type of every
    // found slot in slot order. Returns kHandToKeyboard / kHandToMouse when keyboardOut / mouseOut
    // were filled and are to be handed over.
    int UpdateMusicBands(std::span<const int> foundConnectionTypes);
};

// Checks of what another program sends: nullptr when acceptable, else why not. A spectrum has
// 500 values of 0..8192; a host colour six values whose first three (red, green, blue) are 0..255.
// Longer ones are acceptable: only their first 500 or six values are checked and used.
const char* CheckSpectrum(std::span<const int> values);
const char* CheckHostColour(std::span<const int> values);

inline constexpr int kHandToKeyboard = 1;
inline constexpr int kHandToMouse = 2;

} // namespace zv::audio
