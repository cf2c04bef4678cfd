#include <gtest/gtest.h>

#include <array>

#include "LightingTestRig.h"
#include "devices/lighting/KeyboardRenderer.h"

namespace zv::lighting {
namespace {

using test::lit;
using test::Rig;

// Every key position that the keyboard matrix holds.
template <typename F> void forMatrixKeys(F&& f) {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (kKeyboardMatrix[c][r] != kEmpty) f(kKeyboardMatrix[c][r], c, r);
}

TEST(KeyboardRenderer, FixedHueByDirectionFlag) {
    const std::pair<int, int> cases[] = {{1, 25}, {2, 70}, {3, 95}, {0, 174}, {9, 174}};
    for (auto [fx, hue] : cases) {
        Rig rig;
        rig.fx = Rig::makeFx(17, 2, 0, fx, 0, {});
        auto ctx = rig.ctx();
        renderKeyboard(17, ctx);
        for (int k = 0; k < kKeyPositions; ++k)
            ASSERT_EQ(rig.led.get(k), lit(kColourWheel[hue], 135)) << fx << " key " << k;
    }
}

TEST(KeyboardRenderer, RingHueStopsAt255) {
    Rig rig;
    rig.fx = Rig::makeFx(24, 4, 0, 1, 1, {});
    rig.st.hue.fill(250);
    auto ctx = rig.ctx();
    std::array<bool, kKeyPositions> visited{};
    for (int frame = 0; frame < 3; ++frame) {
        renderKeyboard(24, ctx);
        for (std::uint8_t p : kRingPath[rig.st.counter])
            if (p < kKeyPositions) visited[p] = true;
        for (int k = 0; k < kKeyPositions; ++k) {
            if (!visited[k]) {
                ASSERT_EQ(rig.st.hue[k], frame == 0 ? 253 : 255) << k; // never wraps to 0
            }
        }
    }
    const std::uint8_t k = kRingPath[rig.st.counter][0];
    EXPECT_EQ(rig.st.hue[k], 3); // the path's keys restart at 0, then gain 3
    EXPECT_EQ(rig.st.level[k], 250);
    EXPECT_EQ(rig.led.get(k), lit(kColourWheel[3], 255));
}

TEST(KeyboardRenderer, RipplePressGrowsADiamond) {
    Rig rig;
    rig.fx = Rig::makeFx(8, 4, 0, 1, 0, {255, 0, 0});
    auto ctx = rig.ctx();
    keyboardOnKey(ctx, 8, 70, 2); // a release starts nothing
    EXPECT_EQ(rig.st.rippleRows, decltype(rig.st.rippleRows){});
    keyboardOnKey(ctx, 8, 70, 1); // column 9, row 3
    renderKeyboard(8, ctx);
    EXPECT_EQ(rig.st.level[70], Decay(255, 8));
    EXPECT_EQ(rig.st.level[69], 0);
    renderKeyboard(8, ctx);
    for (int k : {69, 71, 49, 91}) // the four direct neighbours light on the next frame
        EXPECT_EQ(rig.st.level[k], Decay(255, 8)) << k;
    for (int k : {48, 50, 90, 92}) // diagonals one frame later
        EXPECT_EQ(rig.st.level[k], 0) << k;
    renderKeyboard(8, ctx);
    for (int k : {48, 50, 90, 92, 68, 72, 29, 83}) EXPECT_EQ(rig.st.level[k], Decay(255, 8)) << k;
    EXPECT_EQ(rig.led.get(48), lit({255, 0, 0}, 255 * Decay(255, 8) >> 8));
}

TEST(KeyboardRenderer, SplashPressAndRelease) {
    Rig rig;
    auto ctx = rig.ctx();
    keyboardOnKey(ctx, 25, 70, 1); // column 9, row 3
    EXPECT_EQ(rig.st.level[70], 255);
    for (int k : {49, 91, 69, 71}) // direct
        EXPECT_EQ(rig.st.level[k], 150) << k;
    for (int k : {48, 50, 90, 92, 29, 83}) // diagonal and two rows away
        EXPECT_EQ(rig.st.level[k], 90) << k;
    for (int k : {68, 72}) // two columns away
        EXPECT_EQ(rig.st.level[k], 60) << k;
    EXPECT_EQ(rig.st.keyState[71], 1);

    keyboardOnKey(ctx, 25, 72, 1); // holds 71 (direct) and 70 (two columns) as well
    keyboardOnKey(ctx, 25, 70, 2);
    EXPECT_EQ(rig.st.level[71], 255); // touched by the held key: unchanged
    EXPECT_EQ(rig.st.keyState[71], 1);
    EXPECT_EQ(rig.st.keyState[70], 1); // 72 still touches it
    EXPECT_EQ(rig.st.level[69], 135);
    EXPECT_EQ(rig.st.keyState[69], 2);
    EXPECT_EQ(rig.st.level[48], 0);
    EXPECT_EQ(rig.st.level[68], 0);

    keyboardOnKey(ctx, 25, 72, 2);
    EXPECT_EQ(rig.st.keyState[70], 2);
    EXPECT_EQ(rig.st.level[71], 240);
}

TEST(KeyboardRenderer, RippleModesKeepPlaying) {
    // The fountain and the edge ripple re-seed themselves, the firework script runs round; none
    // of them may run dry or stall.
    for (int mode : {13, 16, 14}) {
        Rig rig;
        rig.fx = Rig::makeFx(mode, 4, 0, 1, 1, {});
        resetKeyboardState(rig.st);
        initKeyboardMode(rig.st, mode);
        auto ctx = rig.ctx();
        int darkFrames = 0;
        int fireworkRounds = 0;
        bool reached118 = false;
        for (int frame = 0; frame < 3000; ++frame) {
            const int before = rig.st.rippleStep;
            renderKeyboard(mode, ctx);
            if (mode == 14 && before == 3 && rig.st.rippleStep == 4)
                reached118 = reached118 || rig.st.level[118] > 200;
            if (mode == 14 && before == 4 && rig.st.rippleStep == 0) ++fireworkRounds;
            int litKeys = 0;
            for (int k = 0; k < kKeyPositions; ++k) litKeys += rig.st.level[k] > 0;
            darkFrames = litKeys ? 0 : darkFrames + 1;
            ASSERT_LT(darkFrames, 200) << "mode " << mode << " frame " << frame;
        }
        if (mode == 14) {
            EXPECT_GE(fireworkRounds, 3);
            EXPECT_TRUE(reached118);
        }
    }
}

TEST(KeyboardRenderer, ModeInitialisers) {
    LightingState st;
    initHueRamp(st);
    EXPECT_EQ(st.hue[0], 33);
    EXPECT_EQ(st.hue[5], 6); // 198 mod 192
    initRightEdgeRipple(st);
    initLeftEdgeRipple(st);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(st.rippleRows[p][9], 64);
        EXPECT_EQ(st.rippleRows[p][1], 1);
    }
    initDiagonalPhases(st);
    int c = 0;
    while (kDiagonalMatrix[c][0] == kEmpty) ++c;
    const std::uint8_t k = kDiagonalMatrix[c][0];
    EXPECT_EQ(st.phase[k], (192 - 8 * c - 35 + 192) % 192);
    EXPECT_EQ(st.hue[k], 7 * c);
    resetKeyboardState(st);
    EXPECT_EQ(st.rippleRows[0][9], 0);
    EXPECT_EQ(st.hue[0], 0);
    EXPECT_EQ(st.direction, 1);
}

TEST(KeyboardRenderer, SmallerLightStateSkipsKeysBeyondIt) {
    // Table entries beyond the LED light state (and the empty marks 170 and 255) are skipped:
    // nothing is painted or decayed for them.
    for (int mode = 1; mode <= 30; ++mode) {
        Rig rig(60);
        rig.fx = Rig::makeFx(mode, 4, 4, 1, 1, {1, 2, 3});
        rig.audio.audioMode = static_cast<std::uint8_t>(mode % 7);
        resetKeyboardState(rig.st);
        initKeyboardMode(rig.st, mode);
        rig.st.level[100] = 77;
        auto ctx = rig.ctx();
        for (int frame = 0; frame < 200; ++frame) {
            rig.now += 50;
            if (frame % 10 == 0) {
                keyboardOnKey(ctx, mode, 50, 1);
                keyboardOnKey(ctx, mode, 118, 1);
                keyboardOnKey(ctx, mode, 50, 2);
            }
            RenderContext c = rig.ctx();
            renderKeyboard(mode, c);
        }
        EXPECT_EQ(rig.st.level[100], 77) << mode;
    }
}

// ---- music ----

struct MusicRig : Rig {
    explicit MusicRig(int style, bool seven = false) {
        fx = makeFx(29, 4, 0, 1, 0, {});
        audio.audioMode = static_cast<std::uint8_t>(style);
        audio.bkColorR = 1;
        audio.bkColorG = 2;
        audio.bkColorB = 3;
        audio.fgColorR = 200;
        audio.fgColorG = 100;
        audio.fgColorB = 50;
        audio.sevenColorFlags = seven ? 1 : 0;
        resetKeyboardState(st);
    }
    void frame(std::int32_t value) {
        for (auto& band : st.spectrum) band = value;
        auto c = ctx();
        renderKeyboard(29, c);
    }
};

TEST(MusicStyles, SilenceShowsTheBackgroundOnceTheBarsHaveFallen) {
    for (int style : {0, 1, 4, 5, 6}) {
        MusicRig rig(style);
        rig.st.level.fill(255);
        for (int i = 0; i < 400; ++i) // a bar falls key by key: each holds while the one beyond it is lit
            rig.frame(0);
        forMatrixKeys([&](int k, int, int) {
            ASSERT_EQ(rig.led.get(k), lit({1, 2, 3}, 255)) << "style " << style << " key " << k;
        });
    }
}

TEST(MusicStyles, SpectrumIsConsumedByTheFrame) {
    MusicRig rig(0);
    rig.frame(2000);
    for (auto& band : rig.st.spectrum) EXPECT_EQ(band.load(), 0);
}

TEST(MusicStyles, FullScaleColumnFillsRowsOneToFive) {
    MusicRig rig(0);
    rig.st.spectrum[3] = 2000;
    auto ctx = rig.ctx();
    renderKeyboard(29, ctx);
    EXPECT_EQ(rig.led.get(kKeyboardMatrix[3][0]), lit({1, 2, 3}, 255));
    for (int r = 1; r < kRows; ++r) {
        const int k = kKeyboardMatrix[3][r];
        EXPECT_EQ(rig.st.level[k], 255) << r;
        EXPECT_EQ(rig.led.get(k), lit({200, 100, 50}, 254)) << r;
    }
    EXPECT_EQ(rig.st.level[kKeyboardMatrix[4][5]], 0); // a silent column stays dark
}

TEST(MusicStyles, JumpingKeyLightsAtFullLevelInTheRowOfItsBand) {
    // n = (H + 100) x 6 / 600 with the negative height kept; a silent band (n = 7) lights nothing.
    const std::pair<std::int32_t, int> cases[] = {{2000, 1}, {1000, 4}, {500, 5}, {2200, 0}, {0, -1}};
    for (auto [value, row] : cases) {
        MusicRig rig(4);
        rig.frame(value);
        forMatrixKeys([&](int k, int, int r) {
            if (r == row) {
                EXPECT_EQ(rig.st.level[k], 255) << value << " key " << k;
                EXPECT_EQ(rig.led.get(k), lit({200, 100, 50}, 254)) << value << " key " << k;
            } else if (k != 42 && k != 63) { // keys on two cells of the matrix
                EXPECT_EQ(rig.led.get(k), lit({1, 2, 3}, 255)) << value << " key " << k;
            }
        });
    }
}

TEST(MusicStyles, RowBarsWithEveryBandAtFullScale) {
    MusicRig rig(5);
    rig.frame(2000);
    forMatrixKeys([&](int k, int c, int r) {
        bool inBar = false;
        if (r == 5)
            inBar = c <= 12; // group of two bands: 4000 / 3 = 1333
        else if (r == 3 || r == 4)
            inBar = c <= 20; // three bands: 2000
        // rows 0-2 sum above full scale: only column 0, which holds no key
        EXPECT_EQ(rig.st.level[k] == 255, inBar) << "key " << k << " column " << c << " row " << r;
    });
}

struct BarCase {
    int style;
    int row;
    int first; // columns first..last are in the bar on the first loud frame
    int last;
};

TEST(MusicStyles, BarsOfTheCentreAndAlternatingStylesAtFullScale) {
    // Every band at 2000. Style 1: both halves start at column 2 and end at 21 - 2.
    // Style 6: group values 1333, 1333, 2000, 2666, 3333, 3333 give m = 7, 7, 0, 19, 19, 19;
    // even rows grow from the right edge, odd rows from the left.
    const BarCase cases[] = {
        {1, 0, 2, 19}, {1, 1, 2, 19}, {1, 2, 2, 19}, {1, 3, 2, 19}, {1, 4, 2, 19},  {1, 5, 2, 19},
        {6, 0, 7, 22}, {6, 1, 0, 16}, {6, 2, 0, 22}, {6, 3, 0, 4},  {6, 4, 19, 22}, {6, 5, 0, 4},
    };
    for (int style : {1, 6}) {
        MusicRig rig(style);
        rig.frame(2000);
        std::array<int, kKeyPositions> expected{};
        std::array<bool, kKeyPositions> checked{};
        for (const BarCase& bc : cases) {
            if (bc.style != style) continue;
            for (int c = 0; c < kColumns; ++c) {
                const int k = kKeyboardMatrix[c][bc.row];
                if (k == kEmpty) continue;
                checked[k] = true;
                if (c >= bc.first && c <= bc.last)
                    expected[k] = 255; // a key on two cells is lit when either is in the bar
            }
        }
        for (int k = 0; k < kKeyPositions; ++k) {
            if (checked[k]) {
                EXPECT_EQ(rig.st.level[k], expected[k]) << "style " << style << " key " << k;
            }
        }
    }
}

TEST(MusicStyles, RadialStyleFadesKeepingTheWheelColours) {
    MusicRig rig(3);
    rig.frame(2000); // full scale everywhere: every radial row lights
    const std::uint8_t k = kRadialMatrix[4][0];
    const LedColour loud = rig.led.get(k);
    EXPECT_EQ(rig.st.level[k], 255);
    EXPECT_EQ(loud.brightness, 254);
    rig.frame(0); // silence: no row lit, the keys fade in their colour
    EXPECT_EQ(rig.st.level[k], Decay(255, 0));
    EXPECT_EQ(rig.led.get(k), lit({loud.r, loud.g, loud.b}, 255 * Decay(255, 0) >> 8));
}

TEST(MusicStyles, BandsOutsideTheScaleStayInBounds) {
    // Above full scale, styles 0 and 4 keep the negative height: the whole column is in the bar.
    MusicRig loud(0);
    loud.frame(8192);
    forMatrixKeys([&](int k, int, int) { EXPECT_EQ(loud.st.level[k], 255) << k; });
    for (int style = 0; style <= 7; ++style) {
        MusicRig rig(style, true);
        for (std::int32_t v : {8192, -5, 0x7FFFFFFF, -0x7FFFFFFF, 0}) rig.frame(v);
        EXPECT_LE(rig.st.counter, 191) << style;
    }
}

} // namespace
} // namespace zv::lighting
