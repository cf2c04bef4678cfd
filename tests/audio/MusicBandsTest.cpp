// Band values from spectra: the running average over bins 5l..5l+3, the hand-over every third
// spectrum, and the checks of what other programs send.
#include "audio/MusicBands.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zv::audio::kHandToKeyboard;
using zv::audio::kHandToMouse;
using zv::audio::MusicState;
using zv::audio::Spectrum;

const std::vector<int> kKeyboardOnly{1};
const std::vector<int> kMouseOnly{2};

TEST(MusicBands, KnownSpectrumGivesTheseBands) {
    // bin k holds k: band l sums bins 5l..5l+3 = 20l + 6; bin 5l+4 is left out
    Spectrum sp{};
    for (int k = 0; k < 500; ++k) sp[static_cast<std::size_t>(k)] = k;
    MusicState m;
    m.ReceiveSpectrum(sp.data(), sp.size(), kKeyboardOnly);
    struct Row {
        int band;
        std::uint32_t value;
    };
    for (const Row r : {Row{0, 1}, Row{1, 6}, Row{2, 11}, Row{10, 51}, Row{24, 121}})
        EXPECT_EQ(m.keyboardBands[static_cast<std::size_t>(r.band)], r.value) << "band " << r.band;
    EXPECT_EQ(m.mouseBands[1], 0u); // no mouse found

    // the same spectrum again: no flux, every band falls to a quarter (truncating)
    m.ReceiveSpectrum(sp.data(), sp.size(), kKeyboardOnly);
    EXPECT_EQ(m.keyboardBands[0], 0u);
    EXPECT_EQ(m.keyboardBands[24], 30u);
    EXPECT_EQ(m.previousSpectrum, sp);
}

TEST(MusicBands, HandOverOnEveryThirdSpectrumWithTheBandValues) {
    MusicState m;
    Spectrum loud{};
    loud.fill(1000);
    Spectrum quiet{};
    int handed = 0;
    handed |= m.ReceiveSpectrum(loud.data(), loud.size(), kKeyboardOnly);
    handed |= m.ReceiveSpectrum(quiet.data(), quiet.size(), kKeyboardOnly);
    EXPECT_EQ(handed, 0);
    // third spectrum: 1000 (4000/4), then (1000+4000)/4 = 1250, then (1250+4000)/4 = 1312
    EXPECT_EQ(m.ReceiveSpectrum(loud.data(), loud.size(), kKeyboardOnly), kHandToKeyboard);
    EXPECT_EQ(m.keyboardCount, 0);
    EXPECT_EQ(m.keyboardOut[0], 1312);
    EXPECT_EQ(m.keyboardOut[24], 1312);
    EXPECT_EQ(m.keyboardOut[25], 0);
    EXPECT_EQ(m.keyboardOut[499], 0);
}

TEST(MusicBands, SlotsDecideWhoUpdates) {
    Spectrum sp{};
    for (int k = 0; k < 50; ++k) sp[static_cast<std::size_t>(k)] = 400;
    Spectrum zero{};

    // no keyboard: its count keeps growing; once one is found the first spectrum hands over
    MusicState m;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.ReceiveSpectrum(zero.data(), zero.size(), {}), 0);
    EXPECT_EQ(m.keyboardCount, 5);
    EXPECT_EQ(m.ReceiveSpectrum(sp.data(), sp.size(), kKeyboardOnly), kHandToKeyboard);

    // two found keyboard slots update twice, and hand over after the first update
    MusicState two;
    two.keyboardCount = 2;
    EXPECT_EQ(two.ReceiveSpectrum(sp.data(), sp.size(), std::vector<int>{1, 9}), kHandToKeyboard);
    EXPECT_EQ(two.keyboardOut[0], 400);    // (0 + 1600) / 4
    EXPECT_EQ(two.keyboardBands[0], 500u); // (400 + 1600) / 4
    EXPECT_EQ(two.keyboardOut[10], 0);     // bins 50.. hold nothing

    // a mouse: bands 1..9 are handed, band 0 is not; other connection types change nothing
    MusicState mouse;
    mouse.mouseCount = 2;
    EXPECT_EQ(mouse.ReceiveSpectrum(sp.data(), sp.size(), std::vector<int>{6, 3, 4}), kHandToMouse);
    EXPECT_EQ(mouse.mouseBands[0], 400u);
    EXPECT_EQ(mouse.mouseOut[0], 400); // band 1
    EXPECT_EQ(mouse.mouseOut[8], 400); // band 9
    EXPECT_EQ(mouse.mouseOut[9], 0);
    EXPECT_EQ(mouse.keyboardBands[0], 0u);
}

TEST(MusicBands, SteadyFluxConvergesToAThird) {
    // alternating spectra give the same flux s = 4 x 600 per band every time: b -> (b + s) / 4
    MusicState m;
    Spectrum a{}, b{};
    for (int k = 0; k < 500; ++k) a[static_cast<std::size_t>(k)] = 600;
    for (int i = 0; i < 40; ++i) m.ReceiveSpectrum((i % 2 ? b : a).data(), 500, kKeyboardOnly);
    EXPECT_EQ(m.keyboardBands[3], 799u); // s / 3 = 800, truncating on the way
}

TEST(MusicBands, PayloadsAreCutOrFillTheStart) {
    MusicState m;
    std::vector<std::int32_t> many(600, 7);
    m.ReceiveSpectrum(many.data(), many.size(), {});
    EXPECT_EQ(m.spectrum[499], 7);
    const std::int32_t colour[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    m.ReceiveHostColour(colour, 8);
    EXPECT_EQ(m.hostColourValues, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
    m.ReceiveHostColour(colour + 6, 2);
    EXPECT_EQ(m.hostColourValues, (std::array<std::int32_t, 6>{7, 8, 3, 4, 5, 6}));
}

TEST(MusicBands, ChecksOfWhatOtherProgramsSend) {
    std::vector<int> spectrum(500, 8192);
    EXPECT_EQ(zv::audio::CheckSpectrum(spectrum), nullptr);
    spectrum[3] = 8193;
    EXPECT_NE(zv::audio::CheckSpectrum(spectrum), nullptr);
    spectrum[3] = -1;
    EXPECT_NE(zv::audio::CheckSpectrum(spectrum), nullptr);
    EXPECT_NE(zv::audio::CheckSpectrum(std::vector<int>(499, 0)), nullptr);
    // Longer ones are cut: what lies past the 500th value is not looked at.
    std::vector<int> longer(600, 8192);
    longer[500] = -7;
    EXPECT_EQ(zv::audio::CheckSpectrum(longer), nullptr);
    longer[499] = 8193;
    EXPECT_NE(zv::audio::CheckSpectrum(longer), nullptr);

    EXPECT_EQ(zv::audio::CheckHostColour(std::vector<int>{255, 0, 128, -5, 99999, 0}), nullptr);
    EXPECT_NE(zv::audio::CheckHostColour(std::vector<int>{256, 0, 0, 0, 0, 0}), nullptr);
    EXPECT_NE(zv::audio::CheckHostColour(std::vector<int>{0, -1, 0, 0, 0, 0}), nullptr);
    EXPECT_NE(zv::audio::CheckHostColour(std::vector<int>{1, 2, 3}), nullptr);
    EXPECT_EQ(zv::audio::CheckHostColour(std::vector<int>{1, 2, 3, 4, 5, 6, 300, -1}), nullptr);
    EXPECT_NE(zv::audio::CheckHostColour(std::vector<int>{1, 2, 256, 4, 5, 6, 7}), nullptr);
}

} // namespace
