#pragma once
// The engine state of one device: per-key reactive values, ripple planes and the counters of the
// running renderer. Written by the engine thread only (key events reach it through the engine's
// queue); the music input is written by the UI thread and therefore atomic.

#include <array>
#include <atomic>
#include <cstdint>

#include "devices/lighting/LedLightState.h"
#include "devices/lighting/LightRules.h"
#include "devices/lighting/LightingSources.h"
#include "devices/lighting/RendererTables.h"
#include "profiles/ProfileRecords.h"

namespace zv::lighting {

inline constexpr int kBands = 25;

struct LightingState {
    std::array<std::uint8_t, kKeyPositions> level{};
    std::array<std::uint8_t, kKeyPositions> hue{};
    std::array<std::uint8_t, kKeyPositions> keyState{}; // 0 idle, 1 rising, 2 falling
    std::array<std::uint8_t, kKeyPositions> touched{};
    std::array<std::uint8_t, kKeyPositions> phase{};
    // Four bit-planes, one byte per column, bit r = row r (rows 0..6; row 6 lies below the keys).
    std::array<std::array<std::uint8_t, kColumns>, 4> rippleRows{};
    std::uint8_t rippleStep = 0;
    std::uint8_t counter = 0;
    std::uint8_t counter2 = 0;
    std::uint8_t counter3 = 0;
    std::uint8_t blinkOn = 0;
    std::int32_t direction = 1;
    std::uint32_t blinkTime = 0;
    std::array<std::int32_t, kColumns> peak{}; // per-column latch of music style 4
    std::array<std::uint8_t, 23> ring{};       // the reactive ring of the strip devices

    // Written by the music window (UI thread), consumed by the music frames.
    std::array<std::atomic<std::int32_t>, kBands> spectrum{};
    std::array<std::atomic<std::int32_t>, 3> hostColour{};
};

// What a renderer gets for one frame.
struct RenderContext {
    LightingState& st;
    LedLightState& led;
    const LightEffect& fx;
    const AudioLightEffect& audio;
    RandomSource& rnd;
    std::uint32_t nowMs;

    int size() const { return led.size(); }
    std::uint8_t B() const { return brightnessOf(fx.light); }
    Rgb colour() const { return {fx.red, fx.green, fx.blue}; }
    std::uint32_t random() { return rnd.next(); }
    void paint(int i, const Rgb& c, std::uint8_t brightness) { led.set(i, {c.r, c.g, c.b, brightness}); }
    void paintAll(const Rgb& c, std::uint8_t brightness) {
        for (int i = 0; i < led.size(); ++i) paint(i, c, brightness);
    }
};

} // namespace zv::lighting
