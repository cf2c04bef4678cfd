/*
 * Renders one frame of a strip device's mode into the LED light state, keeping its counters in
 * LightingState between frames. The moving-light modes share a 23-entry ring: clearReactiveState
 * seeds entry 0, ringFill lights levels from the set entries, ringRotate moves the light on, and
 * Decay fades the levels afterwards. In multicolour, the ripple and running modes read the colour
 * LEDs already hold. mouseClick starts the fade that MouseReactiveFade plays out.
 */
#include "devices/lighting/StripRenderer.h"

#include "devices/lighting/BaseEffects.h"

namespace zv::lighting {

namespace {

struct Group {
    int count;
    int leds[3];
};
// Six mirrored pairs (0 with 13 through 5 with 8) and a group of three; group g takes one colour
// and level entry g.
constexpr Group kMouseGroups[7] = {{2, {0, 13, 0}}, {2, {1, 12, 0}}, {2, {2, 11, 0}}, {2, {3, 10, 0}},
                                   {2, {4, 9, 0}},  {2, {5, 8, 0}},  {3, {6, 14, 7}}};
// Pair k is lit from level[k], so LEDs 1 and 14 share level 0.
constexpr int kPairs[7][2] = {{1, 14}, {2, 13}, {3, 12}, {4, 11}, {5, 10}, {6, 9}, {7, 8}};

// LEDs below `limit` (and below the LED count) whose ring entry is set light up fully.
void ringFill(RenderContext& ctx, int limit) {
    for (int i = 0; i < limit && i < ctx.size() && i < 23; ++i)
        if (ctx.st.ring[i]) ctx.st.level[i] = 255;
}

// Rotates the first `count` ring entries one place, towards higher indexes when `up`.
void ringRotate(LightingState& st, bool up, int count) {
    // With count 3 and ring {1,0,0}, up gives {0,1,0} and down gives {0,0,1}; entries from count
    // on are untouched.
    if (up) {
        const std::uint8_t last = st.ring[count - 1];
        for (int i = count - 1; i > 0; --i) st.ring[i] = st.ring[i - 1];
        st.ring[0] = last;
    } else {
        const std::uint8_t first = st.ring[0];
        for (int i = 0; i < count - 1; ++i) st.ring[i] = st.ring[i + 1];
        st.ring[count - 1] = first;
    }
}

// Returns the colour currently stored for LED i, so a renderer can keep it instead of taking a new
// one.
Rgb ledRgb(const RenderContext& ctx, int i) {
    const LedColour c = ctx.led.get(i);
    return {c.r, c.g, c.b};
}

} // namespace

bool stripHasRenderer(LightingKind kind, int mode) {
    if (kind == LightingKind::Mouse) return mode >= 0 && mode <= 9;
    return mode >= 0 && mode <= 8 && mode != 5;
}

void clearReactiveState(LightingState& st) {
    st.level.fill(0);
    st.keyState.fill(0);
    st.hue.fill(0);
    st.ring.fill(0);
    // One set entry gives the moving modes a single travelling light; with all entries clear
    // nothing would ever light.
    st.ring[0] = 1;
}

void renderStrip(LightingKind kind, int mode, RenderContext& ctx) {
    if (kind == LightingKind::Mouse) {
        switch (mode) {
        case 0: MouseWave(ctx); break;
        case 1: EffectColourCycle(ctx); break;
        case 2: EffectBreathing(ctx); break;
        case 3: EffectStatic(ctx); break;
        case 4: EffectBlink(ctx); break;
        case 5: MouseRipple(ctx); break;
        case 6: MouseReactiveFade(ctx); break;
        case 7: EffectFourColourBreathing(ctx); break;
        case 8: EffectFourColourBlink(ctx); break;
        case 9: EffectOff(ctx); break;
        default: break;
        }
        return;
    }
    switch (mode) {
    case 0: StripWave(ctx, kind == LightingKind::Headset); break;
    case 1: EffectColourCycle(ctx); break;
    case 2: EffectBreathing(ctx); break;
    case 3: EffectStatic(ctx); break;
    case 4: EffectBlink(ctx); break;
    case 6: RunningLight(ctx); break;
    case 7: RunningPairs(ctx); break;
    case 8: EffectOff(ctx); break;
    default: break;
    }
}

void MouseWave(RenderContext& ctx) {
    LightingState& st = ctx.st;
    const bool multi = ctx.fx.multiColor != 0;
    // The period given to Step matches the modulus below: 192 in multicolour, 96 for the wave
    // curve.
    st.counter = Step(ctx.fx.fx, multi ? 192 : 96, st.counter, 1);
    for (int g = 0; g < 7; ++g) {
        Rgb c = ctx.colour();
        std::uint8_t b = ctx.B();
        // Each group is 7 steps ahead of the last; with counter 10, group 3 reads entry (10 + 1 +
        // 21) % 192 = 32.
        if (multi)
            c = wheel((st.counter + 1 + 7 * g) % 192);
        else
            b = scale(ctx.B(), kWaveCurve[(st.counter + 1 + 7 * g) % 96]);
        for (int j = 0; j < kMouseGroups[g].count; ++j) ctx.paint(kMouseGroups[g].leds[j], c, b);
    }
}

void MouseRipple(RenderContext& ctx) {
    LightingState& st = ctx.st;
    const bool fx = ctx.fx.fx != 0;
    st.counter = Step(fx, 192, st.counter, 1);
    // Levels are lit only from entries 0-8, while the light travels through all 23, so there is a
    // gap between two passes over the groups.
    ringFill(ctx, 9);
    ringRotate(st, fx, 23);
    // The light enters at group 0 going up and group 6 going down; while that group is lit,
    // multicolour keeps the current LED colours.
    const int leading = fx ? 0 : 6;
    const int mode = ctx.fx.selectItem;
    for (int g = 0; g < 7; ++g) {
        st.level[g] = Decay(st.level[g], mode);
        Rgb c = ctx.colour();
        if (ctx.fx.multiColor) {
            c = wheel(st.counter);
            // 12 hue steps per group, 84 per frame, which carry into the next frame's counter.
            st.counter = static_cast<std::uint8_t>((st.counter + 12) % 192);
            if (st.level[leading] != 0) c = ledRgb(ctx, kMouseGroups[g].leds[0]);
        }
        const std::uint8_t b = scale(ctx.B(), st.level[g]);
        for (int j = 0; j < kMouseGroups[g].count; ++j) ctx.paint(kMouseGroups[g].leds[j], c, b);
    }
}

void MouseReactiveFade(RenderContext& ctx) {
    LightingState& st = ctx.st;
    for (int i = 0; i < ctx.size() && i < kKeyPositions; ++i) {
        if (st.keyState[i] == 1) {
            // After a click (level 255, state 1) the next frame switches to falling, and the level
            // reaches 0 after 17 more frames (255 / 15).
            st.level[i] = static_cast<std::uint8_t>(st.level[i] + 15 > 255 ? 255 : st.level[i] + 15);
            if (st.level[i] == 255) st.keyState[i] = 2;
        } else if (st.keyState[i] == 2) {
            st.level[i] = static_cast<std::uint8_t>(st.level[i] < 15 ? 0 : st.level[i] - 15);
        }
        const Rgb c = ctx.fx.multiColor ? wheel(st.hue[i]) : ctx.colour();
        ctx.paint(i, c, scale(ctx.B(), st.level[i]));
    }
}

void mouseClick(RenderContext& ctx) {
    for (int i = 0; i < ctx.size() && i < kKeyPositions; ++i) {
        ctx.st.keyState[i] = 1;
        ctx.st.level[i] = 255;
        ctx.st.hue[i] = static_cast<std::uint8_t>(ctx.random() % 192);
    }
}

void StripWave(RenderContext& ctx, bool headset) {
    LightingState& st = ctx.st;
    if (ctx.fx.multiColor) {
        st.counter = Step(ctx.fx.fx, 192, st.counter, 1);
        // Neighbouring LEDs are 16 hue steps apart on the headset and 7 on the pad.
        const int spread = headset ? 16 : 7;
        for (int n = 0; n < ctx.size(); ++n)
            ctx.paint(n, wheel((st.counter + 1 + spread * n) % 192), ctx.B());
        return;
    }
    if (headset) {
        st.counter = Step(ctx.fx.fx, 96, st.counter, 3);
        for (int n = 0; n < ctx.size(); ++n)
            ctx.paint(n, ctx.colour(), scale(ctx.B(), kWaveCurve[(st.counter + 10 * n) % 96]));
    } else {
        st.counter = Step(ctx.fx.fx, 96, st.counter, 1);
        for (int n = 0; n < ctx.size(); ++n)
            ctx.paint(n, ctx.colour(), scale(ctx.B(), kWaveCurve[(st.counter + 1 + 7 * n) % 96]));
    }
}

void RunningLight(RenderContext& ctx) {
    LightingState& st = ctx.st;
    const bool fx = ctx.fx.fx != 0;
    st.counter = Step(fx, 192, st.counter, 1);
    // counter3 toggles each frame, so the light moves only every second frame while levels decay
    // on every frame.
    st.counter3 ^= 1;
    if (st.counter3) {
        ringFill(ctx, 23);
        ringRotate(st, fx, 23);
    }
    const int n = ctx.size() < kKeyPositions ? ctx.size() : kKeyPositions;
    // The light enters at LED 0 going up or the last LED going down; end >= 0 guards an empty LED
    // state, where end is -1.
    const int end = fx ? 0 : n - 1;
    for (int i = 0; i < n; ++i) {
        st.level[i] = Decay(st.level[i], 6);
        Rgb c = ctx.colour();
        if (ctx.fx.multiColor) {
            st.counter = static_cast<std::uint8_t>((st.counter + 12) % 192);
            c = (end >= 0 && st.level[end] > 0) ? ledRgb(ctx, i) : wheel(st.counter);
        }
        ctx.paint(i, c, scale(ctx.B(), st.level[i]));
    }
}

void RunningPairs(RenderContext& ctx) {
    LightingState& st = ctx.st;
    const bool fx = ctx.fx.fx != 0;
    st.counter = Step(fx, 192, st.counter, 1);
    st.counter3 ^= 1;
    if (st.counter3) {
        ringFill(ctx, 23);
        // Only entries 0-7 rotate, opposite to RunningLight's direction for the same fx, so the
        // light passes the seven pairs and one more entry.
        ringRotate(st, !fx, 8);
    }
    // The colour is held while the end LED of the strip is lit, as in the running light.
    const int last = (ctx.size() < kKeyPositions ? ctx.size() : kKeyPositions) - 1;
    const int end = fx ? 0 : last;
    for (int k = 0; k < 7; ++k) {
        st.level[k] = Decay(st.level[k], 7);
        Rgb c = ctx.colour();
        if (ctx.fx.multiColor) {
            st.counter = static_cast<std::uint8_t>((st.counter + 12) % 192);
            c = (end >= 0 && st.level[end] > 0) ? ledRgb(ctx, kPairs[k][0]) : wheel(st.counter);
        }
        const std::uint8_t b = scale(ctx.B(), st.level[k]);
        ctx.paint(kPairs[k][0], c, b); // LEDs beyond the count (13, 14 on the headset) are skipped
        ctx.paint(kPairs[k][1], c, b);
    }
}

} // namespace zv::lighting
