/*
 * Base animations for every LED on the device, each run once per frame. Breathing and blinking
 * each go through one helper that takes a four-colour flag; the colour comes from the fixed
 * four-colour table, the hue wheel or the configured colour, and is painted through the
 * RenderContext.
 */
#include "devices/lighting/BaseEffects.h"

namespace zv::lighting {

namespace {

// Step, called with bound 128, moves the breath position. Each time it returns to 0 the colour
// index advances: 0..3 in four-colour mode, otherwise 0,16,...,192, which is 13 hues.
void breathe(RenderContext& ctx, bool fourColours) {
    LightingState& st = ctx.st;
    st.counter = Step(ctx.fx.fx, 128, st.counter, 1);
    if (st.counter == 0) {
        if (fourColours) {
            st.counter2 = static_cast<std::uint8_t>(st.counter2 + 1 > 3 ? 0 : st.counter2 + 1);
        } else {
            st.counter2 = static_cast<std::uint8_t>(st.counter2 + 16 > 192 ? 0 : st.counter2 + 16);
        }
    }
    Rgb c = ctx.colour();
    if (fourColours)
        c = kFourColours[st.counter2 & 3];
    else if (ctx.fx.multiColor)
        c = wheel(st.counter2);
    ctx.paintAll(c, scale(kBreathCurve[st.counter & 127], ctx.B()));
}

void blink(RenderContext& ctx, bool fourColours) {
    LightingState& st = ctx.st;
    // The toggle period is the speed table entry for the clamped speed times 200, in the units of
    // nowMs.
    const std::uint32_t period = kBlinkPeriods[clampLevel(ctx.fx.speed)] * 200u;
    if (ctx.nowMs - st.blinkTime >= period) {
        st.blinkOn ^= 1;
        st.blinkTime = ctx.nowMs;
        // The colour index advances on every toggle, dark phases included, so successive lit
        // phases are two steps apart. The single-colour index runs 0..176.
        if (fourColours)
            st.counter = static_cast<std::uint8_t>(st.counter + 1 > 3 ? 0 : st.counter + 1);
        else
            st.counter = static_cast<std::uint8_t>(st.counter + 16 >= 192 ? 0 : st.counter + 16);
    }
    if (!st.blinkOn) {
        ctx.paintAll({}, 0);
        return;
    }
    Rgb c = ctx.colour();
    if (fourColours)
        c = kFourColours[st.counter & 3];
    else if (ctx.fx.multiColor)
        c = wheel(st.counter);
    ctx.paintAll(c, ctx.B());
}

} // namespace

void EffectBreathing(RenderContext& ctx) {
    breathe(ctx, false);
}
void EffectFourColourBreathing(RenderContext& ctx) {
    breathe(ctx, true);
}
void EffectStatic(RenderContext& ctx) {
    ctx.paintAll(ctx.colour(), ctx.B());
}

void EffectColourCycle(RenderContext& ctx) {
    ctx.st.counter = Step(ctx.fx.fx, 192, ctx.st.counter, 1);
    ctx.paintAll(wheel(ctx.st.counter), ctx.B());
}

void EffectBlink(RenderContext& ctx) {
    blink(ctx, false);
}
void EffectFourColourBlink(RenderContext& ctx) {
    blink(ctx, true);
}
void EffectOff(RenderContext& ctx) {
    ctx.paintAll({}, 0);
}

} // namespace zv::lighting
