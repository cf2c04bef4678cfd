/*
 * Pins the renderer's constant tables and two rules from LightRules. The tables are kColourWheel,
 * the breath, wave and pulse curves, the fixed five-entry rows and the keyboard layouts. The rules
 * are Step and Decay. Spot values fix each curve's shape and turning points. The keyboard tables
 * are checked for shape: every entry must be a valid key or an allowed filler, and some lists must
 * hold no duplicates.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "devices/lighting/LightRules.h"
#include "devices/lighting/RendererTables.h"

namespace zv::lighting {
namespace {

TEST(RendererTables, ColourWheelCurvesAndIntervals) {
    EXPECT_EQ(kColourWheel[0], (Rgb{255, 1, 0}));
    EXPECT_EQ(kColourWheel[16], (Rgb{255, 81, 0}));
    EXPECT_EQ(kColourWheel[32], (Rgb{248, 255, 0}));
    EXPECT_EQ(kColourWheel[70], (Rgb{0, 255, 18}));
    EXPECT_EQ(kColourWheel[191], (Rgb{255, 0, 0}));
    // The wheel repeats after 192 places, so entries 192 to 255 copy entries 0 to 63.
    for (int i = 192; i < 256; ++i) EXPECT_EQ(kColourWheel[i], kColourWheel[i - 192]) << i;

    // Breath holds its peak at both 63 and 64, then falls to 0 at 127.
    EXPECT_EQ(kBreathCurve[63], 255);
    EXPECT_EQ(kBreathCurve[64], 255);
    EXPECT_EQ(kBreathCurve[127], 0);
    EXPECT_EQ(kWaveCurve[0], 22);
    EXPECT_EQ(kWaveCurve[47], 255);
    EXPECT_EQ(kWaveCurve[95], 22);
    EXPECT_EQ(kPulseCurve[24], 255);
    EXPECT_EQ(kPulseCurve[25], 248);
    EXPECT_EQ(kPulseCurve[85], 2); // the 2 is played twice
    EXPECT_EQ(kPulseCurve[86], 2);
    EXPECT_EQ(kPulseCurve[87], 1);
    EXPECT_EQ(kPulseCurve[88], 0);
    // After its tail reaches 0 at 88, the pulse stays dark through 191.
    for (int i = 88; i < 192; ++i) EXPECT_EQ(kPulseCurve[i], 0) << i;

    for (int mode = 1; mode <= 30; ++mode)
        for (int speed = 0; speed <= 4; ++speed) {
            // Mode 16 is always 3 and mode 30 is 1 only at speed 0. Every other mode gives 5 -
            // speed, so speed 0 gives 5 and speed 4 gives 1.
            const int expected = mode == 16 ? 3 : mode == 30 ? (speed == 0 ? 1 : 0) : 5 - speed;
            EXPECT_EQ(keyboardInterval(mode, speed), expected) << mode << " " << speed;
        }
}

TEST(RendererTables, FixedRowsAndWheelSegments) {
    EXPECT_EQ(kBrightnessLevels, (std::array<std::uint8_t, 5>{0, 80, 135, 195, 255}));
    // Blink periods and strip intervals hold the same five values.
    EXPECT_EQ(kBlinkPeriods, (std::array<std::uint8_t, 5>{28, 23, 18, 13, 7}));
    EXPECT_EQ(kStripIntervals, (std::array<std::uint8_t, 5>{28, 23, 18, 13, 7}));
    EXPECT_EQ(kColourCycleSteps, (std::array<std::uint8_t, 5>{5, 4, 3, 2, 1}));
    EXPECT_EQ(kFourColours, (std::array<Rgb, 4>{{{0, 255, 180}, {0, 255, 0}, {255, 255, 255}, {255, 0, 0}}}));

    // First and last entry of each of the six segments.
    const std::pair<int, Rgb> wheelCases[] = {
        {31, {255, 255, 0}},  {63, {0, 255, 0}},   {64, {0, 255, 1}},   {95, {0, 255, 255}},
        {96, {0, 248, 255}},  {127, {0, 0, 255}},  {128, {1, 0, 255}},  {159, {255, 0, 255}},
        {160, {255, 0, 248}}, {174, {255, 0, 85}}, {25, {255, 176, 0}}, {150, {140, 0, 255}},
    };
    for (const auto& [index, rgb] : wheelCases) EXPECT_EQ(kColourWheel[index], rgb) << index;

    // The breath ramp's irregular steps.
    const std::pair<int, int> breathCases[] = {{10, 10},  {11, 12},  {17, 24},  {18, 27},
                                               {24, 45},  {25, 49},  {35, 89},  {36, 94},
                                               {44, 134}, {45, 140}, {56, 206}, {57, 213}};
    // Breath is symmetric: index i and 127 - i match, so 10 and 117 both read 10.
    for (const auto& [index, value] : breathCases) {
        EXPECT_EQ(kBreathCurve[index], value) << index;
        EXPECT_EQ(kBreathCurve[127 - index], value) << index;
    }
    EXPECT_EQ(kPulseCurve[8], 77);
    EXPECT_EQ(kPulseCurve[9], 84);
    EXPECT_EQ(kPulseCurve[20], 191);
    EXPECT_EQ(kPulseCurve[21], 204);

    // Keyboard matrix: a few columns whole, including the doubled keys of column 2.
    using Column = std::array<std::uint8_t, kRows>;
    EXPECT_EQ(kKeyboardMatrix[0], (Column{255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(kKeyboardMatrix[2], (Column{255, 22, 42, 63, 102, 106}));
    EXPECT_EQ(kKeyboardMatrix[14], (Column{11, 101, 54, 62, 95, 113}));
    EXPECT_EQ(kKeyboardMatrix[16], (Column{255, 255, 255, 255, 255, 115}));
    EXPECT_EQ(kKeyboardMatrix[20], (Column{255, 41, 119, 255, 103, 118}));
    EXPECT_EQ(kKeyboardMatrix[22], (Column{255, 255, 255, 255, 255, 255}));
}

bool isKey(int k) {
    return k >= 0 && k < kKeyPositions;
}

// The first 104 entries are distinct valid keys, and entries 104 to 169 are all kNoKey.
TEST(RendererTables, KeyboardTablesHaveTheirShapes) {
    std::set<int> keys;
    for (int i = 0; i < 104; ++i) {
        ASSERT_TRUE(isKey(kKeyList[i])) << i;
        keys.insert(kKeyList[i]);
    }
    EXPECT_EQ(keys.size(), 104u);
    for (int i = 104; i < 170; ++i) EXPECT_EQ(kKeyList[i], kNoKey);

    // The random pick list holds 104 distinct values, the largest no more than 117.
    std::set<int> picks(kRandomKeyList.begin(), kRandomKeyList.end());
    EXPECT_EQ(picks.size(), 104u);
    EXPECT_LE(*picks.rbegin(), 117);

    std::set<int> snake;
    int none = 0;
    // Every real key in the snake order appears once, and exactly two entries are kNoKey.
    for (std::uint8_t k : kSnakeOrder) {
        if (k == kNoKey)
            ++none;
        else
            EXPECT_TRUE(isKey(k) && snake.insert(k).second) << int(k);
    }
    EXPECT_EQ(none, 2);

    // Accepts either filler or any valid key position.
    const auto keyOrEmpty = [](int k) { return k == kEmpty || k == kNoKey || isKey(k); };
    for (const auto& row : kRadialMatrix)
        for (std::uint8_t k : row) EXPECT_TRUE(k == kEmpty || inKeyList()[k]) << int(k);
    for (const auto& col : kDiagonalMatrix)
        for (std::uint8_t k : col) EXPECT_TRUE(keyOrEmpty(k));
    for (std::uint8_t p : kDiagonalPhases) EXPECT_LT(p, 192);
    for (const auto& step : kRingPath)
        for (std::uint8_t k : step) EXPECT_TRUE(keyOrEmpty(k));
    for (const auto& pair : kFireworkPairs)
        for (std::uint8_t k : pair) EXPECT_TRUE(keyOrEmpty(k));
    for (const auto& group : kFireworkGroups)
        for (std::uint8_t k : group) EXPECT_TRUE(keyOrEmpty(k));
    // The firework's rocket ends where its script waits, and its ripple can reach 118.
    EXPECT_EQ(kFireworkPairs[15][0], 72);
    EXPECT_EQ(matrixPlaces()[50].column, 10);
    EXPECT_EQ(matrixPlaces()[118].column, 20);
}

// A direction (1 forward, 0 back), a cycle length n, a position x, a distance d, and the expected
// result.
struct StepCase {
    int dir, n, x, d, expected;
};

TEST(LightRules, StepCyclesBothWays) {
    // Overshooting does not wrap modulo n. Forward past the end lands on 0, so 180 + 20 in 192
    // gives 0. Backward past 0 lands on n - d, so 10 - 20 in 192 gives 172 and 1 - 3 in 96 gives
    // 93. A distance of 0 leaves the position unchanged.
    const StepCase cases[] = {
        {1, 192, 191, 1, 0}, {0, 192, 0, 1, 191}, {1, 192, 5, 1, 6},    {0, 192, 5, 1, 4},
        {1, 96, 95, 3, 0},   {0, 96, 1, 3, 93},   {1, 25, 24, 1, 0},    {0, 52, 0, 1, 51},
        {1, 25, 5, 0, 5},    {0, 25, 5, 0, 5},    {1, 192, 180, 20, 0}, {0, 192, 10, 20, 172},
    };
    for (const StepCase& c : cases)
        EXPECT_EQ(Step(c.dir, c.n, static_cast<std::uint8_t>(c.x), c.d), c.expected)
            << c.dir << " " << c.n << " " << c.x << " " << c.d;
}

struct DecayCase {
    int variant, level, expected;
};

TEST(LightRules, DecayByVariant) {
    // Level 16 gives 15 under variants 29 and 0, and 0 stays 0. Variant 29 is not monotonic: 144
    // drops to 99 but 143 drops to 103.
    const DecayCase cases[] = {
        {29, 20, 15}, {29, 150, 105}, {29, 1, 0},   {29, 144, 99}, {29, 143, 103}, {29, 112, 77},
        {29, 96, 66}, {29, 80, 55},   {29, 64, 44}, {29, 32, 22},  {29, 16, 15},   {29, 0, 0},
        {0, 128, 88}, {0, 64, 34},    {0, 32, 17},  {0, 17, 9},    {0, 16, 15},    {8, 40, 30},
        {8, 32, 22},  {8, 128, 88},   {7, 17, 9},
    };
    for (const DecayCase& c : cases)
        EXPECT_EQ(Decay(static_cast<std::uint8_t>(c.level), c.variant), c.expected)
            << c.variant << " " << c.level;
}

} // namespace
} // namespace zv::lighting
