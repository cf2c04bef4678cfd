/*
 * Checks the lighting renderers one frame at a time on a Rig from the test rig header. Each test
 * sizes a Rig by LED count, sets its effect with Rig::makeFx (mode, light, speed, direction,
 * multi-colour, colour, in the order EngineRig::settings passes them), takes a RenderContext from
 * rig.ctx(), calls a renderer one or more times, then reads the LEDs and the shared state in
 * rig.st (counter, counter2, level, ring). Renderers keep their phase in rig.st between calls, so
 * the number of calls before a check is part of each expected value. Expected colours are built
 * with lit() from the shared tables and Decay.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LightingTestRig.h"
#include "devices/lighting/BaseEffects.h"
#include "devices/lighting/KeyboardRenderer.h"
#include "devices/lighting/StripRenderer.h"

namespace zv::lighting {
namespace {

using test::lit;
using test::Rig;

// Mode 2 with multi-colour on: after each block of 128 calls counter2 has moved 16 along the
// wheel; for example wrap 12 gives 192, wrap 13 gives 208 % 208 = 0 and wrap 14 gives 16 again, so
// index 192 is the last one used before the restart.
TEST(BaseEffects, MultiColourBreathingStepsTheWheelBy16AndRestartsAfter192) {
    Rig rig(15);
    rig.fx = Rig::makeFx(2, 4, 0, 1, 1, {});
    auto ctx = rig.ctx();
    // Fourteen wraps are enough to pass the restart at wrap 13 and see one step after it.
    for (int wrap = 1; wrap <= 14; ++wrap) {
        for (int i = 0; i < 128; ++i) EffectBreathing(ctx);
        const int index = (16 * wrap) % 208; // 16, 32, ... 192, then 0
        EXPECT_EQ(rig.st.counter2, index) << wrap;
        EXPECT_EQ(rig.led.get(7), lit(kColourWheel[index], 0)) << wrap; // the curve's 0 at position 0
    }
    // One call into the next breath: full light (255) scaled by the curve's second entry.
    EffectBreathing(ctx);
    EXPECT_EQ(rig.led.get(0).brightness, kBreathCurve[1] * 255 >> 8);
}

// The Rig's default effect is used here; counter2 runs 1, 2, 3, 0, 1 over the five wraps, so it
// cycles through exactly four colours.
TEST(BaseEffects, FourColourBreathingTakesTheFixedColoursInTurn) {
    Rig rig(15);
    auto ctx = rig.ctx();
    for (int wrap = 1; wrap <= 5; ++wrap) {
        for (int i = 0; i < 128; ++i) EffectFourColourBreathing(ctx);
        EXPECT_EQ(rig.st.counter2, wrap % 4);
    }
    // Half a breath after the fifth wrap, whose colour index is 1.
    for (int i = 0; i < 64; ++i) EffectFourColourBreathing(ctx);
    EXPECT_EQ(rig.led.get(3), lit(kFourColours[1], 254)); // curve 255 x level 255 >> 8
}

// The period is the time from 0 at which blink turns on, and it turns off again at twice the
// period and on at three times, so it toggles at each multiple; each speed gets a fresh Rig so the
// position counter starts at 0.
TEST(BaseEffects, BlinkTogglesAfterItsPeriodPerSpeed) {
    const std::uint32_t periods[] = {5600, 4600, 3600, 2600, 1400};
    for (int speed = 0; speed <= 4; ++speed) {
        Rig rig(13);
        rig.fx = Rig::makeFx(4, 4, speed, 1, 0, {1, 2, 3});
        const std::uint32_t p = periods[speed];
        // Sets rig.now before building the context and rendering, so each call sees its own time;
        // LED 12 is the last of the 13.
        const auto at = [&](std::uint32_t t) {
            rig.now = t;
            auto ctx = rig.ctx();
            EffectBlink(ctx);
            return rig.led.get(12).brightness != 0;
        };
        EXPECT_FALSE(at(p - 1)) << speed;
        EXPECT_TRUE(at(p)) << speed;
        EXPECT_TRUE(at(2 * p - 1)) << speed;
        EXPECT_FALSE(at(2 * p)) << speed;
        EXPECT_TRUE(at(3 * p)) << speed;
        EXPECT_EQ(rig.st.counter, 48) << speed; // position +16 per toggle
    }
}

// Light level 0 must switch off every renderer, whatever it would paint otherwise, for both single
// and multi-colour.
TEST(BaseEffects, BrightnessLevelZeroGivesZeroEverywhere) {
    using Render = std::function<void(RenderContext&)>;
    // std::function lets the free renderers and the lambdas that fix an argument (strip kind,
    // keyboard mode) sit in one table.
    const std::pair<const char*, Render> renderers[] = {
        {"breathing", EffectBreathing},
        {"four-colour breathing", EffectFourColourBreathing},
        {"static", EffectStatic},
        {"colour cycle", EffectColourCycle},
        {"blink", EffectBlink},
        {"four-colour blink", EffectFourColourBlink},
        {"pad wave", [](RenderContext& c) { StripWave(c, false); }},
        {"headset wave", [](RenderContext& c) { StripWave(c, true); }},
        {"mouse wave", MouseWave},
        {"keyboard 1", [](RenderContext& c) { renderKeyboard(1, c); }},
        {"keyboard 2", [](RenderContext& c) { renderKeyboard(2, c); }},
        {"keyboard 3", [](RenderContext& c) { renderKeyboard(3, c); }},
        {"keyboard 5", [](RenderContext& c) { renderKeyboard(5, c); }},
        {"keyboard 6", [](RenderContext& c) { renderKeyboard(6, c); }},
        {"keyboard 11", [](RenderContext& c) { renderKeyboard(11, c); }},
        {"keyboard 12", [](RenderContext& c) { renderKeyboard(12, c); }},
        {"keyboard 17", [](RenderContext& c) { renderKeyboard(17, c); }},
        {"keyboard 18", [](RenderContext& c) { renderKeyboard(18, c); }},
        {"keyboard 20", [](RenderContext& c) { renderKeyboard(20, c); }},
        {"keyboard 24", [](RenderContext& c) { renderKeyboard(24, c); }},
        {"keyboard 30", [](RenderContext& c) { renderKeyboard(30, c); }},
    };
    for (int multi = 0; multi <= 1; ++multi)
        for (const auto& [name, render] : renderers) {
            Rig rig;
            // The second argument is the light level, here 0; speed 4 is the fastest used
            // elsewhere, so phases move on every call.
            rig.fx = Rig::makeFx(0, 0, 4, 1, multi, {200, 100, 50});
            // Nonzero levels and a host colour make any renderer that ignored the light level show
            // a lit LED.
            rig.st.level.fill(200);
            rig.st.hostColour[0] = 255;
            rig.now = 100000; // blink is on at its first call
            auto ctx = rig.ctx();
            // Three calls let renderers that paint only after a first step, or alternate frames,
            // get to paint.
            for (int i = 0; i < 3; ++i) render(ctx);
            for (int k = 0; k < rig.led.size(); ++k)
                ASSERT_EQ(rig.led.get(k).brightness, 0) << name << " multi " << multi << " key " << k;
        }
}

// One strip wave case: strip kind, multi-colour flag and LED count.
struct WaveCase {
    LightingKind kind;
    int multi;
    int leds;
};

TEST(StripRenderer, PadAndHeadsetWavesDiffer) {
    // One frame forwards from position 0: the pad steps 1 and spreads by 7 per LED; the headset
    // spreads the hues by 16 and, in one colour, steps 3 places with 10 per LED.
    const WaveCase cases[] = {{LightingKind::MousePad, 1, 15},
                              {LightingKind::Headset, 1, 13},
                              {LightingKind::MousePad, 0, 15},
                              {LightingKind::Headset, 0, 13}};
    for (const WaveCase& c : cases) {
        Rig rig(c.leds);
        rig.fx = Rig::makeFx(0, 3, 0, 1, c.multi, {9, 8, 7});
        auto ctx = rig.ctx();
        renderStrip(c.kind, 0, ctx);
        const bool headset = c.kind == LightingKind::Headset;
        for (int n = 0; n < c.leds; ++n) {
            LedColour expected;
            // Multi-colour takes the wheel at 2 + spread × n modulo 192, for example headset LED 3
            // gives 2 + 48 = 50; single colour scales the light-3 brightness 195 by the wave
            // curve, for example pad LED 2 gives curve[(2 + 14) % 96] = curve[16].
            if (c.multi)
                expected = lit(kColourWheel[(2 + (headset ? 16 : 7) * n) % 192], 195);
            else if (headset)
                expected = lit({9, 8, 7}, 195 * kWaveCurve[(3 + 10 * n) % 96] >> 8);
            else
                expected = lit({9, 8, 7}, 195 * kWaveCurve[(2 + 7 * n) % 96] >> 8);
            EXPECT_EQ(rig.led.get(n), expected) << int(c.kind) << " multi " << c.multi << " led " << n;
        }
    }
}

TEST(StripRenderer, MouseWavePaintsItsLedGroups) {
    // Each row is one group of mouse LEDs painted alike; -1 fills a row that has only two LEDs.
    const int groups[7][3] = {{0, 13, -1}, {1, 12, -1}, {2, 11, -1}, {3, 10, -1},
                              {4, 9, -1},  {5, 8, -1},  {6, 14, 7}};
    for (int multi = 0; multi <= 1; ++multi) {
        Rig rig(15);
        rig.fx = Rig::makeFx(0, 4, 0, 1, multi, {40, 50, 60});
        auto ctx = rig.ctx();
        MouseWave(ctx);
        for (int g = 0; g < 7; ++g) {
            // Group g takes phase 2 + 7g, on the wheel in multi-colour and on the wave curve at
            // full light otherwise.
            const LedColour expected = multi ? lit(kColourWheel[(2 + 7 * g) % 192], 255)
                                             : lit({40, 50, 60}, 255 * kWaveCurve[(2 + 7 * g) % 96] >> 8);
            for (int led : groups[g]) {
                if (led >= 0) {
                    EXPECT_EQ(rig.led.get(led), expected)
                        << "multi " << multi << " group " << g << " led " << led;
                }
            }
        }
    }
}

// Mode 6 on the pad: clearReactiveState resets levels and the ring so the run starts from its
// seed.
TEST(StripRenderer, RunningLightFollowsTheSeededRing) {
    Rig rig(15);
    rig.fx = Rig::makeFx(6, 4, 0, 1, 0, {0, 0, 255});
    clearReactiveState(rig.st);
    auto ctx = rig.ctx();
    renderStrip(LightingKind::MousePad, 6, ctx); // fills LED 0, the ring turns up
    // The filled LED shows the decay of a full level after the frame's own step.
    EXPECT_EQ(rig.led.get(0), lit({0, 0, 255}, 255 * Decay(255, 6) >> 8));
    renderStrip(LightingKind::MousePad, 6, ctx); // no fill on the second frame
    renderStrip(LightingKind::MousePad, 6, ctx); // LED 1 fills now
    // LED 1 now holds what LED 0 held after the first frame, while LED 0 has decayed further.
    EXPECT_EQ(rig.st.level[1], Decay(255, 6));
    EXPECT_LT(rig.st.level[0], rig.st.level[1]);
}

// Mode 7 on the 13-LED headset with direction 0 and every level preset to 200.
TEST(StripRenderer, RunningPairsSkipLedsTheHeadsetLacks) {
    Rig rig(13);
    rig.fx = Rig::makeFx(7, 4, 0, 0, 0, {255, 255, 255});
    clearReactiveState(rig.st);
    rig.st.level.fill(200);
    auto ctx = rig.ctx();
    renderStrip(LightingKind::Headset, 7, ctx);
    EXPECT_EQ(rig.led.get(0).brightness, 0); // LED 0 is not painted
    // The ring's entry 0 filled pair 0 (LED 1); LED 2 has no partner 13 on the headset.
    EXPECT_EQ(rig.led.get(1), lit({255, 255, 255}, 255 * Decay(255, 7) >> 8));
    // Every LED from 2 on keeps only its preset level, one decay step down.
    for (int i = 2; i < 13; ++i)
        EXPECT_EQ(rig.led.get(i), lit({255, 255, 255}, 255 * Decay(200, 7) >> 8)) << i;
}

// One hold case for the running pairs.
struct HoldCase {
    LightingKind kind;
    int leds;
    int fx;
    int litIndex; // the Level entry that is lit before the frame, -1 for none
    bool kept;
};

// Direction 1 or 0 selects which end LED matters; a lit LED that is not the end LED (index 6) must
// not hold the colour, and with nothing lit the pairs take the wheel.
TEST(StripRenderer, RunningPairsHoldTheirColourWhileTheEndLedIsLit) {
    // The end LED is LED 0 when Fx is set and the strip's last LED otherwise; the pairs' own
    // levels (0-6) count only where they are that LED.
    const HoldCase cases[] = {
        {LightingKind::MousePad, 15, 0, 14, true},  {LightingKind::MousePad, 15, 0, 6, false},
        {LightingKind::MousePad, 15, 1, 0, true},   {LightingKind::MousePad, 15, 1, 6, false},
        {LightingKind::MousePad, 15, 0, -1, false}, {LightingKind::Headset, 13, 0, 12, true},
        {LightingKind::Headset, 13, 0, 6, false},
    };
    for (const HoldCase& hc : cases) {
        Rig rig(hc.leds);
        rig.fx = Rig::makeFx(7, 4, 0, hc.fx, 1, {});
        clearReactiveState(rig.st);
        rig.st.ring.fill(0); // nothing fills: only the preset level counts
        if (hc.litIndex >= 0) rig.st.level[hc.litIndex] = 50;
        // Every LED starts at 9, 9, 9, so a held pair shows that colour unchanged.
        for (int i = 0; i < hc.leds; ++i) rig.led.set(i, {9, 9, 9, 9});
        auto ctx = rig.ctx();
        renderStrip(hc.kind, 7, ctx);
        // The wheel counter for the pairs starts at 1 with Fx set and 191 without and moves 12 per
        // pair modulo 192: without Fx the pairs read 11, 23, 35 and so on, with it 13, 25, 37.
        int counter = hc.fx ? 1 : 191;
        for (int k = 0; k < 7; ++k) {
            counter = (counter + 12) % 192;
            const Rgb expected = hc.kept ? Rgb{9, 9, 9} : kColourWheel[counter];
            // Pair k is painted on LED k + 1; LED 0 is never checked here.
            const LedColour got = rig.led.get(k + 1);
            EXPECT_EQ((Rgb{got.r, got.g, got.b}), expected)
                << int(hc.kind) << " fx " << hc.fx << " lit " << hc.litIndex << " pair " << k;
        }
    }
}

} // namespace
} // namespace zv::lighting
