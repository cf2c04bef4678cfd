#pragma once
// What the lighting preview engine needs from the device object that owns it. The device base
// implements this; the engine never sees a device class.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "devices/lighting/LedLightState.h"
#include "profiles/ProfileRecords.h"

namespace zv::lighting {

// The kinds differ in their modes, their tick rule and their LED count.
enum class LightingKind { Keyboard, Mouse, MousePad, Headset };

class LightingOwner {
public:
    virtual LightingKind lightingKind() const = 0;
    // The LED light state the renderers write (170 entries on the keyboard, the LED count elsewhere).
    virtual LedLightState& ledLightState() = 0;
    // The command channel's open flag: while it is clear the engine idles 100 ms at a time.
    virtual bool channelOpen() const = 0;
    // The command channel's sync flag: synchronised lighting writes the LEDs, the engine pauses.
    virtual bool syncActive() const = 0;
    // The current light settings: mode ("SelectItem"), Light, Speed, Fx, MultiColor, colour.
    // Called once per loop pass from the engine thread: must not block (see PackedLightSettings).
    virtual LightEffect lightSettings() const = 0;
    // The music-lighting settings (keyboard only).
    virtual AudioLightEffect musicSettings() const { return {}; }
    // The effect lock guards the user light effect, the settings lock the zone list.
    virtual std::mutex& effectLock() = 0;
    virtual std::mutex& settingsLock() = 0;

protected:
    ~LightingOwner() = default;
};

// A lock-free home for the light settings that the UI thread writes and the engine reads: the
// eight bytes the renderers use of a LightEffect and of an AudioLightEffect, one atomic word each.
class PackedLightSettings {
public:
    void store(const LightEffect& e) {
        const std::uint8_t b[8] = {e.selectItem, e.light, e.speed, e.fx,
                                   e.multiColor, e.red,   e.green, e.blue};
        light_.store(toWord(b), std::memory_order_relaxed);
    }
    LightEffect load() const {
        std::uint8_t b[8];
        fromWord(light_.load(std::memory_order_relaxed), b);
        LightEffect e;
        e.selectItem = b[0];
        e.light = b[1];
        e.speed = b[2];
        e.fx = b[3];
        e.multiColor = b[4];
        e.red = b[5];
        e.green = b[6];
        e.blue = b[7];
        return e;
    }
    void storeMusic(const AudioLightEffect& a) {
        const std::uint8_t b[8] = {a.audioMode, a.bkColorR, a.bkColorG, a.bkColorB,
                                   a.fgColorR,  a.fgColorG, a.fgColorB, a.sevenColorFlags};
        music_.store(toWord(b), std::memory_order_relaxed);
    }
    AudioLightEffect loadMusic() const {
        std::uint8_t b[8];
        fromWord(music_.load(std::memory_order_relaxed), b);
        AudioLightEffect a;
        a.audioMode = b[0];
        a.bkColorR = b[1];
        a.bkColorG = b[2];
        a.bkColorB = b[3];
        a.fgColorR = b[4];
        a.fgColorG = b[5];
        a.fgColorB = b[6];
        a.sevenColorFlags = b[7];
        return a;
    }

private:
    static std::uint64_t toWord(const std::uint8_t (&b)[8]) {
        std::uint64_t w = 0;
        for (int i = 7; i >= 0; --i) w = (w << 8) | b[i];
        return w;
    }
    static void fromWord(std::uint64_t w, std::uint8_t (&b)[8]) {
        for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(w >> (8 * i));
    }

    std::atomic<std::uint64_t> light_{0};
    std::atomic<std::uint64_t> music_{0};
};

} // namespace zv::lighting
