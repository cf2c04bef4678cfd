#pragma once
// The per-key effect overlay: the profile's zone list gives an effect per LED (per key position on
// the keyboard) that overwrites what the renderer painted, for entries with the present flag.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "devices/lighting/LightingState.h"

namespace zv::lighting {

class ZoneOverlay {
public:
    struct Zone {
        LightEffect effect;
        std::uint8_t phase = 0;
        std::uint8_t breathHue = 0;
        std::uint8_t blinkHue = 0;
        std::uint8_t cycleHue = 0;
        std::uint8_t divider = 0;
        std::uint8_t limit = 0;
        bool on = false;
        std::uint32_t blinkTime = 0;
        std::uint32_t interval = 0;
    };
    using Zones = std::vector<Zone>;

    // A fresh list with every entry's animation at its start (allocates: not on the light path).
    static Zones prepare(const std::vector<LightEffect>& zones);
    // Replaces the list under the settings lock (no allocation).
    void install(std::mutex& settingsLock, Zones&& zones);
    void setZones(std::mutex& settingsLock, const std::vector<LightEffect>& zones) {
        install(settingsLock, prepare(zones));
    }
    // One pass over the list under the settings lock.
    void apply(std::mutex& settingsLock, RenderContext& ctx);
    // Some entry changes its colour from pass to pass (breathing, blink, colour cycle).
    bool animated() const { return animated_.load(std::memory_order_relaxed); }

private:
    Zones zones_; // guarded by the settings lock
    std::atomic<bool> animated_{false};
};

} // namespace zv::lighting
