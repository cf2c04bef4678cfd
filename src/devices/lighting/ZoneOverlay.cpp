/*
 * Paints per-LED zone effects over a rendered frame. prepare derives each entry's timing from its
 * speed, and install swaps the list in under the settings lock. Once per pass, apply advances each
 * present entry's own phase, hue and blink state and paints that LED.
 */
#include "devices/lighting/ZoneOverlay.h"

namespace zv::lighting {

ZoneOverlay::Zones ZoneOverlay::prepare(const std::vector<LightEffect>& zones) {
    Zones fresh(zones.size());
    for (std::size_t i = 0; i < zones.size(); ++i) {
        fresh[i].effect = zones[i];
        const int speed = clampLevel(zones[i].speed);
        // Blink toggles every kBlinkPeriods[speed] * 200 ms; the colour cycle moves its hue once
        // every kStripIntervals[speed] passes.
        fresh[i].interval = kBlinkPeriods[speed] * 200u;
        fresh[i].limit = kStripIntervals[speed];
    }
    return fresh;
}

// The swap leaves the old list in `zones`, so the caller destroys it after the lock is released,
// not under it.
void ZoneOverlay::install(std::mutex& settingsLock, Zones&& zones) {
    bool animated = false;
    for (const Zone& z : zones) {
        const int mode = z.effect.selectItem;
        animated = animated || (z.effect.present && (mode == 0 || mode == 2 || mode == 3));
    }
    std::lock_guard lock(settingsLock);
    zones_.swap(zones);
    animated_.store(animated, std::memory_order_relaxed);
}

void ZoneOverlay::apply(std::mutex& settingsLock, RenderContext& ctx) {
    std::lock_guard lock(settingsLock);
    // Entries beyond the LED count, and LEDs beyond the list, are left as they are.
    const int n = static_cast<int>(zones_.size()) < ctx.size() ? static_cast<int>(zones_.size()) : ctx.size();
    for (int i = 0; i < n; ++i) {
        Zone& z = zones_[i];
        const LightEffect& e = z.effect;
        if (!e.present) continue;
        const std::uint8_t level = brightnessOf(e.light);
        const Rgb colour{e.red, e.green, e.blue};
        switch (e.selectItem) {
        case 0: {
            // The phase grows by speed + 4 per pass. At speed 2 it goes 0, 6, ... 126; then 132
            // restarts it at 0 and the hue moves one step.
            z.phase = static_cast<std::uint8_t>(z.phase + clampLevel(e.speed) + 4);
            if (z.phase >= 128) {
                z.phase = 0;
                const int h = z.breathHue + 1;
                z.breathHue = static_cast<std::uint8_t>(h > 192 ? 191 : h);
            }
            ctx.paint(i, e.multiColor ? wheel(z.breathHue) : colour, scale(kBreathCurve[z.phase], level));
            break;
        }
        case 1: ctx.paint(i, colour, level); break;
        case 2:
            if (ctx.nowMs - z.blinkTime >= z.interval) {
                z.on = !z.on;
                z.blinkTime = ctx.nowMs;
                const int h = z.blinkHue + 14;
                z.blinkHue = static_cast<std::uint8_t>(h > 191 ? 0 : h);
            }
            if (z.on)
                ctx.paint(i, e.multiColor ? wheel(z.blinkHue) : colour, level);
            else
                ctx.paint(i, {}, 0);
            break;
        case 3:
            if (++z.divider >= z.limit) {
                z.divider = 0;
                const int h = z.cycleHue + 1;
                z.cycleHue = static_cast<std::uint8_t>(h > 191 ? 0 : h);
            }
            ctx.paint(i, wheel(z.cycleHue), level);
            break;
        case 4: ctx.paint(i, {}, 0); break;
        default: break; // unknown modes leave the renderer's colour
        }
    }
}

} // namespace zv::lighting
