/*
 * Shared fixtures for the lighting tests. Rig holds one renderer frame's state, with an effect, a
 * seeded random source and a time. SteppingClock moves time forward only when something sleeps or
 * a test sets it. FakeOwner is a LightingOwner whose channel, sync and packed settings are public
 * fields, so a test can flip them while an engine reads them.
 */
#pragma once
// Shared fixtures of the lighting tests: a renderer rig, a fake owner and a stepping clock.

#include <atomic>
#include <mutex>

#include "devices/lighting/LightingOwner.h"
#include "devices/lighting/LightingState.h"

namespace zv::lighting::test {

// One renderer frame at a time, with a fixed seed.
struct Rig {
    explicit Rig(int leds = kKeyPositions) : led(leds) {}
    LightingState st;
    LedLightState led;
    // The default effect is mode 0, light 4, speed 0, direction 1, single colour {10, 20, 30}.
    LightEffect fx = makeFx(0, 4, 0, 1, 0, {10, 20, 30});
    AudioLightEffect audio;
    // The seed is fixed, so every run draws the same sequence and random-driven frames repeat
    // exactly.
    XorShiftRandom rnd{12345};
    std::uint32_t now = 10000;

    // A new context is built from the current fields on each call, so any change to st, now or fx
    // made before the call is seen.
    RenderContext ctx() { return RenderContext{st, led, fx, audio, rnd, now}; }

    // Each argument is cut to eight bits, so 256 would store as 0. The direction goes into the
    // field named fx.
    static LightEffect makeFx(int mode, int light, int speed, int dir, int multi, Rgb c) {
        LightEffect e;
        e.selectItem = static_cast<std::uint8_t>(mode);
        e.light = static_cast<std::uint8_t>(light);
        e.speed = static_cast<std::uint8_t>(speed);
        e.fx = static_cast<std::uint8_t>(dir);
        e.multiColor = static_cast<std::uint8_t>(multi);
        e.red = c.r;
        e.green = c.g;
        e.blue = c.b;
        return e;
    }
};

// Pairs a colour with its brightness as the fourth byte, giving the expected value of a lit LED.
inline LedColour lit(const Rgb& c, int brightness) {
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(brightness)};
}

// sleepMs does not wait; it only adds to now, so a loop that sleeps runs at once while its time
// still advances.
class SteppingClock final : public Clock {
public:
    std::uint32_t nowMs() override { return now; }
    void sleepMs(std::uint32_t ms) override { now += ms; }
    std::uint32_t now = 50000;
};

// lightSettings and musicSettings read the public settings on every call, so a test's store takes
// effect at the next read.
class FakeOwner final : public LightingOwner {
public:
    FakeOwner(LightingKind kind, int leds) : kind_(kind), led_(leds) {}
    LightingKind lightingKind() const override { return kind_; }
    LedLightState& ledLightState() override { return led_; }
    bool channelOpen() const override { return open.load(); }
    bool syncActive() const override { return sync.load(); }
    LightEffect lightSettings() const override { return settings.load(); }
    AudioLightEffect musicSettings() const override { return settings.loadMusic(); }
    std::mutex& effectLock() override { return effect_; }
    std::mutex& settingsLock() override { return settings_; }

    std::atomic<bool> open{true};
    std::atomic<bool> sync{false};
    PackedLightSettings settings;

private:
    LightingKind kind_;
    LedLightState led_;
    std::mutex effect_;
    std::mutex settings_;
};

} // namespace zv::lighting::test
