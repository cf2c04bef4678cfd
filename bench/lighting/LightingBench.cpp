// One frame of every keyboard mode and music style, and one second of the engine loop for one
// keyboard with its CPU time, each beside a baseline measured in the same run. The engine's own
// thread (which sleeps until a frame is due) is measured beside the 1 ms loop it replaces, run
// here on a thread of the bench through RunIteration exactly as the engine used to run it.

#include <benchmark/benchmark.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "devices/lighting/KeyboardRenderer.h"
#include "devices/lighting/LightingPreviewEngine.h"

namespace {

using namespace zv::lighting;

struct Frame {
    LightingState st;
    LedLightState led{kKeyPositions};
    LightEffect fx;
    AudioLightEffect audio;
    XorShiftRandom rnd{42};
    std::uint32_t now = 0;

    explicit Frame(int mode) {
        fx.selectItem = static_cast<std::uint8_t>(mode);
        fx.light = 4;
        fx.speed = 4;
        fx.fx = 1;
        fx.multiColor = 1;
        fx.red = 200;
        resetKeyboardState(st);
        initKeyboardMode(st, mode);
        st.level.fill(120);
        st.touched[70] = 1;
    }
};

// Baseline: writing one full frame of 170 entries, nothing computed.
void BM_BaselineFillFrame(benchmark::State& state) {
    LedLightState led(kKeyPositions);
    std::uint8_t v = 0;
    for (auto _ : state) {
        ++v;
        for (int k = 0; k < kKeyPositions; ++k) led.set(k, {v, v, v, v});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineFillFrame);

void BM_KeyboardMode(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    Frame f(mode);
    for (auto _ : state) {
        f.now += 2;
        RenderContext ctx{f.st, f.led, f.fx, f.audio, f.rnd, f.now};
        renderKeyboard(mode, ctx);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeyboardMode)->DenseRange(1, 18)->DenseRange(20, 30);

void BM_MusicStyle(benchmark::State& state) {
    Frame f(29);
    f.audio.audioMode = static_cast<std::uint8_t>(state.range(0));
    f.audio.sevenColorFlags = 1;
    std::int32_t v = 0;
    for (auto _ : state) {
        v = (v + 397) % 2400; // a moving spectrum, handed in before every frame
        for (auto& band : f.st.spectrum) band.store(v, std::memory_order_relaxed);
        RenderContext ctx{f.st, f.led, f.fx, f.audio, f.rnd, f.now};
        renderKeyboard(29, ctx);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MusicStyle)->DenseRange(0, 6);

class BenchOwner final : public LightingOwner {
public:
    BenchOwner(int mode, int speed) {
        LightEffect fx;
        fx.selectItem = static_cast<std::uint8_t>(mode);
        fx.light = 4;
        fx.speed = static_cast<std::uint8_t>(speed);
        fx.multiColor = 1;
        settings_.store(fx);
        AudioLightEffect audio;
        audio.audioMode = 0;
        settings_.storeMusic(audio);
    }
    LightingKind lightingKind() const override { return LightingKind::Keyboard; }
    LedLightState& ledLightState() override { return led_; }
    bool channelOpen() const override { return true; }
    bool syncActive() const override { return false; }
    LightEffect lightSettings() const override { return settings_.load(); }
    AudioLightEffect musicSettings() const override { return settings_.loadMusic(); }
    std::mutex& effectLock() override { return effect_; }
    std::mutex& settingsLock() override { return settings_lock_; }

private:
    LedLightState led_{kKeyPositions};
    PackedLightSettings settings_;
    std::mutex effect_;
    std::mutex settings_lock_;
};

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Runs `body` on a thread for one second of wall time and reports the CPU time it took as a
// fraction of one core. The benchmark's own thread only sleeps meanwhile.
template <typename Start, typename Stop>
void runOneSecond(benchmark::State& state, Start&& start, Stop&& stop) {
    double cpu = 0;
    for (auto _ : state) {
        const double c0 = processCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        start();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        stop();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        cpu = (processCpuSeconds() - c0) / wall;
        state.SetIterationTime(wall);
    }
    state.counters["core_fraction"] = cpu;
}

// Baseline: a thread that only waits 1 ms on its stop event in a loop, like the engine's wake-up.
void BM_BaselineWakeLoop(benchmark::State& state) {
    const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::thread t;
    runOneSecond(
        state,
        [&] {
            t = std::thread([fd] {
                pollfd p{fd, POLLIN, 0};
                while (poll(&p, 1, 1) == 0) {
                }
            });
        },
        [&] {
            const std::uint64_t one = 1;
            if (write(fd, &one, sizeof one) == sizeof one) t.join();
        });
    close(fd);
}
BENCHMARK(BM_BaselineWakeLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The old stepping: wait 1 ms on the stop event, run one pass, again.
class OneMillisecondLoop {
public:
    explicit OneMillisecondLoop(LightingPreviewEngine& engine) : engine_(engine) {}
    ~OneMillisecondLoop() { close(fd_); }
    void Start() {
        thread_ = std::thread([this] {
            pollfd p{fd_, POLLIN, 0};
            for (;;) {
                if (poll(&p, 1, 1) > 0) break;
                if (engine_.RunIteration() == LightingPreviewEngine::Pass::Idle && poll(&p, 1, 100) > 0)
                    break;
            }
        });
    }
    void Stop() {
        const std::uint64_t one = 1;
        if (write(fd_, &one, sizeof one) == sizeof one) thread_.join();
    }

private:
    LightingPreviewEngine& engine_;
    int fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::thread thread_;
};

// One keyboard: mode, speed, and whether the engine's own thread runs (1) or the 1 ms loop (0).
// Mode 19 plays a user light effect of a breathing and a wave step.
void BM_EngineLoopOneSecond(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const bool sleeping = state.range(2) != 0;
    BenchOwner owner(mode, static_cast<int>(state.range(1)));
    LightingPreviewEngine engine(owner);
    OneMillisecondLoop loop(engine);
    engine.EnterMode(mode);
    if (mode == 19) {
        LightEffectStep breathe, wave;
        breathe.mode = 0;
        wave.mode = 4;
        for (LightEffectStep* st : {&breathe, &wave}) {
            st->brightness = 4;
            st->speed = 2;
            st->time = 700;
        }
        engine.ApplyProfile({}, {breathe, wave});
    }
    std::atomic<bool> feeding{false};
    std::thread feeder;
    runOneSecond(
        state,
        [&] {
            if (sleeping)
                engine.Start();
            else
                loop.Start();
            if (mode == 29) { // the music window hands in a spectrum about every 10 ms
                feeding = true;
                feeder = std::thread([&] {
                    std::int32_t bands[25];
                    int v = 0;
                    while (feeding) {
                        v = (v + 397) % 2400;
                        for (auto& b : bands) b = v;
                        engine.SetSpectrum(bands, 25, 100);
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                });
            }
        },
        [&] {
            feeding = false;
            if (feeder.joinable()) feeder.join();
            if (sleeping)
                engine.Stop();
            else
                loop.Stop();
        });
}
BENCHMARK(BM_EngineLoopOneSecond)
    ->ArgNames({"mode", "speed", "sleeping"})
    ->ArgsProduct({{1}, {2}, {0, 1}})
    ->ArgsProduct({{8, 19, 29}, {4}, {0, 1}})
    ->ArgsProduct({{17}, {4}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
