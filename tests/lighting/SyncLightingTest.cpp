// Common effect types across kinds and the synchronised animation.
#include "devices/lighting/SyncLighting.h"
#include "devices/lighting/RendererTables.h"

#include <gtest/gtest.h>

using namespace zv::lighting;

TEST(CommonTypes, MapEveryKindBothWays) {
    struct Row {
        int type, keyboard, mouse, pad, headset;
    } rows[] = {{0, 5, 2, 2, 2}, {1, 6, 3, 3, 3}, {2, 23, 4, 4, 4}, {3, 4, 1, 1, 1}, {4, 28, 9, 8, 8}};
    for (const Row& r : rows) {
        const std::pair<int, int> kinds[] = {{kKindKeyboard, r.keyboard},
                                             {kKindMouse, r.mouse},
                                             {kKindMousePad, r.pad},
                                             {kKindHeadset, r.headset}};
        for (auto [kind, mode] : kinds) {
            EXPECT_EQ(CommonTypeOf(kind, mode), r.type) << kind << "/" << mode;
            EXPECT_EQ(ModeForCommonType(kind, r.type), mode) << kind;
        }
    }
    // Modes without a common type, an unknown kind and type.
    EXPECT_EQ(CommonTypeOf(kKindKeyboard, 7), -1);
    EXPECT_EQ(CommonTypeOf(kKindMouse, 6), -1);
    EXPECT_EQ(CommonTypeOf(kKindMousePad, 9), -1);
    EXPECT_EQ(CommonTypeOf(5, 2), -1);
    EXPECT_EQ(ModeForCommonType(kKindMouse, 5), -1);
    EXPECT_EQ(ModeForCommonType(kKindMouse, -1), -1);
}

TEST(SyncAnimator, StepsOnlyWhenTheSpeedsTickCountIsReached) {
    struct Case {
        int speed, ticks;
    } cases[] = {{0, 28}, {2, 18}, {4, 7}};
    for (const Case& c : cases) {
        SyncAnimator a(0);
        SyncEffect fx{1, 4, static_cast<std::uint8_t>(c.speed), 0, 0, 10, 20, 30};
        SyncColour out;
        std::uint32_t now = 0;
        int calls = 0;
        do {
            now += 2; // more than 1 ms: one tick per call
            ++calls;
        } while (!a.Advance(fx, now, out) && calls < 100);
        EXPECT_EQ(calls, c.ticks) << "speed " << c.speed;
        EXPECT_EQ(out, (SyncColour{10, 20, 30, 255}));
        // A clock that moves by 1 ms or not at all counts nothing.
        EXPECT_FALSE(a.Advance(fx, now + 1, out));
        // A caller that sleeps until the step is due gets it in one call.
        const int sleep = a.MsUntilStep(fx, now + 1);
        EXPECT_EQ(sleep, c.ticks * 2 - 1);
        EXPECT_FALSE(a.Advance(fx, now + 1 + static_cast<std::uint32_t>(sleep) - 1, out));
        EXPECT_TRUE(a.Advance(fx, now + 1 + static_cast<std::uint32_t>(sleep), out));
    }
}

TEST(SyncAnimator, TypesGiveTheirColour) {
    SyncAnimator a;
    // static: level 2 is 135
    EXPECT_EQ(a.Step({1, 2, 0, 0, 0, 1, 2, 3}, 0), (SyncColour{1, 2, 3, 135}));
    // off and an unknown type: dark
    EXPECT_EQ(a.Step({4, 4, 0, 0, 0, 1, 2, 3}, 0), SyncColour{});
    EXPECT_EQ(a.Step({7, 4, 0, 0, 0, 1, 2, 3}, 0), SyncColour{});
    // colour cycle: one wheel place per step, whatever the direction
    const SyncColour c1 = a.Step({3, 4, 0, 1, 0, 0, 0, 0}, 0);
    const SyncColour c2 = a.Step({3, 4, 0, 0, 0, 0, 0, 0}, 0);
    EXPECT_EQ(a.cyclePosition(), 2);
    EXPECT_EQ(c1, (SyncColour{kColourWheel[1].r, kColourWheel[1].g, kColourWheel[1].b, 255}));
    EXPECT_EQ(c2, (SyncColour{kColourWheel[2].r, kColourWheel[2].g, kColourWheel[2].b, 255}));
    // breathing backward from 0 wraps to 127
    SyncAnimator b;
    const SyncColour br = b.Step({0, 4, 0, 0, 0, 9, 9, 9}, 0);
    EXPECT_EQ(b.breathPosition(), 127);
    EXPECT_EQ(br.brightness, 255 * kBreathCurve[127] / 256);
    EXPECT_EQ(br.r, 9);
}

TEST(SyncAnimator, MulticolourBreathingChangesColourTwicePerCycle) {
    SyncAnimator a;
    const SyncEffect fx{0, 4, 0, 1, 1, 0, 0, 0};
    int changes = 0;
    std::uint8_t last = a.breathColourIndex();
    for (int i = 0; i < 128; ++i) {
        a.Step(fx, 0);
        if (a.breathColourIndex() != last) ++changes, last = a.breathColourIndex();
    }
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(a.breathColourIndex(), 32);
    // 192 is never reached: twelve changes bring it back to 0
    for (int i = 0; i < 128 * 5; ++i) a.Step(fx, 0);
    EXPECT_EQ(a.breathColourIndex(), 0);
}

TEST(SyncAnimator, BlinkTogglesAfterItsPeriod) {
    SyncAnimator a;
    const SyncEffect fx{2, 4, 4, 0, 0, 50, 60, 70};
    const std::uint32_t period = kBlinkPeriods[4] * 200u;
    EXPECT_EQ(a.Step(fx, period), (SyncColour{50, 60, 70, 255})); // first toggle: on
    EXPECT_EQ(a.Step(fx, period + period - 1), (SyncColour{50, 60, 70, 255}));
    EXPECT_EQ(a.Step(fx, period * 2), SyncColour{});
    // multicolour takes the hue position, 14 places per toggle
    const SyncColour m = a.Step({2, 4, 4, 0, 1, 0, 0, 0}, period * 3);
    EXPECT_EQ(m, (SyncColour{kColourWheel[42].r, kColourWheel[42].g, kColourWheel[42].b, 255}));
}
