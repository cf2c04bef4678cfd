/*
 * Links the five common light modes to each device kind's own mode numbers and animates the single
 * colour of a SyncEffect. kCommon holds one row per common type, read both ways by CommonTypeOf
 * and ModeForCommonType. A SyncAnimator keeps its tick count and effect phases between calls:
 * Advance counts 2 ms ticks and calls Step once per speed interval, and MsUntilStep gives the wait
 * until the next step.
 */
#include "devices/lighting/SyncLighting.h"

#include "devices/lighting/RendererTables.h"

namespace zv::lighting {

namespace {

struct CommonRow {
    int keyboard, mouse, pad, headset;
};
constexpr std::array<CommonRow, 5> kCommon = {{
    {5, 2, 2, 2},  // breathing
    {6, 3, 3, 3},  // static
    {23, 4, 4, 4}, // blink
    {4, 1, 1, 1},  // colour cycle
    {28, 9, 8, 8}, // off
}};

int column(const CommonRow& row, int kind) {
    switch (kind) {
    case kKindKeyboard: return row.keyboard;
    case kKindMouse: return row.mouse;
    case kKindMousePad: return row.pad;
    case kKindHeadset: return row.headset;
    default: return -1;
    }
}

std::uint8_t level(const SyncEffect& fx) {
    return kBrightnessLevels[fx.brightness < 5 ? fx.brightness : 4];
}

} // namespace

int CommonTypeOf(int kind, int mode) {
    for (std::size_t t = 0; t < kCommon.size(); ++t)
        if (column(kCommon[t], kind) == mode && mode >= 0) return static_cast<int>(t);
    return -1;
}

int ModeForCommonType(int kind, int commonType) {
    if (commonType < 0 || commonType >= static_cast<int>(kCommon.size())) return -1;
    return column(kCommon[static_cast<std::size_t>(commonType)], kind);
}

bool SyncAnimator::Advance(const SyncEffect& fx, std::uint32_t nowMs, SyncColour& out) {
    // A tick is counted each time the clock has moved on by more than 1 ms; a caller that slept
    // longer gets all the ticks it slept through, so the pace does not depend on how often it asks.
    const std::uint32_t ticks = (nowMs - lastTick_) / 2;
    if (ticks > 0) {
        count_ += static_cast<int>(ticks);
        // Only whole ticks move lastTick_, so an odd millisecond carries over: lastTick_ 100 and
        // now 107 count 3 ticks, leaving 106.
        lastTick_ += ticks * 2;
    }
    // At speed 2 the interval is 18 ticks, a step every 36 ms.
    const int interval = kStripIntervals[fx.speed < 5 ? fx.speed : 4];
    if (count_ < interval) return false;
    count_ = 0;
    if (fx.commonType > 4) return false;
    out = Step(fx, nowMs);
    return true;
}

int SyncAnimator::MsUntilStep(const SyncEffect& fx, std::uint32_t nowMs) const {
    const int interval = kStripIntervals[fx.speed < 5 ? fx.speed : 4];
    // Interval 18, count_ 10 and 1 ms since lastTick_ leave (18 - 10) * 2 - 1 = 15 ms; an overdue
    // step gives 1, never 0.
    const int left = (interval - count_) * 2 - static_cast<int>(nowMs - lastTick_);
    return left < 1 ? 1 : left;
}

SyncColour SyncAnimator::Step(const SyncEffect& fx, std::uint32_t nowMs) {
    const SyncColour fixed{fx.red, fx.green, fx.blue, level(fx)};
    switch (fx.commonType) {
    case 0: {
        if (fx.fx)
            breath_ = breath_ >= 127 ? 0 : static_cast<std::uint8_t>(breath_ + 1);
        else
            breath_ = breath_ == 0 ? 127 : static_cast<std::uint8_t>(breath_ - 1);
        SyncColour c = fixed;
        if (fx.multiColor) {
            // The colour advances 16 wheel entries while breath_ is 0 or 1, where the curve is 0
            // and 1, and wraps at 192.
            if (breath_ <= 1) {
                breathColour_ = static_cast<std::uint8_t>(breathColour_ + 16);
                if (breathColour_ >= 192) breathColour_ = 0;
            }
            const Rgb w = kColourWheel[breathColour_];
            c.r = w.r, c.g = w.g, c.b = w.b;
        }
        // Level 195 at the curve's peak 255 gives 195 * 255 / 256 = 194.
        c.brightness = static_cast<std::uint8_t>(level(fx) * kBreathCurve[breath_] / 256);
        return c;
    }
    case 1: return fixed;
    case 2: {
        // Blink uses nowMs rather than ticks, flipping on the first step after period × 200 ms,
        // 1400 ms at speed 4.
        if (nowMs - lastBlink_ >= std::uint32_t{kBlinkPeriods[fx.speed < 5 ? fx.speed : 4]} * 200u) {
            blinkOn_ = !blinkOn_;
            lastBlink_ = nowMs;
            blinkHue_ = static_cast<std::uint8_t>(blinkHue_ + 14);
            if (blinkHue_ >= 192) blinkHue_ = 0;
        }
        if (!blinkOn_) return {};
        if (!fx.multiColor) return fixed;
        const Rgb w = kColourWheel[blinkHue_];
        return {w.r, w.g, w.b, level(fx)};
    }
    case 3: {
        cycle_ = static_cast<std::uint8_t>(cycle_ + 1);
        if (cycle_ >= 192) cycle_ = 0;
        const Rgb w = kColourWheel[cycle_];
        return {w.r, w.g, w.b, level(fx)};
    }
    // Type 4 (off) and unknown types give an all-zero colour.
    default: return {};
    }
}

} // namespace zv::lighting
