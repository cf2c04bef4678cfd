/*
 * Drives LightingPreviewEngine against a FakeOwner that holds the settings (store, storeMusic),
 * the LED frame (ledLightState) and the open and sync flags, which the engine reads on each pass
 * before writing the frame. Most tests step the engine by hand with RunIteration on a
 * SteppingClock and a seeded XorShiftRandom, so frames follow only from the inputs: OnKey,
 * OnMouseClick, SetSpectrum, SetHostColour, SetZoneList, SetUserEffect, ApplyProfile and
 * EnterMode. Others run it on its own thread with Start and Stop and feed inputs from the test
 * thread. The last part runs two engines on one script, one passing every millisecond and one only
 * when Advance asks or Wake is called, and requires identical frames every millisecond.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "LightingTestRig.h"
#include "devices/lighting/LightingPreviewEngine.h"

namespace zv::lighting {
namespace {

using test::FakeOwner;
using test::lit;
using test::Rig;
using test::SteppingClock;

// Members are built in declaration order, and the engine takes the owner, the clock and the random
// source, so it must stay declared after all three.
struct EngineRig {
    EngineRig(LightingKind kind, int leds, std::uint32_t seed = 777)
        : owner(kind, leds), random(seed), engine(owner, &clock, &random) {}
    // The settings take effect at the engine's next pass, which reads them from the owner.
    void settings(int mode, int light, int speed, int dir, int multi, Rgb c) {
        owner.settings.store(Rig::makeFx(mode, light, speed, dir, multi, c));
    }
    // One loop pass, the clock having moved on by `ms`.
    LightingPreviewEngine::Pass pass(std::uint32_t ms = 2) {
        // The clock moves before the pass, so pass(0) runs again at the same time and pass(2) runs
        // two milliseconds later.
        clock.now += ms;
        return engine.RunIteration();
    }
    LedColour led(int i) { return owner.ledLightState().get(i); }

    FakeOwner owner;
    SteppingClock clock;
    XorShiftRandom random;
    LightingPreviewEngine engine;
};

// One tick case: the renders expected after a number of passes in a mode at a speed.
struct TickCase {
    LightingKind kind;
    int mode;
    int speed;
    int passes;
    int renders;
};

// On the keyboard, speed 0 gives 10 renders in 50 passes of 2 ms, one per five passes, while speed
// 4 renders on every pass; mode 16 is checked through its ripple rows instead of the counter.
TEST(LightingPreviewEngine, RendererRunsWhenTheIntervalHasPassed) {
    // Colour cycle (keyboard mode 4, strip mode 1) steps Counter once per render. The keyboard
    // and the mouse count a tick per pass when the clock moved 2 ms; pad and headset sleep 1 ms
    // and count every pass.
    const TickCase cases[] = {
        {LightingKind::Keyboard, 4, 0, 50, 10},  {LightingKind::Keyboard, 4, 4, 50, 50},
        {LightingKind::Keyboard, 16, 4, 30, 10}, {LightingKind::Mouse, 1, 4, 70, 10},
        {LightingKind::MousePad, 1, 0, 56, 2},   {LightingKind::Headset, 1, 4, 70, 10},
    };
    for (const TickCase& c : cases) {
        // 170 LEDs for the keyboard, 15 for every other kind.
        EngineRig rig(c.kind, c.kind == LightingKind::Keyboard ? 170 : 15);
        rig.settings(c.mode, 4, c.speed, 1, 0, {});
        for (int i = 0; i < c.passes; ++i)
            rig.pass(c.kind == LightingKind::Keyboard || c.kind == LightingKind::Mouse ? 2 : 0);
        if (c.mode == 16)
            EXPECT_EQ(rig.engine.state().rippleRows[0][0] + 0, 0); // edge ripple ran without a seed
        else
            EXPECT_EQ(rig.engine.state().counter, c.renders) << int(c.kind) << " speed " << c.speed;
    }
    // A pass 1 ms after the last tick counts nothing.
    EngineRig rig(LightingKind::Keyboard, 170);
    rig.settings(4, 4, 4, 1, 0, {});
    // This pass ticks and renders once; the next two move the clock only 1 ms and then 0 ms, so no
    // second render is counted.
    rig.pass(2);
    rig.pass(1);
    rig.pass(0);
    EXPECT_EQ(rig.engine.state().counter, 1);
}

TEST(LightingPreviewEngine, MusicRunsEverySecondTickAndHostColourEveryPass) {
    EngineRig music(LightingKind::Keyboard, 170);
    // Music mode 29 at the fastest speed: 20 passes of 2 ms give 10 renders, one every second
    // tick.
    music.settings(29, 4, 4, 1, 0, {});
    for (int i = 0; i < 20; ++i) music.pass(2);
    EXPECT_EQ(music.engine.state().counter, 10);

    EngineRig host(LightingKind::Keyboard, 170);
    host.settings(30, 2, 3, 1, 0, {});
    // Out-of-range components are clamped, 300 to 255 and -4 to 0, and light 2 gives brightness
    // 135.
    host.engine.SetHostColour(10, 300, -4);
    host.pass(0);
    EXPECT_EQ(host.led(0), lit({10, 255, 0}, 135));
}

TEST(LightingPreviewEngine, ClosedChannelAndSynchronisedLightingLeaveTheFrameAlone) {
    EngineRig rig(LightingKind::Keyboard, 170);
    rig.settings(17, 4, 4, 1, 0, {});
    // A closed channel makes the pass Idle without painting.
    rig.owner.open = false;
    EXPECT_EQ(rig.pass(), LightingPreviewEngine::Pass::Idle);
    rig.owner.open = true;
    rig.owner.sync = true;
    // Synchronised lighting pauses the pass and leaves the default frame in place.
    EXPECT_EQ(rig.pass(), LightingPreviewEngine::Pass::Paused);
    EXPECT_EQ(rig.led(0), LedColour{});
    rig.owner.sync = false;
    EXPECT_EQ(rig.pass(), LightingPreviewEngine::Pass::Ran);
    // Once both flags clear, mode 17 paints the wheel's entry 25 at full light.
    EXPECT_EQ(rig.led(0), lit(kColourWheel[25], 255));
}

TEST(LightingPreviewEngine, KeyEventsActOnlyInModesWithAKeyHook) {
    // Modes 7, 8, 9 and 25 react to keys; the others must give the same frames and levels with or
    // without a key press.
    for (int mode : {1, 11, 17, 29, 0, 7, 8, 9, 25}) {
        EngineRig quiet(LightingKind::Keyboard, 170);
        EngineRig pressed(LightingKind::Keyboard, 170);
        // Both engines get the same settings, mode entry and first pass, so any difference comes
        // from the key events alone.
        for (EngineRig* r : {&quiet, &pressed}) {
            r->settings(mode, 4, 4, 1, 1, {5, 6, 7});
            r->engine.EnterMode(mode);
            r->pass();
        }
        pressed.engine.OnKey(70, 1);
        // Position 171 is past the 170 keyboard positions and must change nothing even in the
        // hooked modes.
        pressed.engine.OnKey(171, 1); // outside the keyboard: dropped
        for (int i = 0; i < 3; ++i) {
            quiet.pass();
            pressed.pass();
        }
        bool same = true;
        // The comparison covers every key position's LED and level, not just the pressed one.
        for (int k = 0; k < kKeyPositions; ++k)
            same = same && quiet.led(k) == pressed.led(k) &&
                   quiet.engine.state().level[k] == pressed.engine.state().level[k];
        const bool hooked = mode == 7 || mode == 8 || mode == 9 || mode == 25;
        EXPECT_EQ(same, !hooked) << "mode " << mode;
    }
}

TEST(LightingPreviewEngine, SameSourcesGiveTheSameFrames) {
    // Same seed, same settings: mode 10's random picks must come out identical over 200 passes.
    EngineRig a(LightingKind::Keyboard, 170, 99);
    EngineRig b(LightingKind::Keyboard, 170, 99);
    for (EngineRig* r : {&a, &b}) {
        r->settings(10, 4, 4, 1, 1, {});
        r->engine.EnterMode(10);
    }
    for (int i = 0; i < 200; ++i) {
        a.pass();
        b.pass();
        for (int k = 0; k < kKeyPositions; ++k) ASSERT_EQ(a.led(k), b.led(k)) << i << " " << k;
    }
}

TEST(LightingPreviewEngine, MouseClickStartsTheReactiveFadeInModeSixOnly) {
    EngineRig rig(LightingKind::Mouse, 15);
    // Mouse mode 5 ignores clicks, so the reactive key state stays 0.
    rig.settings(5, 4, 4, 1, 0, {10, 20, 30});
    rig.pass();
    rig.engine.OnMouseClick(); // ripple mode: ignored
    rig.pass();
    EXPECT_EQ(rig.engine.state().keyState[3], 0);

    rig.settings(6, 4, 4, 1, 0, {10, 20, 30});
    // Eight passes in mode 6 let the engine pick up the new mode and render before the click; LED
    // 3 is still dark.
    for (int i = 0; i < 8; ++i) // interval 7 at speed 4
        rig.pass();
    EXPECT_EQ(rig.led(3).brightness, 0);
    rig.engine.OnMouseClick();
    // After the click each frame, seven passes apart at speed 4, lowers the level by 15, and all
    // 15 LEDs share it.
    const int expected[] = {255, 240, 225, 210};
    for (int frame = 0; frame < 4; ++frame) {
        for (int i = 0; i < 7; ++i) rig.pass();
        for (int led = 0; led < 15; ++led)
            ASSERT_EQ(rig.led(led), lit({10, 20, 30}, 255 * expected[frame] >> 8)) << frame << " " << led;
    }
}

// Builds one user-effect step with brightness and speed fixed at 4; time is the step's length in
// milliseconds.
LightEffectStep step(int kind, int time, Rgb c = {0, 0, 255}, int multi = 0) {
    LightEffectStep s;
    s.mode = static_cast<std::uint8_t>(kind);
    s.brightness = 4;
    s.speed = 4;
    s.multiColor = static_cast<std::uint8_t>(multi);
    s.red = c.r;
    s.green = c.g;
    s.blue = c.b;
    s.time = time;
    return s;
}

TEST(UserEffectPlayback, EmptyEffectShowsOffAndHoldingStepKeepsTheFrame) {
    EngineRig rig(LightingKind::Keyboard, 170);
    // Mode 19 plays the user effect; with none set, the frame is turned off.
    rig.settings(19, 4, 4, 1, 0, {});
    for (int k = 0; k < 170; ++k) rig.owner.ledLightState().set(k, {9, 9, 9, 9});
    rig.pass();
    EXPECT_EQ(rig.led(100), LedColour{}); // no steps: off

    for (int k = 0; k < 170; ++k) rig.owner.ledLightState().set(k, {1, 2, 3, 4});
    // Step kind 3 repaints nothing: after 1500 ms of a 5000 ms step the LEDs keep the preset frame
    // and playback is still on step 0.
    rig.engine.SetUserEffect({step(3, 5000)});
    for (int i = 0; i < 500; ++i) rig.pass(3);
    EXPECT_EQ(rig.led(100), (LedColour{1, 2, 3, 4}));
    EXPECT_EQ(rig.engine.playbackStep(), 0);
}

TEST(UserEffectPlayback, StepGivesWayAfterItsTime) {
    EngineRig rig(LightingKind::Keyboard, 170);
    rig.settings(0, 4, 4, 1, 0, {});
    rig.engine.SetUserEffect({step(1, 1000, {255, 0, 0}), step(1, 1000, {0, 255, 0})});
    rig.pass(0);                                // the step begins now
    // A hundred passes of 10 ms end exactly at the step's 1000 ms, which does not yet end the
    // step.
    for (int i = 0; i < 100; ++i) rig.pass(10); // exactly 1000 ms later: not more than its time
    EXPECT_EQ(rig.engine.playbackStep(), 0);
    EXPECT_EQ(rig.led(5), lit({255, 0, 0}, 255));
    // One millisecond more moves playback to the second step.
    rig.pass(1);
    EXPECT_EQ(rig.engine.playbackStep(), 1);
    for (int i = 0; i < 10; ++i) rig.pass(1);
    EXPECT_EQ(rig.led(5), lit({0, 255, 0}, 255));
    // 1010 ms more outlast the second step too, so playback wraps to step 0.
    for (int i = 0; i < 101; ++i) rig.pass(10);
    EXPECT_EQ(rig.engine.playbackStep(), 0); // wraps to the first step
}

TEST(UserEffectPlayback, KindsPaintTheirRule) {
    // Breathing paints at the curve, colour cycle the wheel, wave spreads along the LEDs, blink
    // follows the device's speed.
    EngineRig rig(LightingKind::MousePad, 15);
    // Kind 5 steps the wheel once per pass: three passes give entry 3.
    rig.settings(5, 4, 4, 1, 0, {});
    rig.engine.SetUserEffect({step(5, 100000)});
    for (int i = 0; i < 3; ++i) rig.pass();
    EXPECT_EQ(rig.led(0), lit(kColourWheel[3], 255));

    EngineRig wave(LightingKind::MousePad, 15);
    wave.settings(5, 4, 4, 1, 0, {});
    // Kind 4 in multi-colour spreads the wheel 12 entries per LED, entry 2 at LED 0 and 14 at LED
    // 1 after seven passes.
    wave.engine.SetUserEffect({step(4, 100000, {}, 1)});
    for (int i = 0; i < 7; ++i) wave.pass();
    EXPECT_EQ(wave.led(0), lit(kColourWheel[2], 255));
    EXPECT_EQ(wave.led(1), lit(kColourWheel[14], 255));

    EngineRig odd(LightingKind::MousePad, 15);
    odd.settings(5, 4, 4, 1, 0, {});
    LightEffectStep bad = step(0, 100000);
    bad.speed = 200; // out of range from a file: treated as the fastest
    // Brightness 9 is above the scale used here, yet the LED is lit at full 255 scaled by the
    // breathing curve.
    bad.brightness = 9;
    odd.engine.SetUserEffect({bad});
    for (int i = 0; i < 70; ++i) odd.pass();
    EXPECT_EQ(odd.led(0), lit({0, 0, 255}, 255 * kBreathCurve[10] >> 8));
}

// Builds one zone entry with light and speed 4, direction and multi-colour off; present decides
// whether it overrides the renderer.
LightEffect zone(int mode, int present, Rgb c = {0, 0, 255}) {
    LightEffect e = Rig::makeFx(mode, 4, 4, 0, 0, c);
    e.present = static_cast<std::uint8_t>(present);
    return e;
}

TEST(ZoneOverlay, PresentEntriesOverwriteTheRenderer) {
    EngineRig rig(LightingKind::Keyboard, 170);
    rig.settings(17, 4, 4, 1, 0, {});
    // Entry i applies to LED i; only five entries are given, so LED 5 and beyond stay with the
    // renderer.
    rig.engine.SetZoneList({zone(4, 1), zone(4, 0), zone(1, 1, {7, 8, 9}), zone(3, 1), zone(9, 1)});
    for (int i = 0; i < 10; ++i) rig.pass();
    const LedColour renderer = lit(kColourWheel[25], 255);
    EXPECT_EQ(rig.led(0), LedColour{});               // mode 4 stays dark
    EXPECT_EQ(rig.led(1), renderer);                  // no present flag: the renderer's colour
    EXPECT_EQ(rig.led(2), lit({7, 8, 9}, 255));       // static
    EXPECT_EQ(rig.led(3), lit(kColourWheel[1], 255)); // colour cycle: 10 passes, limit 7
    EXPECT_EQ(rig.led(4), renderer);                  // unknown mode
    EXPECT_EQ(rig.led(5), renderer);                  // beyond the list

    // Empty zones and steps clear the overlay, so LED 0 returns to the renderer's colour.
    rig.engine.ApplyProfile({}, {});
    rig.pass();
    EXPECT_EQ(rig.led(0), renderer);
}

TEST(ZoneOverlay, BlinkAndBreathingEntries) {
    EngineRig rig(LightingKind::Keyboard, 170);
    // Mode 28 leaves the keyboard dark, so the zone entries are the only colour on it.
    rig.settings(28, 4, 4, 1, 0, {});
    LightEffect blink = zone(2, 1, {1, 1, 1});
    blink.speed = 4;
    rig.engine.SetZoneList({blink, zone(0, 1, {2, 2, 2})});
    // The clock is set directly and passes of 0 ms run at exactly that time, so the blink's 1400
    // ms edge can be hit.
    rig.clock.now = 1000; // below the blink interval of 1400 ms: still off
    rig.pass(0);
    EXPECT_EQ(rig.led(0), LedColour{});
    EXPECT_EQ(rig.led(1), lit({2, 2, 2}, 255 * kBreathCurve[8] >> 8)); // phase + speed + 4
    rig.clock.now = 1399;
    rig.pass(0);
    EXPECT_EQ(rig.led(0), LedColour{});
    rig.clock.now = 1400;
    rig.pass(0);
    EXPECT_EQ(rig.led(0), lit({1, 1, 1}, 255));
}

TEST(LightingPreviewEngine, ThreadRunsAndStopsByJoining) {
    // No clock or random source is passed, so the engine runs on its own defaults.
    FakeOwner owner(LightingKind::Keyboard, 170);
    owner.settings.store(Rig::makeFx(17, 4, 4, 1, 0, {}));
    LightingPreviewEngine engine(owner);
    engine.Start();
    engine.Start(); // a restart stops the running thread first
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Polls for up to 20 seconds until the thread has painted LED 0.
    while (owner.ledLightState().get(0).brightness == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(owner.ledLightState().get(0), lit(kColourWheel[25], 255));
    engine.OnKey(70, 1);
    // A null spectrum with zero bands must be accepted while the thread runs.
    engine.SetSpectrum(nullptr, 0, 0);
    engine.Stop();
    EXPECT_FALSE(engine.IsRunning());

    owner.open = false; // idles 100 ms at a time, and still stops at once
    engine.Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto t0 = std::chrono::steady_clock::now();
    engine.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

TEST(LightingPreviewEngine, InputsFromOtherThreadsWhileRunning) {
    // Key events, music input, profile applies and mode changes arrive while the thread renders
    // (run under the thread sanitizer to see the hand-over).
    FakeOwner owner(LightingKind::Keyboard, 170);
    // Owner settings start at their defaults; each round below replaces them.
    LightingPreviewEngine engine(owner);
    engine.Start();
    std::int32_t bands[25];
    // Mixes key-reactive, music, user-effect and host-colour modes so each input path is live at
    // some point.
    const int modes[] = {25, 29, 19, 8, 7, 14, 20, 30};
    for (int round = 0; round < 400; ++round) {
        const int mode = modes[round % 8];
        owner.settings.store(Rig::makeFx(mode, 4, 4, round & 1, 1, {1, 2, 3}));
        AudioLightEffect audio;
        audio.audioMode = static_cast<std::uint8_t>(round % 7);
        owner.settings.storeMusic(audio);
        if (round % 50 == 0) {
            engine.EnterMode(mode);
            // Every 50th round changes mode and applies a new profile while the thread is
            // rendering.
            engine.ApplyProfile({zone(round % 5, 1), zone(1, 0)}, {step(round % 6, 5), step(2, 3)});
        }
        for (auto& b : bands) b = round * 10;
        engine.SetSpectrum(bands, 25, 100);
        engine.SetHostColour(round, 2, 3);
        // Key events alternate between event 1 and 2 over every keyboard position.
        engine.OnKey(round % 170, 1 + (round & 1));
        // Toggles synchronised lighting now and then so the paused path runs too.
        if (round % 97 == 0) owner.sync = !owner.sync;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    engine.Stop();
    EXPECT_FALSE(engine.IsRunning());
}

TEST(LightingPreviewEngine, SettingsFromDocumentsOutsideTheirRanges) {
    // Mode, level, speed and the zone and step bytes come from files: any byte value must render
    // something defined (run under the address and undefined-behaviour sanitizers).
    const std::pair<LightingKind, int> kinds[] = {{LightingKind::Keyboard, 170},
                                                  {LightingKind::Mouse, 15},
                                                  {LightingKind::MousePad, 15},
                                                  {LightingKind::Headset, 13}};
    // A fixed seed makes every run feed the same bytes.
    XorShiftRandom bytes(2024);
    const auto byte = [&] { return static_cast<std::uint8_t>(bytes.next()); };
    for (auto [kind, leds] : kinds) {
        EngineRig rig(kind, leds);
        for (int round = 0; round < 300; ++round) {
            LightEffect fx;
            // The first 40 rounds walk the mode numbers 0 to 39 in order before random bytes take
            // over.
            fx.selectItem = round < 40 ? static_cast<std::uint8_t>(round) : byte();
            fx.light = byte();
            fx.speed = byte();
            fx.fx = byte();
            fx.multiColor = byte();
            rig.owner.settings.store(fx);
            AudioLightEffect audio;
            audio.audioMode = byte();
            rig.owner.settings.storeMusic(audio);
            if (round % 25 == 0) {
                // Up to 255 zone entries, more than the LEDs of any kind.
                std::vector<LightEffect> zones(static_cast<std::size_t>(byte()));
                for (LightEffect& z : zones) {
                    z.selectItem = byte() % 8;
                    z.light = byte();
                    z.speed = byte();
                    z.present = byte() & 1;
                }
                std::vector<LightEffectStep> steps(byte() % 4);
                for (LightEffectStep& st : steps) {
                    st.mode = byte() % 8;
                    st.brightness = byte();
                    st.speed = byte();
                    st.direction = byte();
                    st.multiColor = byte();
                    // The cast to a signed 32-bit value can be negative, and % keeps the sign, so
                    // step times from -49 to 49 are fed.
                    st.time = static_cast<std::int32_t>(bytes.next()) % 50;
                }
                rig.engine.ApplyProfile(zones, steps);
                rig.engine.EnterMode(fx.selectItem);
            }
            rig.engine.OnKey(byte() % 170, 1 + (byte() & 1));
            for (int i = 0; i < 10; ++i) rig.pass(2);
        }
        // After all of it the engine still runs a normal pass.
        EXPECT_EQ(rig.pass(), LightingPreviewEngine::Pass::Ran);
    }
}

TEST(LightingPreviewEngine, BeatRippleStartsFromTheSpectrum) {
    EngineRig rig(LightingKind::Keyboard, 170);
    rig.settings(29, 4, 4, 1, 0, {});
    AudioLightEffect audio;
    // Audio mode 2 is the beat ripple, consuming the spectrum itself.
    audio.audioMode = 2;
    rig.owner.settings.storeMusic(audio);
    rig.engine.EnterMode(29);
    rig.pass(0);
    std::int32_t loud[25];
    for (auto& v : loud) v = 2000; // A = 25 per call: the third call reaches 71
    rig.engine.SetSpectrum(loud, 25, 9999);
    rig.engine.SetSpectrum(loud, 25, 9999);
    // Two calls are not yet loud enough, so position 51 stays dark.
    rig.pass(0);
    EXPECT_EQ(rig.engine.state().level[51], 0);
    rig.engine.SetSpectrum(loud, 25, 9999);
    rig.pass(0); // the ripple is planted
    rig.pass(2);
    rig.pass(2); // music frame: spread lights position 51
    EXPECT_EQ(rig.engine.state().level[51], Decay(255, 29));
    // Every band is zero after the style has used them.
    for (const auto& band : rig.engine.state().spectrum)
        EXPECT_EQ(band.load(), 0); // this style consumes the values itself
}

TEST(LightingPreviewEngine, BandsBelowSilenceDoNotHoldBackTheBeat) {
    EngineRig rig(LightingKind::Keyboard, 170);
    rig.settings(29, 4, 4, 1, 0, {});
    AudioLightEffect audio;
    audio.audioMode = 2;
    rig.owner.settings.storeMusic(audio);
    rig.engine.EnterMode(29);
    rig.pass(0);
    std::int32_t below[25];
    std::int32_t loud[25];
    for (int i = 0; i < 25; ++i) {
        below[i] = -2000000000;
        loud[i] = 2000;
    }
    // A thousand calls far below silence must not leave a deficit that later loud bands have to
    // make up.
    for (int i = 0; i < 1000; ++i) rig.engine.SetSpectrum(below, 25, 0);
    for (int i = 0; i < 3; ++i)
        rig.engine.SetSpectrum(loud, 25, 0); // 3 x 25 reaches 71 as from a fresh start
    rig.pass(0);
    rig.pass(2);
    rig.pass(2);
    EXPECT_EQ(rig.engine.state().level[51], Decay(255, 29));
}

// ---- the thread's own stepping against the 1 ms loop ----

// One change in a script, applied to both engines at the same moment (ms after the start).
struct Change {
    // Milliseconds after the start of the run.
    std::uint32_t at;
    std::function<void(EngineRig&)> apply;
};

// One stepping scenario: its name, kind, setup, scripted changes, wake-up limit and starting
// clock.
struct SteppingCase {
    const char* name;
    LightingKind kind;
    std::function<void(EngineRig&)> setup;
    std::vector<Change> changes;
    int maxWakeUps;              // Advance calls the sleeping engine may ask for in 3 s
    std::uint32_t start = 50000; // the clock at the start
};

// Runs the loop engine one pass per loop turn (every ms; every 2 ms on the pad and the headset, whose
// pass sleeps 1 ms) and the sleeping engine only when it asks to be called or was woken, and compares
// their frames every millisecond. Returns the sleeper's number of wake-ups.
int runBothSteppings(const SteppingCase& c) {
    const int leds = c.kind == LightingKind::Keyboard ? 170 : 15;
    // Both engines get seed 4242, so random picks agree between them.
    EngineRig loop(c.kind, leds, 4242), sleeper(c.kind, leds, 4242);
    for (EngineRig* r : {&loop, &sleeper}) {
        r->clock.now = c.start;
        // Setup runs with the clock already at the start value.
        c.setup(*r);
    }
    const bool strip = c.kind == LightingKind::MousePad || c.kind == LightingKind::Headset;
    const std::uint32_t t0 = loop.clock.now;
    // due is when the sleeper asked to be called next; asleep means its last Advance returned
    // kNoWakeUp, so only a change can wake it.
    std::uint32_t due = t0;
    bool asleep = false;
    int wakeUps = 0;
    for (std::uint32_t ms = 0; ms < 3000; ++ms) {
        const std::uint32_t t = t0 + ms;
        bool changed = false;
        for (const Change& ch : c.changes)
            if (ch.at == ms) {
                ch.apply(loop);
                ch.apply(sleeper);
                sleeper.engine.Wake(); // the owner tells the engine, as its README asks
                changed = true;
            }
        // The strip loop engine runs on even milliseconds only, because its pass takes a
        // millisecond of its own.
        if (ms % (strip ? 2 : 1) == 0) {
            // One millisecond behind t, so the strip pass's own sleep brings it to t.
            loop.clock.now = strip ? t - 1 : t;
            loop.engine.RunIteration();
        }
        sleeper.clock.now = t;
        // The sleeper runs when a change woke it or its due time came; while asleep, only changes
        // call it.
        if (changed || (!asleep && t == due)) {
            const std::uint32_t wait = sleeper.engine.Advance();
            ++wakeUps;
            asleep = wait == LightingPreviewEngine::kNoWakeUp;
            // A wait of 0 would ask to run again at the same moment, so any wait other than
            // kNoWakeUp must be positive.
            EXPECT_TRUE(asleep || wait > 0);
            // Unsigned addition wraps with the clock, which the wrapping cases rely on.
            due = t + wait;
        }
        // Frames are compared every millisecond, not only at wake-ups, so the sleeper's frame must
        // also be right between its calls.
        for (int k = 0; k < leds; ++k)
            if (!(loop.led(k) == sleeper.led(k))) {
                ADD_FAILURE() << c.name << ": frames differ at " << ms << " ms, LED " << k;
                // The first difference ends the run, so one fault reports once.
                return wakeUps;
            }
    }
    return wakeUps;
}

TEST(LightingPreviewEngine, SleepingStepsGiveTheFramesOfTheOneMillisecondLoop) {
    // Sets a mode with light 4 and a fixed colour, then enters it as the owner would.
    auto mode = [](int m, int speed, int multi, int dir = 1) {
        return [=](EngineRig& r) {
            r.settings(m, 4, speed, dir, multi, {200, 100, 50});
            r.engine.EnterMode(m);
        };
    };
    auto key = [](int position, int event) { return [=](EngineRig& r) { r.engine.OnKey(position, event); }; };
    std::vector<Change> spectrum;
    // A spectrum every 10 ms from 5 ms on, bands (at × 7 + b × 90) % 2400, the same for both
    // engines.
    for (std::uint32_t at = 5; at < 3000; at += 10)
        spectrum.push_back({at, [at](EngineRig& r) {
                                std::int32_t bands[25];
                                for (int b = 0; b < 25; ++b)
                                    bands[b] = static_cast<std::int32_t>((at * 7 + b * 90) % 2400);
                                r.engine.SetSpectrum(bands, 25, 100);
                            }});
    // The limits bound how often the sleeper may ask to run in 3 s: about one call per 6 ms for
    // the wave at speed 2, five for still frames that need one frame after each change.
    const std::vector<SteppingCase> cases = {
        {"keyboard wave, factory speed", LightingKind::Keyboard, mode(1, 2, 0), {}, 510},
        // a system up for weeks: the millisecond clock far along, and wrapping
        {"keyboard wave, clock past 2^31 ms", LightingKind::Keyboard, mode(1, 2, 0), {}, 510, 3000000000u},
        {"mouse wave, clock wrapping", LightingKind::Mouse, mode(0, 2, 1), {}, 90, 0xFFFFFA00u},
        {"pad user effect, clock wrapping",
         LightingKind::MousePad,
         [&](EngineRig& r) {
             mode(5, 0, 0)(r);
             r.engine.SetUserEffect({step(2, 700, {9, 8, 7}, 1), step(0, 600)});
         },
         {},
         400,
         0xFFFFFA00u},
        {"keyboard twinkle (random picks)", LightingKind::Keyboard, mode(10, 4, 1), {}, 1510},
        {"keyboard reactive keys",
         LightingKind::Keyboard,
         mode(7, 3, 1),
         {{100, key(40, 1)}, {400, key(40, 2)}, {401, key(41, 1)}, {1700, key(41, 2)}},
         765},
        {"keyboard music, beat ripple", LightingKind::Keyboard,
         [](EngineRig& r) {
             r.settings(29, 4, 4, 1, 1, {});
             AudioLightEffect a;
             a.audioMode = 2;
             r.owner.settings.storeMusic(a);
             r.engine.EnterMode(29);
         },
         spectrum, 1060},
        {"keyboard static, then another static, then ripple",
         LightingKind::Keyboard,
         mode(17, 4, 0, 2),
         {{1000, mode(6, 1, 1)}, {2000, mode(8, 4, 1)}, {2100, key(70, 1)}},
         510},
        {"keyboard off, host colour",
         LightingKind::Keyboard,
         mode(28, 4, 0),
         {{700, mode(30, 3, 0)}, {900, [](EngineRig& r) { r.engine.SetHostColour(10, 20, 30); }}},
         5},
        {"keyboard user effect",
         LightingKind::Keyboard,
         [&](EngineRig& r) {
             mode(19, 2, 0)(r);
             r.engine.ApplyProfile(
                 {}, {step(0, 300), step(2, 500, {1, 2, 3}, 1), step(4, 400), step(3, 200), step(5, 300)});
         },
         {{2600, mode(1, 4, 1)}},
         720},
        {"keyboard wave under still zones, then a breathing zone",
         LightingKind::Keyboard,
         [&](EngineRig& r) {
             mode(1, 4, 1)(r);
             r.engine.SetZoneList({zone(1, 1, {9, 9, 9}), zone(4, 1), zone(0, 0)});
         },
         {{1500,
           [](EngineRig& r) {
               r.engine.SetZoneList({zone(0, 1, {5, 6, 7}), zone(3, 1)});
           }}},
         2260},
        {"keyboard ripple, channel closed and synchronised lighting",
         LightingKind::Keyboard,
         mode(8, 4, 1),
         {{300, key(60, 1)},
          {500, [](EngineRig& r) { r.owner.open = false; }},
          {900, [](EngineRig& r) { r.owner.open = true; }},
          {1500, [](EngineRig& r) { r.owner.sync = true; }},
          {1800, [](EngineRig& r) { r.owner.sync = false; }}},
         1160},
        {"mouse wave", LightingKind::Mouse, mode(0, 2, 1), {}, 90},
        {"mouse reactive clicks",
         LightingKind::Mouse,
         mode(6, 4, 0),
         {{50, [](EngineRig& r) { r.engine.OnMouseClick(); }},
          {1200, [](EngineRig& r) { r.engine.OnMouseClick(); }}},
         225},
        {"mouse static, then off", LightingKind::Mouse, mode(3, 4, 0), {{1000, mode(9, 0, 0)}}, 5},
        {"pad breathing", LightingKind::MousePad, mode(2, 0, 1), {}, 60},
        {"pad user effect, blinking at the slowest device speed",
         LightingKind::MousePad,
         [&](EngineRig& r) {
             mode(5, 0, 0)(r);
             r.engine.SetUserEffect({step(2, 2500, {9, 8, 7}, 1), step(1, 90), step(2, 700), step(3, 50)});
         },
         {{2000,
           [&](EngineRig& r) {
               r.engine.SetUserEffect({step(5, 1000), step(0, 1000)});
           }}},
         520},
        {"pad off", LightingKind::MousePad, mode(8, 4, 0), {}, 3},
        {"headset blink, then running light",
         LightingKind::Headset,
         mode(4, 4, 1),
         {{1111, mode(6, 3, 1)}},
         160},
    };
    // Each case runs both engines and then checks the sleeper stayed within its wake-up limit.
    for (const SteppingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int wakeUps = runBothSteppings(c);
        EXPECT_LE(wakeUps, c.maxWakeUps);
    }
}

TEST(LightingPreviewEngine, SleepingThreadWakesForChangesAndStopsAtOnce) {
    FakeOwner owner(LightingKind::MousePad, 15);
    // The channel starts closed, so the thread has nothing to paint until it is opened and woken.
    owner.settings.store(Rig::makeFx(3, 4, 4, 1, 0, {1, 2, 3})); // static: nothing to do after one frame
    owner.open = false;
    LightingPreviewEngine engine(owner);
    engine.Start();
    // Polls LED 0 for up to 20 seconds and reports whether it reached the wanted colour.
    auto waitFor = [&](LedColour want) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(owner.ledLightState().get(0) == want) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return owner.ledLightState().get(0) == want;
    };
    owner.open = true;
    engine.Wake();
    EXPECT_TRUE(waitFor(lit({1, 2, 3}, 255)));
    owner.settings.store(Rig::makeFx(8, 4, 4, 1, 0, {1, 2, 3})); // off
    engine.Wake();
    EXPECT_TRUE(waitFor(LedColour{}));
    owner.settings.store(Rig::makeFx(3, 2, 4, 1, 0, {4, 5, 6}));
    engine.Wake();
    // Light 2 gives brightness 135, as in the host-colour test.
    EXPECT_TRUE(waitFor(lit({4, 5, 6}, 135)));
    const auto t0 = std::chrono::steady_clock::now();
    engine.Stop(); // the thread sleeps without a time limit: only the stop event ends its wait
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    EXPECT_FALSE(engine.IsRunning());
}

TEST(LightingPreviewEngine, SleepingStepsMatchTheLoopUnderRandomScripts) {
    // Random changes of every kind the owner and the notifications make, at random moments.
    XorShiftRandom pick(20261212);
    auto below = [&](std::uint32_t n) { return static_cast<int>(pick.next() % n); };
    const LightingKind kinds[] = {LightingKind::Keyboard, LightingKind::Mouse, LightingKind::MousePad,
                                  LightingKind::Headset};
    for (int script = 0; script < 60; ++script) {
        const LightingKind kind = kinds[script % 4];
        const bool keyboard = kind == LightingKind::Keyboard;
        auto anyMode = [&]() {
            // Keyboard modes 0 to 31, 0 to 10 on the other kinds.
            const int m = keyboard ? below(32) : below(11);
            const int speed = below(5), multi = below(2), dir = below(4), light = below(5);
            return [=](EngineRig& r) {
                r.settings(m, light, speed, dir, multi, {90, 180, 45});
                AudioLightEffect a;
                a.audioMode = static_cast<std::uint8_t>(m % 7);
                r.owner.settings.storeMusic(a);
                // Only the keyboard gets EnterMode.
                if (r.owner.lightingKind() == LightingKind::Keyboard) r.engine.EnterMode(m);
            };
        };
        auto anyZones = [&]() {
            std::vector<LightEffect> zones;
            for (int i = 0, n = below(4); i < n; ++i) zones.push_back(zone(below(6), below(2), {1, 2, 3}));
            return zones;
        };
        auto anySteps = [&]() {
            std::vector<LightEffectStep> steps;
            for (int i = 0, n = below(4); i < n; ++i)
                steps.push_back(step(below(7), 50 + below(700), {4, 5, 6}, below(2)));
            return steps;
        };
        // The limit of 2^30 wake-ups never binds; these scripts check only that the frames agree.
        SteppingCase c{"random script", kind, anyMode(), {}, 1 << 30};
        for (int i = 0, n = 3 + below(12); i < n; ++i) {
            const std::uint32_t at = static_cast<std::uint32_t>(below(3000));
            // Eight kinds of change, the default case setting a zone list.
            switch (below(8)) {
            case 0: c.changes.push_back({at, anyMode()}); break;
            case 1: {
                auto z = anyZones();
                auto st = anySteps();
                c.changes.push_back({at, [z, st](EngineRig& r) { r.engine.ApplyProfile(z, st); }});
                break;
            }
            case 2: {
                auto st = anySteps();
                c.changes.push_back({at, [st](EngineRig& r) { r.engine.SetUserEffect(st); }});
                break;
            }
            case 3: {
                const int k = below(170), e = 1 + below(2);
                c.changes.push_back({at, [k, e](EngineRig& r) {
                                         r.engine.OnKey(k, e);
                                         r.engine.OnMouseClick();
                                     }});
                break;
            }
            case 4: c.changes.push_back({at, [](EngineRig& r) { r.owner.open = !r.owner.open; }}); break;
            case 5: c.changes.push_back({at, [](EngineRig& r) { r.owner.sync = !r.owner.sync; }}); break;
            case 6: {
                const int v = below(2400);
                c.changes.push_back({at, [v](EngineRig& r) {
                                         std::int32_t bands[25];
                                         for (auto& b : bands) b = v;
                                         r.engine.SetSpectrum(bands, 25, 100);
                                         r.engine.SetHostColour(v, v / 2, v / 3);
                                     }});
                break;
            }
            default: {
                auto z = anyZones();
                c.changes.push_back({at, [z](EngineRig& r) { r.engine.SetZoneList(z); }});
                break;
            }
            }
        }
        SCOPED_TRACE(script);
        runBothSteppings(c);
        // Stops at the first failing script so its trace stays the last one reported.
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace zv::lighting
