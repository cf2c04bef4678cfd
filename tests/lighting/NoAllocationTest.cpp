// The light path must not allocate per frame: count every allocation made while the engine runs
// its passes over every mode of every kind.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "LightingTestRig.h"
#include "devices/lighting/LightingPreviewEngine.h"

namespace {
// Only allocations made while counting is true are counted. Relaxed order is enough because only
// the total is read, after counting is switched off.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

// Replacing the global operator new routes every new-expression in the test binary through this
// counter. A zero-byte request asks malloc for one byte, so a usable pointer still comes back. If
// malloc fails, bad_alloc is thrown.
void* operator new(std::size_t n) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Blocks come from malloc, so both delete forms must release them with free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zv::lighting {
namespace {

using test::FakeOwner;
using test::Rig;
using test::SteppingClock;

TEST(LightingPreviewEngine, PassesDoNotAllocate) {
    // A vector of three ints allocates once, so a counter reading below 1 would mean the
    // replacement is not in use. exchange(0) also clears the count for the passes.
    counting = true;
    auto* probe = new std::vector<int>(3);
    counting = false;
    delete probe;
    ASSERT_GE(allocations.exchange(0), 1); // the counter itself works

    const std::pair<LightingKind, int> kinds[] = {{LightingKind::Keyboard, 170},
                                                  {LightingKind::Mouse, 15},
                                                  {LightingKind::MousePad, 15},
                                                  {LightingKind::Headset, 13}};
    for (auto [kind, leds] : kinds) {
        FakeOwner owner(kind, leds);
        SteppingClock clock;
        XorShiftRandom random(5);
        LightingPreviewEngine engine(owner, &clock, &random);
        // Mode 0, light 4, speed 4, direction 0, multicolour, marked present. The profile is
        // applied before counting starts, so setting it up may allocate.
        LightEffect z = Rig::makeFx(0, 4, 4, 0, 1, {});
        z.present = 1;
        LightEffectStep step;
        step.mode = 4;
        step.brightness = 4;
        step.time = 30;
        engine.ApplyProfile({z, z, z}, {step, step});
        std::int32_t bands[25] = {};
        // For each mode from 0 to 31, the new settings and EnterMode run outside the counted
        // window. Only the 200 iterations that follow are measured.
        for (int mode = 0; mode <= 31; ++mode) {
            owner.settings.store(Rig::makeFx(mode, 4, 4, 1, mode & 1, {1, 2, 3}));
            AudioLightEffect audio;
            audio.audioMode = static_cast<std::uint8_t>(mode % 7);
            owner.settings.storeMusic(audio);
            engine.EnterMode(mode);
            counting = true;
            // Each iteration moves the clock by 2 ms, 400 ms per mode. Every 20th iteration, ten
            // times in all, also feeds a key press and release, a click and a spectrum.
            for (int i = 0; i < 200; ++i) {
                clock.now += 2;
                if (i % 20 == 0) {
                    engine.OnKey(70, 1);
                    engine.OnKey(70, 2);
                    engine.OnMouseClick();
                    bands[i % 25] = 1500;
                    engine.SetSpectrum(bands, 25, 100);
                }
                engine.RunIteration();
            }
            counting = false;
            // Any allocation during this mode's iterations fails here, with the kind and mode
            // reported. exchange(0) resets the count for the next mode.
            EXPECT_EQ(allocations.exchange(0), 0) << int(kind) << " mode " << mode;
        }
    }
}

} // namespace
} // namespace zv::lighting
