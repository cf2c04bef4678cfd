// The analysis against a plain DFT worked out here with exact 2 pi, and the packet-shape choices.
#include "audio/SpectrumAnalyser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using zv::audio::kFftPoints;
using zv::audio::Spectrum;
using zv::audio::SpectrumAnalyser;

// Integer part of sqrt(|X[k]|^2 / 1024) of the direct DFT, capped at 8192.
std::vector<int> reference(const std::vector<std::int16_t>& x) {
    std::vector<int> out(500, 0);
    for (int k = 1; k < 500; ++k) {
        long double re = 0, im = 0;
        for (int n = 0; n < kFftPoints; ++n) {
            const long double a = 2 * std::numbers::pi_v<long double> * k * n / kFftPoints;
            re += x[static_cast<std::size_t>(n)] * std::cos(a);
            im += x[static_cast<std::size_t>(n)] * std::sin(a);
        }
        const long double m = std::sqrt((re * re + im * im) / kFftPoints);
        out[static_cast<std::size_t>(k)] = m >= 8192 ? 8192 : static_cast<int>(m);
    }
    return out;
}

std::vector<std::int16_t> sine(double amplitude, double bin, double offset = 0) {
    std::vector<std::int16_t> x(kFftPoints);
    for (int n = 0; n < kFftPoints; ++n)
        x[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(
            std::lround(offset + amplitude * std::sin(2 * std::numbers::pi * bin * n / kFftPoints)));
    return x;
}

Spectrum analyse(const std::vector<std::int16_t>& x) {
    SpectrumAnalyser a;
    Spectrum s{};
    a.Transform(x.data(), s);
    return s;
}

struct Case {
    const char* name;
    std::vector<std::int16_t> input;
};

class AgainstReference : public ::testing::TestWithParam<Case> {};

TEST_P(AgainstReference, EveryBinWithinOneOfTheDirectTransform) {
    const auto& x = GetParam().input;
    const Spectrum s = analyse(x);
    const auto ref = reference(x);
    EXPECT_EQ(s[0], 0);
    for (int k = 1; k < 500; ++k)
        EXPECT_NEAR(s[static_cast<std::size_t>(k)], ref[static_cast<std::size_t>(k)], 1) << "bin " << k;
}

INSTANTIATE_TEST_SUITE_P(Signals, AgainstReference,
                         ::testing::Values(Case{"sine_at_bin_10", sine(300, 10)}, // 16 x 300 = 4800 in bin 10
                                           Case{"sine_between_bins",
                                                sine(200, 37.5)}, // spread over its neighbours
                                           Case{"full_scale_at_bin_64", sine(32767, 64)},
                                           Case{"offset_sine", sine(400, 200, 5000)}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SpectrumAnalyser, KnownValues) {
    // a sine of amplitude A at bin k: |X[k]| = 512 A, so the magnitude is 16 A
    Spectrum s = analyse(sine(300, 10));
    EXPECT_NEAR(s[10], 4800, 1);
    EXPECT_LE(s[9] + s[11], 2);

    // full scale: far above the cap
    s = analyse(sine(32767, 64));
    EXPECT_EQ(s[64], 8192);
    EXPECT_EQ(s[63], 0);

    // half way between bins 37 and 38: about 512 A (2 / pi) / 32 in each and a third of that one
    // further out (the mirror image at negative frequencies adds a little)
    s = analyse(sine(200, 37.5));
    EXPECT_NEAR(s[37], 2037, 20);
    EXPECT_NEAR(s[38], 2037, 20);
    EXPECT_NEAR(s[36], 679, 20);

    // a constant goes only to bin 0, which is never delivered; silence is all zero
    for (const std::int16_t c : {std::int16_t{0}, std::int16_t{12345}, std::int16_t{-32768}}) {
        s = analyse(std::vector<std::int16_t>(kFftPoints, c));
        for (int k = 0; k < 500; ++k) ASSERT_EQ(s[static_cast<std::size_t>(k)], 0) << c << " bin " << k;
    }
}

TEST(SpectrumAnalyser, PacketsOfOtherLengths) {
    const auto tone = sine(300, 10);
    SpectrumAnalyser a;
    Spectrum s{};

    // longer than 1024: its first 1024 values
    std::vector<std::int16_t> longer = tone;
    longer.resize(2000, 30000);
    a.AnalysePacket(longer.data(), longer.size(), s);
    EXPECT_EQ(s, analyse(tone));

    // shorter: completed in front by what came just before, so the window is the stream's last
    // 1024 values; two packets of 512 give the whole tone
    SpectrumAnalyser b;
    b.AnalysePacket(tone.data(), 512, s);
    b.AnalysePacket(tone.data() + 512, 512, s);
    EXPECT_EQ(s, analyse(tone));

    // a first short packet has zeros in front; an empty packet analyses the last 1024 values again
    SpectrumAnalyser c;
    c.AnalysePacket(tone.data() + 64, 960, s);
    std::vector<std::int16_t> padded(64, 0);
    padded.insert(padded.end(), tone.begin() + 64, tone.begin() + 1024);
    EXPECT_EQ(s, analyse(padded));
    c.AnalysePacket(nullptr, 0, s);
    EXPECT_EQ(s, analyse(padded));
}

} // namespace
