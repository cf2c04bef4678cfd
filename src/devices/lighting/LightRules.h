#pragma once
// The shared rules of every renderer: the bounded step counter, the reactive decay and the
// brightness scaling.

#include <cstdint>

#include "devices/lighting/RendererTables.h"

namespace zv::lighting {

// A counter cycling through 0 .. n-1, forwards when dir is set, backwards otherwise, by d places.
constexpr std::uint8_t Step(int dir, int n, std::uint8_t x, int d) {
    if (dir != 0) {
        const int y = x + d;
        return static_cast<std::uint8_t>(y < n ? y : 0);
    }
    const auto y = static_cast<std::uint8_t>(x - d);
    return static_cast<std::uint8_t>(y < n ? y : n - d);
}

// One decay step of a reactive level; variant 0, 29 (music) or any other mode number.
constexpr std::uint8_t Decay(std::uint8_t level, int variant) {
    int v = level;
    if (variant == 0) {
        v -= v >= 128 ? 40 : v >= 64 ? 30 : v >= 32 ? 15 : v > 16 ? 8 : v > 0 ? 1 : 0;
    } else if (variant == 29) {
        v -= v >= 144   ? 45
             : v >= 128 ? 40
             : v >= 112 ? 35
             : v >= 96  ? 30
             : v >= 80  ? 25
             : v >= 64  ? 20
             : v >= 32  ? 10
             : v > 16   ? 5
             : v > 0    ? 1
                        : 0;
    } else {
        v -= v >= 128 ? 40 : v >= 64 ? 30 : v >= 32 ? 10 : v > 16 ? 8 : v > 0 ? 1 : 0;
    }
    return static_cast<std::uint8_t>(v);
}

// Levels and speeds come from documents; anything above 4 is treated as 4.
constexpr int clampLevel(int v) {
    return v < 0 ? 0 : (v > 4 ? 4 : v);
}
constexpr std::uint8_t brightnessOf(int light) {
    return kBrightnessLevels[clampLevel(light)];
}
constexpr std::uint8_t scale(int b, int v) {
    return static_cast<std::uint8_t>((b * v) >> 8);
}
constexpr const Rgb& wheel(int index) {
    return kColourWheel[static_cast<std::uint8_t>(index)];
}

} // namespace zv::lighting
