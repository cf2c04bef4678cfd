#pragma once
// Constant tables of the light renderers: colour wheel, curves, brightness levels, intervals and
// the keyboard's key layout tables (matrix, sweep, random picks, snake, radial, diagonal, ring,
// firework script). Everything here is read-only and shared by all engines.

#include <array>
#include <cstdint>

namespace zv::lighting {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr int kKeyPositions = 170; // key positions of the on-screen keyboard
inline constexpr std::uint8_t kNoKey = 170;
inline constexpr std::uint8_t kEmpty = 255;
inline constexpr int kColumns = 23;
inline constexpr int kRows = 6;

namespace detail {
inline constexpr std::array<std::uint8_t, 32> kUp = {1,   3,   5,   7,   10,  14,  18,  22,  26,  32,  38,
                                                     44,  50,  57,  65,  73,  81,  89,  99,  109, 119, 129,
                                                     140, 152, 164, 176, 188, 200, 213, 227, 241, 255};
inline constexpr std::array<std::uint8_t, 32> kDown = {248, 234, 220, 206, 194, 182, 170, 158, 146, 134, 124,
                                                       114, 104, 94,  85,  77,  69,  61,  53,  47,  41,  35,
                                                       29,  24,  20,  16,  12,  8,   6,   4,   2,   0};
inline constexpr std::array<std::uint8_t, 64> kBreathRamp = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  12,  14,  16,  18,  20,
    22,  24,  27,  30,  33,  36,  39,  42,  45,  49,  53,  57,  61,  65,  69,  73,
    77,  81,  85,  89,  94,  99,  104, 109, 114, 119, 124, 129, 134, 140, 146, 152,
    158, 164, 170, 176, 182, 188, 194, 200, 206, 213, 220, 227, 234, 241, 248, 255};

constexpr std::array<Rgb, 256> makeWheel() {
    std::array<Rgb, 256> w{};
    for (int i = 0; i < 192; ++i) {
        const std::uint8_t u = kUp[i % 32];
        const std::uint8_t v = kDown[i % 32];
        switch (i / 32) {
        case 0: w[i] = {255, u, 0}; break;
        case 1: w[i] = {v, 255, 0}; break;
        case 2: w[i] = {0, 255, u}; break;
        case 3: w[i] = {0, v, 255}; break;
        case 4: w[i] = {u, 0, 255}; break;
        default: w[i] = {255, 0, v}; break;
        }
    }
    for (int i = 192; i < 256; ++i) w[i] = w[i - 192];
    return w;
}

constexpr std::array<std::uint8_t, 128> makeBreath() {
    std::array<std::uint8_t, 128> b{};
    for (int i = 0; i < 64; ++i) {
        b[i] = kBreathRamp[i];
        b[127 - i] = kBreathRamp[i];
    }
    return b;
}

constexpr std::array<std::uint8_t, 96> makeWave() {
    std::array<std::uint8_t, 96> w{};
    for (int i = 0; i < 48; ++i) {
        w[i] = kBreathRamp[16 + i];
        w[95 - i] = kBreathRamp[16 + i];
    }
    return w;
}

constexpr std::array<std::uint8_t, 192> makePulse() {
    constexpr std::array<std::uint8_t, 25> head = {0,   4,   8,   14,  22,  33,  45,  61,  77,
                                                   84,  100, 110, 120, 130, 140, 150, 158, 166,
                                                   175, 182, 191, 204, 220, 234, 255};
    std::array<std::uint8_t, 192> p{};
    int n = 0;
    for (std::uint8_t v : head) p[n++] = v;
    for (int i = 62; i >= 0; --i) { // 248 down to 0, with the 2 played twice
        p[n++] = kBreathRamp[i];
        if (kBreathRamp[i] == 2) p[n++] = 2;
    }
    return p; // entries after 88 stay 0
}
} // namespace detail

inline constexpr std::array<Rgb, 256> kColourWheel = detail::makeWheel();
inline constexpr std::array<std::uint8_t, 5> kBrightnessLevels = {0, 80, 135, 195, 255};
inline constexpr std::array<std::uint8_t, 128> kBreathCurve = detail::makeBreath();
inline constexpr std::array<std::uint8_t, 96> kWaveCurve = detail::makeWave();
inline constexpr std::array<std::uint8_t, 192> kPulseCurve = detail::makePulse();
inline constexpr std::array<Rgb, 4> kFourColours = {
    {{0, 255, 180}, {0, 255, 0}, {255, 255, 255}, {255, 0, 0}}};
// Blink periods by speed, in units of 200 ms; also the tick rows of the strip devices.
inline constexpr std::array<std::uint8_t, 5> kBlinkPeriods = {28, 23, 18, 13, 7};
inline constexpr std::array<std::uint8_t, 5> kStripIntervals = {28, 23, 18, 13, 7};
inline constexpr std::array<std::uint8_t, 5> kColourCycleSteps = {5, 4, 3, 2, 1};

// Ticks between two frames of keyboard mode m (1..30) at the given speed.
constexpr std::uint8_t keyboardInterval(int mode, int speed) {
    const int s = speed < 0 ? 0 : (speed > 4 ? 4 : speed);
    if (mode == 16) return 3;
    if (mode == 30) return s == 0 ? 1 : 0;
    return static_cast<std::uint8_t>(5 - s);
}

// Keyboard matrix: 23 columns of 6 rows (top to bottom), key positions, 255 = empty.
extern const std::array<std::array<std::uint8_t, kRows>, kColumns> kKeyboardMatrix;
// Key list: 104 key positions in sweep order, then 170 for the rest.
extern const std::array<std::uint8_t, 170> kKeyList;
// 104 distinct indexes (0..117) into the key list for random picks.
extern const std::array<std::uint8_t, 104> kRandomKeyList;
// The rows of the keyboard back and forth (two entries are 170).
extern const std::array<std::uint8_t, 110> kSnakeOrder;
// 12 rows of key positions fanning out from the centre, 255 = empty.
extern const std::array<std::array<std::uint8_t, 12>, 12> kRadialMatrix;
// 23 diagonals of 7 key positions, 255 = empty, with the phase table read 7 per diagonal,
// each diagonal starting 6 bytes after the previous one (hence 23 x 6 + 1 bytes).
extern const std::array<std::array<std::uint8_t, 7>, 23> kDiagonalMatrix;
extern const std::array<std::uint8_t, 139> kDiagonalPhases;
// 52 steps of 12 key positions (170 = none) going round the keyboard.
extern const std::array<std::array<std::uint8_t, 12>, 52> kRingPath;
// Firework script: the rising pairs and the sparkle groups (255/170 = none).
extern const std::array<std::array<std::uint8_t, 2>, 16> kFireworkPairs;
extern const std::array<std::array<std::uint8_t, 6>, 20> kFireworkGroups;

// Column and row of a key position in the matrix (first occurrence), 255 when it has none.
struct MatrixPlace {
    std::uint8_t column = kEmpty;
    std::uint8_t row = kEmpty;
};
const std::array<MatrixPlace, kKeyPositions>& matrixPlaces();
// True for key positions that occur in the key list.
const std::array<bool, 256>& inKeyList();

} // namespace zv::lighting
