// One exact frame per mode and music style, each worked out from the rules of the renderer
// rather than read off the code: the expected colours are written out as numbers, with the
// arithmetic that leads to them.
//
// Shorthands in the comments: B = brightness of the Light level (3 -> 195, 4 -> 255),
// W[i] = colour wheel entry i, wave/pulse/breath[i] = the curves.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

#include "LightingTestRig.h"
#include "devices/lighting/KeyboardRenderer.h"
#include "devices/lighting/StripRenderer.h"
#include "devices/lighting/UserEffectPlayback.h"
#include "devices/lighting/ZoneOverlay.h"

namespace zv::lighting {
namespace {

using test::lit;
using test::Rig;

// Every draw returns the same value, so random picks and hues are known.
class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(std::uint32_t v) : v_(v) {}
    std::uint32_t next() override { return v_; }

private:
    std::uint32_t v_;
};

struct Cell {
    int key;
    LedColour want;
};

using Setup = std::function<void(Rig&, RenderContext&)>;

struct FrameCase {
    const char* what;
    int mode;
    LightEffect fx;
    int frames;
    Setup setup; // may be empty
    std::vector<Cell> cells;
    std::uint32_t random = 5;
};

constexpr Rgb kColour{10, 20, 30};

LightEffect fx(int mode, int light, int dir, int multi) {
    return Rig::makeFx(mode, light, 0, dir, multi, kColour);
}

LedColour col(int r, int g, int b, int brightness) {
    return lit({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)},
               brightness);
}
LedColour plain(int brightness) {
    return lit(kColour, brightness);
}

void checkCells(const FrameCase& c, const LedLightState& led) {
    for (const Cell& cell : c.cells)
        EXPECT_EQ(led.get(cell.key), cell.want) << c.what << ", key/LED " << cell.key;
}

// ---- keyboard modes ----

TEST(ExactFrames, KeyboardModes) {
    const FrameCase cases[] = {
        // Counter 0 -> 1; column c hue (1 + 1 + 7c) mod 192: column 3 W[23], column 19 W[135].
        {"1 multi", 1, fx(1, 4, 1, 1), 1, {}, {{1, col(255, 152, 0, 255)}, {58, col(22, 0, 255, 255)}}},
        // Step(0, 96, 0, 1) = 95; column c: B x wave[(95 + 1 + 7c) mod 96]: column 3 wave[21] = 99,
        // column 9 wave[63] = 158.
        {"1 single, backwards", 1, fx(1, 3, 0, 0), 1, {}, {{1, plain(75)}, {6, plain(120)}}},
        // Counter 1; column c hue (1 + 2c): column 19 W[39]. Single: column c pulse[(1 + c) mod 96].
        {"2 multi", 2, fx(2, 4, 1, 1), 1, {}, {{58, col(158, 255, 0, 255)}}},
        {"2 single", 2, fx(2, 3, 1, 0), 1, {}, {{6, plain(76)}, {0, plain(6)}}}, // pulse[10] = 100, pulse[2] = 8
        // The n-th key of the key list gets hue (1 + 5n): key 0 (n 0) W[1], key 69 (n 40) W[9].
        {"3 multi", 3, fx(3, 4, 1, 1), 1, {}, {{0, col(255, 3, 0, 255)}, {69, col(255, 32, 0, 255)}}},
        {"3 single", 3, fx(3, 3, 1, 0), 1, {}, {{0, plain(18)}, {69, plain(37)}}}, // wave[1] = 24, wave[9] = 49
        // Backwards from 0: 191, W[191] on all 170 entries.
        {"4", 4, fx(4, 4, 0, 0), 1, {}, {{0, col(255, 0, 0, 255)}, {169, col(255, 0, 0, 255)}}},
        // Counter 62 -> 63, breath 255; column 3 colour W[21].
        {"5 multi", 5, fx(5, 4, 1, 1), 1, [](Rig& r, RenderContext&) { r.st.counter = 62; },
         {{1, col(255, 129, 0, 254)}}},
        {"5 single", 5, fx(5, 3, 1, 0), 1, [](Rig& r, RenderContext&) { r.st.counter = 40; },
         {{1, plain(90)}}}, // breath[41] = 119
        // Radial row r hue 150 - 12(r + 1): row 0 (key 50) W[138], row 11 (key 117) W[6].
        {"6 multi", 6, fx(6, 4, 1, 1), 1, {}, {{50, col(38, 0, 255, 255)}, {117, col(255, 18, 0, 255)}}},
        {"6 single", 6, fx(6, 3, 1, 0), 1, {}, {{50, plain(195)}, {169, plain(195)}}},
        // Pressed: 255 + 15 stops at 255; released: 255 - 5.
        {"7", 7, fx(7, 3, 1, 0), 1,
         [](Rig&, RenderContext& ctx) {
             keyboardOnKey(ctx, 7, 70, 1);
             keyboardOnKey(ctx, 7, 29, 2);
         },
         {{70, plain(194)}, {29, plain(190)}, {0, plain(0)}}},
        // Spread lights 70, decay 255 -> 215; key 0's hue 33 (ramp) steps by 7 to W[40].
        {"8", 8, fx(8, 3, 1, 0), 1, [](Rig&, RenderContext& ctx) { keyboardOnKey(ctx, 8, 70, 1); },
         {{70, plain(163)}, {0, plain(0)}}},
        {"8 hue", 8, fx(8, 3, 1, 1), 1, {}, {{0, col(146, 255, 0, 0)}}},
        // Frame 2 lights the sideways neighbours 69 and 71 (215), 70 falls to 175, 49 above stays dark.
        {"9", 9, fx(9, 3, 1, 0), 2, [](Rig&, RenderContext& ctx) { keyboardOnKey(ctx, 9, 70, 1); },
         {{69, plain(163)}, {71, plain(163)}, {70, plain(133)}, {49, plain(0)}}},
        // Random 5: random list entry 5 = 76, key list entry 76 = key 12, hue 5 = W[5]; decay 215.
        {"10", 10, fx(10, 3, 1, 1), 1, {}, {{12, col(255, 14, 0, 163)}}},
        // Random 19: random list entry 19 = 108, an empty entry of the key list: nothing lights.
        {"10 empty pick", 10, fx(10, 3, 1, 0), 1, {}, {{12, plain(0)}, {0, plain(0)}}, 19},
        // Hue ramp 33(k + 1) mod 192, then + 1: key 0 W[34], key 5 W[7], key 169 W[43].
        {"11", 11, fx(11, 4, 1, 0), 1, {},
         {{0, col(220, 255, 0, 255)}, {5, col(255, 22, 0, 255)}, {169, col(114, 255, 0, 255)}}},
        // Row r hue (1 + 1 + 24r): row 0 W[2], row 5 W[122].
        {"12", 12, fx(12, 4, 1, 0), 1, {}, {{0, col(255, 5, 0, 255)}, {105, col(0, 12, 255, 255)}}},
        // Seed below column 9 rises into row 5 (key 83) by the third frame: 215.
        {"13", 13, fx(13, 3, 1, 0), 3, {}, {{83, plain(163)}}},
        // Phase 0 lights the six keys of the first group (random hue 5), then decay 215.
        {"14", 14, fx(14, 3, 1, 1), 1, {}, {{kFireworkGroups[0][0], col(255, 14, 0, 163)}}},
        // Level is the phase: 10 -> 12, pulse 120; 20 -> 22, pulse 220; 190 -> 0 (pulse 0).
        {"15", 15, fx(15, 3, 1, 0), 1,
         [](Rig& r, RenderContext&) {
             r.st.level[0] = 10;
             r.st.level[21] = 20;
             r.st.level[1] = 190;
         },
         {{0, plain(91)}, {21, plain(167)}, {1, plain(0)}}},
        // Wave phases: key 2 is diagonal 7, row 0: phase table entry 42 = 66 -> 68 (pulse 30),
        // hue 7 x 7 = W[49].
        {"15 initialiser", 15, fx(15, 3, 1, 1), 1, {}, {{2, col(61, 255, 0, 22)}}},
        // Seed at column 1 row 0: key 0 lit on frame 1 (215, then 175), key 21 below on frame 2.
        {"16", 16, fx(16, 3, 1, 0), 2, {}, {{0, plain(133)}, {21, plain(163)}, {22, plain(0)}}},
        {"17", 17, Rig::makeFx(17, 4, 0, 2, 0, kColour), 1, {}, {{0, col(0, 255, 18, 255)}}}, // W[70]
        // Radial row r hue (1 + 7(r + 1)): row 0 W[8], row 11 W[85].
        {"18", 18, fx(18, 4, 1, 0), 1, {}, {{50, col(255, 26, 0, 255)}, {117, col(0, 255, 129, 255)}}},
        {"20", 20, fx(20, 3, 1, 0), 1,
         [](Rig& r, RenderContext&) {
             r.led.set(5, {1, 2, 3, 99});
             r.led.set(169, {4, 5, 6, 0});
         },
         {{5, col(1, 2, 3, 195)}, {169, col(4, 5, 6, 195)}}},
        // Snake keys get 254, then decay 214; the first key has decayed twice by frame 2 (174).
        {"21", 21, fx(21, 3, 1, 0), 2, {}, {{0, plain(132)}, {1, plain(163)}, {2, plain(0)}}},
        {"21 backwards", 21, fx(21, 3, 0, 0), 1, {}, {{105, plain(163)}}}, // the snake's last key
        // At the far end the snake turns: entry 109 (105), then 108 (106).
        {"21 turn", 21, fx(21, 3, 1, 0), 2, [](Rig& r, RenderContext&) { r.st.counter = 109; },
         {{105, plain(132)}, {106, plain(163)}}},
        // Phase 9 -> 10, pulse 100; 191 -> 0 with a new hue.
        {"22", 22, fx(22, 3, 1, 0), 1,
         [](Rig& r, RenderContext&) {
             r.st.phase[0] = 9;
             r.st.phase[21] = 191;
         },
         {{0, plain(76)}, {21, plain(0)}}},
        // Diagonal phases: key 84 is diagonal 0, row 4: 192 - 5 x 35 = 17 -> 18 (pulse 175), hue 0.
        {"22 initialiser", 22, fx(22, 3, 1, 1), 1, {}, {{84, col(255, 1, 0, 133)}}},
        // The first toggle turns it on and moves the position to 16: W[16].
        {"23", 23, fx(23, 4, 1, 1), 1, {}, {{0, col(255, 81, 0, 255)}, {169, col(255, 81, 0, 255)}}},
        // Step 1 of the ring (key 8): level 255 - 5, hue 0 + 3; key 169 keeps its ramp hue 42 + 3.
        {"24 multi", 24, fx(24, 4, 1, 1), 1, {}, {{8, col(255, 7, 0, 255)}, {169, col(94, 255, 0, 255)}}},
        {"24 single", 24, fx(24, 3, 1, 0), 1, {}, {{8, plain(190)}, {169, plain(0)}}},
        // Press 70: itself 255, above 150 + 15, two columns away 60 + 15.
        {"25", 25, fx(25, 3, 1, 0), 1, [](Rig&, RenderContext& ctx) { keyboardOnKey(ctx, 25, 70, 1); },
         {{70, plain(194)}, {49, plain(125)}, {68, plain(57)}}},
        {"26", 26, fx(26, 3, 1, 0), 1, [](Rig& r, RenderContext&) { r.st.counter = 62; },
         {{0, col(0, 255, 180, 194)}}},
        // The wrap moves to the next fixed colour, after the last back to the first.
        {"26 wrap", 26, fx(26, 3, 1, 0), 1,
         [](Rig& r, RenderContext&) {
             r.st.counter = 127;
             r.st.counter2 = 3;
         },
         {{0, col(0, 255, 180, 0)}}},
        {"27", 27, fx(27, 3, 1, 0), 1, {}, {{0, col(0, 255, 0, 195)}}},
        {"28", 28, fx(28, 3, 1, 0), 1, [](Rig& r, RenderContext&) { r.led.set(3, {9, 9, 9, 9}); },
         {{3, col(0, 0, 0, 0)}}},
        {"30", 30, fx(30, 3, 1, 0), 1,
         [](Rig& r, RenderContext&) {
             r.st.hostColour[0] = 12;
             r.st.hostColour[1] = 34;
             r.st.hostColour[2] = 56;
         },
         {{0, col(12, 34, 56, 195)}, {169, col(12, 34, 56, 195)}}},
    };
    for (const FrameCase& c : cases) {
        Rig rig;
        rig.fx = c.fx;
        FixedRandom random(c.random);
        RenderContext ctx{rig.st, rig.led, rig.fx, rig.audio, random, rig.now};
        resetKeyboardState(rig.st);
        initKeyboardMode(rig.st, c.mode);
        if (c.setup) c.setup(rig, ctx);
        for (int f = 0; f < c.frames; ++f) renderKeyboard(c.mode, ctx);
        checkCells(c, rig.led);
    }
}

// ---- music styles (mode 29) ----
// FG (200, 100, 50), BG (1, 2, 3), B 255: a key in its bar shows 255 x 255 >> 8 = 254, a key
// outside shows its level while that is 10 or more, else BG at 255. Fx 1: Counter 0 -> 1.

struct MusicCase {
    const char* what;
    int style;
    bool seven;
    std::vector<std::pair<int, std::int32_t>> bands; // the rest are 0
    Setup setup;
    std::vector<Cell> cells;
};

constexpr LedColour kFg{200, 100, 50, 254};
constexpr LedColour kBg{1, 2, 3, 255};
LedColour fg(int brightness) {
    return col(200, 100, 50, brightness);
}

TEST(ExactFrames, MusicStyles) {
    const MusicCase cases[] = {
        // Column 3 (S 1000): n = (300 + 100) x 6 / 600 = 4, rows 4-5 lit; column 19 (S 2000): n 1.
        // Counter 100 -> 101; running hue 101 + 10(c + 1) as a byte: column 3 W[141], column 19
        // 301 -> W[45].
        {"0 bars",
         0,
         true,
         {{3, 1000}, {19, 2000}},
         [](Rig& r, RenderContext&) { r.st.counter = 100; },
         {{85, col(57, 0, 255, 254)},
          {107, col(57, 0, 255, 254)},
          {64, kBg},
          {40, col(94, 255, 0, 254)},
          {117, col(94, 255, 0, 254)},
          {58, kBg}}},
        // Silence. Key 64 holds (the key above had 10 last frame, although it falls to 9 now); key
        // 43 decays; key 1 in the top row always decays: 100 -> 70.
        {"0 hold",
         0,
         false,
         {},
         [](Rig& r, RenderContext&) {
             r.st.level[43] = 10;
             r.st.level[64] = 100;
             r.st.level[1] = 100;
         },
         {{43, kBg}, {64, fg(99)}, {1, fg(69)}, {85, kBg}}},
        // Counter2 0 -> 1. Row 0: left half from S[1 + 3] = 1000, L = 8: column 8 (key 5); right
        // half from S[1] = 1000, R = 8: columns 9-13 (keys 6-10). Hue 1 + 7(c + 1).
        {"1 bars",
         1,
         true,
         {{4, 1000}, {1, 1000}},
         {},
         {{5, col(0, 255, 1, 254)},
          {10, col(0, 206, 255, 254)},
          {6, col(0, 255, 22, 254)},
          {11, kBg},
          {28, kBg}}},
        // Silence. Right half: key 11 holds by its right neighbour 12 (10 last frame); key 12's
        // right cell is empty, so it decays. Left half: key 2 holds by its left neighbour 1.
        {"1 hold",
         1,
         false,
         {},
         [](Rig& r, RenderContext&) {
             r.st.level[11] = 100;
             r.st.level[12] = 10;
             r.st.level[2] = 100;
             r.st.level[1] = 10;
         },
         {{11, fg(99)}, {12, kBg}, {2, fg(99)}, {1, kBg}}},
        // Ripple at 70: 255, decay 29 -> 210; hue ramp 39 + 9 = W[48].
        {"2",
         2,
         true,
         {},
         [](Rig& r, RenderContext&) { startRipple(r.st, 70); },
         {{70, col(69, 255, 0, 209)}, {0, kBg}}},
        // Every band 1000: H 300, limit 10, Counter 180 -> 190; rows 0-9 lit with
        // W[190 + 9(r + 1)] as a byte: row 0 (key 50) W[199], row 9 (key 82) 280 -> W[24]. Row 10
        // (key 102) decays 100 -> 70 in its own colour.
        {"3",
         3,
         false,
         {{0, 1000},  {1, 1000},  {2, 1000},  {3, 1000},  {4, 1000},  {5, 1000},  {6, 1000},
          {7, 1000},  {8, 1000},  {9, 1000},  {10, 1000}, {11, 1000}, {12, 1000}, {13, 1000},
          {14, 1000}, {15, 1000}, {16, 1000}, {17, 1000}, {18, 1000}, {19, 1000}, {20, 1000},
          {21, 1000}, {22, 1000}, {23, 1000}, {24, 1000}},
         [](Rig& r, RenderContext&) {
             r.st.counter = 180;
             r.st.level[102] = 100;
             r.led.set(102, {9, 8, 7, 0});
         },
         {{50, col(255, 22, 0, 254)}, {82, col(255, 164, 0, 254)}, {102, col(9, 8, 7, 69)}}},
        // Column 3 reads S[(0 + 3 + 1) mod 25] = 1000: n 4, key 85 jumps (hue ramp 150). Key 64
        // holds by the key above (5 last frame, threshold 5) in its ramp hue 33; key 43 decays.
        {"4",
         4,
         true,
         {{4, 1000}},
         [](Rig& r, RenderContext&) {
             r.st.level[64] = 100;
             r.st.level[43] = 5;
         },
         {{85, col(140, 0, 255, 254)}, {64, col(234, 255, 0, 99)}, {43, kBg}, {107, kBg}, {1, kBg}}},
        // Row 5 takes group 0 (S[0] + S[1]) / 3 = 1000: n = 23 - 400 x 23 / 600 = 8, columns 0-8;
        // hue 1 + 3(c + 1): column 1 (key 105) W[7], column 8 (key 79) W[28]; column 9 (key 83) out.
        // Row 0: key 10 holds by its right neighbour 11 (10 last frame).
        {"5",
         5,
         true,
         {{0, 1500}, {1, 1500}},
         [](Rig& r, RenderContext&) {
             r.st.level[10] = 100;
             r.st.level[11] = 10;
         },
         {{105, col(255, 22, 0, 254)},
          {79, col(255, 213, 0, 254)},
          {83, kBg},
          {10, col(114, 255, 0, 99)},
          {11, kBg}}},
        // Groups of 1000: m = 300 x 23 / 600 = 11. Row 0 (even) columns 11-22, row 1 (odd)
        // columns 0-12; on each row the hue starts at 1 and gains 2 per wheel-coloured key, left
        // to right.
        {"6",
         6,
         true,
         {{0, 1500}, {1, 1500}, {2, 1500}, {3, 1500}},
         {},
         {{7, kBg},
          {8, col(255, 3, 0, 254)},
          {9, col(255, 7, 0, 254)},
          {56, col(255, 44, 0, 254)},
          {58, col(255, 73, 0, 254)},
          {21, col(255, 3, 0, 254)},
          {22, col(255, 7, 0, 254)},
          {32, col(255, 152, 0, 254)},
          {33, kBg}}},
        {"6 single colour", 6, false, {{0, 1500}, {1, 1500}}, {}, {{8, kFg}, {7, kBg}}},
    };
    for (const MusicCase& c : cases) {
        Rig rig;
        rig.fx = fx(29, 4, 1, 0);
        rig.audio.audioMode = static_cast<std::uint8_t>(c.style);
        rig.audio.sevenColorFlags = c.seven ? 1 : 0;
        rig.audio.fgColorR = 200;
        rig.audio.fgColorG = 100;
        rig.audio.fgColorB = 50;
        rig.audio.bkColorR = 1;
        rig.audio.bkColorG = 2;
        rig.audio.bkColorB = 3;
        FixedRandom random(5);
        RenderContext ctx{rig.st, rig.led, rig.fx, rig.audio, random, rig.now};
        resetKeyboardState(rig.st);
        initKeyboardMode(rig.st, 29);
        if (c.setup) c.setup(rig, ctx);
        for (auto [band, value] : c.bands) rig.st.spectrum[band] = value;
        renderKeyboard(29, ctx);
        for (const Cell& cell : c.cells)
            EXPECT_EQ(rig.led.get(cell.key), cell.want) << "style " << c.what << ", key " << cell.key;
    }
}

// ---- mouse pad, headset and mouse ----

struct StripCase {
    const char* what;
    LightingKind kind;
    int leds;
    FrameCase frame;
};

TEST(ExactFrames, StripModes) {
    const auto pad = LightingKind::MousePad;
    const auto headset = LightingKind::Headset;
    const auto mouse = LightingKind::Mouse;
    const StripCase cases[] = {
        // Pad wave: Counter 1, LED n hue (1 + 1 + 7n): LED 14 W[100]. Backwards: 95, LED n
        // wave[7n mod 96]: LED 2 wave[14] = 69.
        {"pad 0 multi", pad, 15, {"", 0, fx(0, 4, 1, 1), 1, {}, {{14, col(0, 194, 255, 255)}}}},
        {"pad 0 single", pad, 15, {"", 0, fx(0, 3, 0, 0), 1, {}, {{2, plain(52)}}}},
        // Headset wave: hue (2 + 16n): LED 12 W[194 mod 192]. Single: three places, Step(1, 96,
        // 0, 3) = 3, LED n wave[(3 + 10n) mod 96]: LED 12 wave[27] = 129; backwards 0 - 3 -> 93:
        // LED 0 wave[93] = 27, LED 1 wave[7] = 42.
        {"headset 0 multi", headset, 13, {"", 0, fx(0, 4, 1, 1), 1, {}, {{12, col(255, 5, 0, 255)}}}},
        {"headset 0 single", headset, 13, {"", 0, fx(0, 3, 1, 0), 1, {}, {{12, plain(98)}}}},
        {"headset 0 backwards",
         headset,
         13,
         {"", 0, fx(0, 3, 0, 0), 1, {}, {{0, plain(20)}, {1, plain(31)}}}},
        {"pad 1", pad, 15, {"", 1, fx(1, 4, 1, 0), 1, {}, {{0, col(255, 3, 0, 255)}}}}, // W[1]
        {"pad 2",
         pad,
         15,
         {"", 2, fx(2, 3, 1, 0), 1, [](Rig& r, RenderContext&) { r.st.counter = 62; }, {{7, plain(194)}}}},
        {"pad 3", pad, 15, {"", 3, fx(3, 3, 1, 0), 1, {}, {{14, plain(195)}}}},
        {"headset 4", headset, 13, {"", 4, fx(4, 3, 1, 0), 1, {}, {{12, plain(195)}}}},
        // Running light from the seeded ring: frame 1 lights LED 0 (215), frame 3 LED 1 (215)
        // while LED 0 is at 135.
        {"pad 6", pad, 15, {"", 6, fx(6, 3, 1, 0), 3, {}, {{0, plain(102)}, {1, plain(163)}, {2, plain(0)}}}},
        // Backwards, multi: Counter 191, then + 12 per LED: LED 0 W[11], LED 1 W[23] (the end LED
        // 14 is dark, so every LED takes the wheel).
        {"pad 6 multi",
         pad,
         15,
         {"", 6, fx(6, 3, 0, 1), 1, {}, {{0, col(255, 44, 0, 163)}, {1, col(255, 152, 0, 0)}}}},
        // Forwards, multi: the end LED 0 is lit, so every LED keeps its colour.
        {"pad 6 multi held",
         pad,
         15,
         {"",
          6,
          fx(6, 3, 1, 1),
          1,
          [](Rig& r, RenderContext&) {
              r.led.set(3, {7, 7, 7, 7});
          },
          {{3, col(7, 7, 7, 0)}}}},
        // Pairs: pair 0 (LEDs 1 and 14) from Level 0, 255 -> 215; LED 0 is never painted.
        {"pad 7",
         pad,
         15,
         {"",
          7,
          fx(7, 3, 1, 0),
          1,
          [](Rig& r, RenderContext&) {
              r.led.set(0, {9, 9, 9, 9});
          },
          {{1, plain(163)}, {14, plain(163)}, {0, col(9, 9, 9, 9)}, {2, plain(0)}}}},
        {"headset 7", headset, 13, {"", 7, fx(7, 3, 1, 0), 1, {}, {{1, plain(163)}, {12, plain(0)}}}},
        {"pad 8",
         pad,
         15,
         {"",
          8,
          fx(8, 3, 1, 0),
          1,
          [](Rig& r, RenderContext&) { r.led.set(4, {9, 9, 9, 9}); },
          {{4, col(0, 0, 0, 0)}}}},
        // Mouse wave over the LED groups: hue (2 + 7g): group 6 (LEDs 6, 14, 7) W[44]; single:
        // group 2 (LEDs 2, 11) wave[16] = 77.
        {"mouse 0 multi",
         mouse,
         15,
         {"", 0, fx(0, 4, 1, 1), 1, {}, {{6, col(104, 255, 0, 255)}, {14, col(104, 255, 0, 255)}}}},
        {"mouse 0 single", mouse, 15, {"", 0, fx(0, 3, 1, 0), 1, {}, {{2, plain(58)}, {11, plain(58)}}}},
        // Ripple backwards, multi: Counter 191; group g takes W[191 + 12g] (mod 192) while the
        // leading group 6 is dark; group 0 from the ring (255 -> 215).
        {"mouse 5 multi",
         mouse,
         15,
         {"",
          5,
          fx(5, 3, 0, 1),
          1,
          {},
          {{0, col(255, 0, 0, 163)},
           {13, col(255, 0, 0, 163)},
           {12, col(255, 44, 0, 0)},
           {7, col(0, 255, 22, 0)}}}},
        {"mouse 5 single", mouse, 15, {"", 5, fx(5, 3, 1, 0), 1, {}, {{0, plain(163)}, {1, plain(0)}}}},
        // A click: every LED at 255 with hue 5; frame 1 turns to falling, frame 2 is at 240.
        {"mouse 6",
         mouse,
         15,
         {"",
          6,
          fx(6, 3, 1, 1),
          2,
          [](Rig&, RenderContext& ctx) { mouseClick(ctx); },
          {{0, col(255, 14, 0, 182)}, {14, col(255, 14, 0, 182)}}}},
        {"mouse 7", mouse, 15, {"", 7, fx(7, 3, 1, 0), 1, {}, {{3, col(0, 255, 180, 0)}}}},
        {"mouse 9", mouse, 15, {"", 9, fx(9, 3, 1, 0), 1, {}, {{3, col(0, 0, 0, 0)}}}},
    };
    for (const StripCase& s : cases) {
        const FrameCase& c = s.frame;
        Rig rig(s.leds);
        rig.fx = c.fx;
        FixedRandom random(c.random);
        RenderContext ctx{rig.st, rig.led, rig.fx, rig.audio, random, rig.now};
        clearReactiveState(rig.st);
        if (c.setup) c.setup(rig, ctx);
        for (int f = 0; f < c.frames; ++f) renderStrip(s.kind, c.mode, ctx);
        for (const Cell& cell : c.cells)
            EXPECT_EQ(rig.led.get(cell.key), cell.want) << s.what << ", LED " << cell.key;
    }
}

// ---- user light effect playback (modes without a renderer) ----

struct PlaybackCase {
    const char* what;
    int kind;
    int direction;
    int multi;
    int calls;
    std::vector<Cell> cells;
};

TEST(ExactFrames, UserEffectPlaybackKinds) {
    // One step at Level 4 (255) and speed 4: R = 7 calls per phase step; colour (0, 0, 255).
    const PlaybackCase cases[] = {
        // 280 calls: P = 40, W[0] at breath[40] = 114.
        {"breathing", 0, 0, 1, 280, {{0, col(255, 1, 0, 113)}}},
        {"static", 1, 0, 0, 7, {{3, col(0, 0, 255, 255)}}},
        // First call: P = 1 and the first toggle, hue P + 14 = W[15].
        {"blink", 2, 0, 1, 1, {{0, col(255, 73, 0, 255)}, {14, col(255, 73, 0, 255)}}},
        // P = 2; direction 1 starts at 256 - 2 - 64 = 190, then + 12 per LED: W[190], W[10].
        {"wave forwards", 4, 1, 1, 14, {{0, col(255, 0, 2, 255)}, {1, col(255, 38, 0, 255)}}},
        // Single colour: + 12 mod 96 before each LED: wave[10] = 53, wave[22] = 104.
        {"wave forwards, single", 4, 1, 0, 14, {{0, col(0, 0, 255, 52)}, {1, col(0, 0, 255, 103)}}},
        // P = 1; direction 0 starts at P + 1 = 2: wave[14] = 69, wave[26] = 124.
        {"wave backwards, single", 4, 0, 0, 7, {{0, col(0, 0, 255, 68)}, {1, col(0, 0, 255, 123)}}},
        // Colour cycle at speed 4 steps on every call: W[3].
        {"colour cycle", 5, 0, 0, 3, {{0, col(255, 7, 0, 255)}}},
    };
    for (const PlaybackCase& c : cases) {
        Rig rig(15);
        rig.fx = Rig::makeFx(5, 4, 4, 1, 0, kColour);
        LightEffectStep step;
        step.mode = static_cast<std::uint8_t>(c.kind);
        step.brightness = 4;
        step.speed = 4;
        step.direction = static_cast<std::uint8_t>(c.direction);
        step.multiColor = static_cast<std::uint8_t>(c.multi);
        step.blue = 255;
        step.time = 100000;
        std::mutex lock;
        UserEffectPlayback playback;
        playback.setSteps(lock, {step});
        FixedRandom random(5);
        RenderContext ctx{rig.st, rig.led, rig.fx, rig.audio, random, rig.now};
        for (int i = 0; i < c.calls; ++i) playback.run(lock, ctx, 4);
        for (const Cell& cell : c.cells)
            EXPECT_EQ(rig.led.get(cell.key), cell.want) << c.what << ", LED " << cell.key;
    }
}

// ---- per-key effect overlay ----

TEST(ExactFrames, ZoneOverlayEntries) {
    // Speed 4 everywhere: blink interval 7 x 200 ms, colour-cycle limit 7; Level 4 (255).
    const auto entry = [](int mode, int multi, Rgb c) {
        LightEffect e = Rig::makeFx(mode, 4, 4, 0, multi, c);
        e.present = 1;
        return e;
    };
    Rig rig(15);
    std::mutex lock;
    ZoneOverlay overlay;
    overlay.setZones(lock, {entry(0, 1, {}), entry(2, 1, {}), entry(3, 0, {}), entry(4, 0, {}),
                            entry(1, 0, {7, 8, 9}), Rig::makeFx(4, 4, 4, 0, 0, {})});
    rig.led.set(5, {1, 1, 1, 1}); // no present flag: stays
    FixedRandom random(5);
    RenderContext ctx{rig.st, rig.led, rig.fx, rig.audio, random, rig.now};
    overlay.apply(lock, ctx);
    EXPECT_EQ(rig.led.get(0), col(255, 1, 0, 7));    // phase 0 + 4 + 4 = 8: W[0] at breath[8] = 8
    EXPECT_EQ(rig.led.get(1), col(255, 65, 0, 255)); // first toggle (10 s since 0): on, hue 0 + 14
    EXPECT_EQ(rig.led.get(2), col(255, 1, 0, 255));  // divider 1 of 7: still W[0]
    EXPECT_EQ(rig.led.get(3), col(0, 0, 0, 0));      // off
    EXPECT_EQ(rig.led.get(4), col(7, 8, 9, 255));    // static
    EXPECT_EQ(rig.led.get(5), col(1, 1, 1, 1));
    for (int i = 0; i < 6; ++i) overlay.apply(lock, ctx);
    EXPECT_EQ(rig.led.get(2), col(255, 3, 0, 255));  // the seventh pass: W[1]
    EXPECT_EQ(rig.led.get(1), col(255, 65, 0, 255)); // no time has passed: still on
}

} // namespace
} // namespace zv::lighting
