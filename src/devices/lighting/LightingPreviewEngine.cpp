#include "devices/lighting/LightingPreviewEngine.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "common/DebugLog.h"
#include "devices/lighting/BaseEffects.h"
#include "devices/lighting/KeyboardRenderer.h"
#include "devices/lighting/StripRenderer.h"

namespace zv::lighting {

std::uint32_t SteadyClock::nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SteadyClock::sleepMs(std::uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {
const char* exitText(LightingKind kind) {
    switch (kind) {
    case LightingKind::Mouse: return "MS灯光线程设定退出";
    case LightingKind::Keyboard: return "KB灯光线程设定退出";
    case LightingKind::MousePad: return "MP灯光线程设定退出";
    default: return "HS灯光线程设定退出";
    }
}
} // namespace

LightingPreviewEngine::LightingPreviewEngine(LightingOwner& owner, Clock* clock, RandomSource* random)
    : owner_(owner), kind_(owner.lightingKind()),
      ownClock_(clock ? nullptr : std::make_unique<SteadyClock>()),
      ownRandom_(random ? nullptr : std::make_unique<XorShiftRandom>(std::random_device{}())),
      clock_(clock ? *clock : *ownClock_), random_(random ? *random : *ownRandom_),
      state_(std::make_unique<LightingState>()) {
    resetKeyboardState(*state_);
    if (kind_ != LightingKind::Keyboard) clearReactiveState(*state_);
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

LightingPreviewEngine::~LightingPreviewEngine() {
    Stop();
    if (stopFd_ >= 0) close(stopFd_);
}

void LightingPreviewEngine::Start() {
    Stop();
    std::uint64_t drain = 0;
    while (stopFd_ >= 0 && read(stopFd_, &drain, sizeof drain) > 0) {
    }
    thread_ = std::thread([this] { run(); });
}

void LightingPreviewEngine::Stop() {
    if (!thread_.joinable()) return;
    const std::uint64_t one = 1;
    if (stopFd_ < 0 || write(stopFd_, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
        // Without the event the thread cannot be told; it would never end. Never expected.
        log::write(log::Channel::Lighting, "light thread stop event failed");
    }
    thread_.join();
    log::write(log::Channel::Lighting, "线程退出：：对象处于激发状态");
}

bool LightingPreviewEngine::waitStop(int ms) {
    pollfd p{stopFd_, POLLIN, 0};
    return poll(&p, 1, ms) > 0;
}

void LightingPreviewEngine::run() {
    for (;;) {
        if (waitStop(1)) break;
        if (RunIteration() == Pass::Idle && waitStop(100)) break;
    }
    log::write(log::Channel::Lighting, exitText(kind_));
}

LightingPreviewEngine::Pass LightingPreviewEngine::RunIteration() {
    if (!owner_.channelOpen()) return Pass::Idle;
    if (owner_.syncActive()) return Pass::Paused;

    if (kind_ == LightingKind::MousePad || kind_ == LightingKind::Headset) {
        clock_.sleepMs(1);
        ++ticks_;
    }
    const std::uint32_t now = clock_.nowMs();
    if (kind_ == LightingKind::Keyboard || kind_ == LightingKind::Mouse) {
        const std::uint32_t diff = now - lastTick_;
        if (diff != 0 && diff != 1) {
            lastTick_ = now;
            ++ticks_;
        }
    }

    const LightEffect fx = owner_.lightSettings();
    const AudioLightEffect audio = owner_.musicSettings();
    LedLightState& led = owner_.ledLightState();
    RenderContext ctx{*state_, led, fx, audio, random_, now};
    const int mode = fx.selectItem;

    if (kind_ != LightingKind::Keyboard && mode != lastMode_) clearReactiveState(*state_);
    lastMode_ = mode;
    applyPending(ctx);

    const bool keyboard = kind_ == LightingKind::Keyboard;
    const bool hasRenderer = keyboard ? keyboardHasRenderer(mode) : stripHasRenderer(kind_, mode);
    if (hasRenderer) {
        const std::uint32_t interval =
            keyboard ? keyboardInterval(mode, fx.speed) : kStripIntervals[clampLevel(fx.speed)];
        const bool due = (keyboard && mode == 29) ? ticks_ > 1 : ticks_ >= interval;
        if (due) {
            if (keyboard)
                renderKeyboard(mode, ctx);
            else
                renderStrip(kind_, mode, ctx);
            ticks_ = 0;
        }
    } else {
        playback_.run(owner_.effectLock(), ctx, fx.speed);
    }
    overlay_.apply(owner_.settingsLock(), ctx);
    return Pass::Ran;
}

void LightingPreviewEngine::applyPending(RenderContext& ctx) {
    if (!pending_.load(std::memory_order_acquire)) return;
    std::array<Event, kQueueSize> events;
    int count = 0;
    int enter = -1;
    bool applied = false;
    {
        std::lock_guard lock(queueMutex_);
        pending_.store(false, std::memory_order_relaxed);
        enter = enterMode_.exchange(-1);
        applied = profileApplied_.exchange(false);
        count = queued_;
        for (int i = 0; i < count; ++i) events[i] = queue_[i];
        queued_ = 0;
    }
    LightingState& st = ctx.st;
    if (enter >= 0) {
        resetKeyboardState(st);
        beatSum_.store(0, std::memory_order_relaxed);
        initKeyboardMode(st, enter);
    }
    if (applied) {
        st.counter = 0;
        if (ctx.fx.selectItem == 24) st.hue.fill(0);
    }
    const int mode = ctx.fx.selectItem;
    for (int i = 0; i < count; ++i) {
        const Event& e = events[i];
        if (e.type == 3) {
            if (kind_ == LightingKind::Mouse && mode == 6) mouseClick(ctx);
        } else if (e.type == 4) {
            startRipple(st, e.position);
        } else if (kind_ == LightingKind::Keyboard) {
            keyboardOnKey(ctx, mode, e.position, e.type);
        }
    }
}

void LightingPreviewEngine::post(Event e) {
    std::lock_guard lock(queueMutex_);
    if (queued_ < kQueueSize) // a burst beyond the queue is dropped: the preview only loses sparkle
        queue_[queued_++] = e;
    pending_.store(true, std::memory_order_release);
}

void LightingPreviewEngine::EnterMode(int mode) {
    std::lock_guard lock(queueMutex_);
    enterMode_.store(mode < 0 ? 0 : mode);
    pending_.store(true, std::memory_order_release);
}

void LightingPreviewEngine::ApplyProfile(const std::vector<LightEffect>& zones,
                                         std::vector<LightEffectStep> steps) {
    SetZoneList(zones);
    SetUserEffect(std::move(steps));
    std::lock_guard lock(queueMutex_);
    profileApplied_.store(true);
    pending_.store(true, std::memory_order_release);
}

void LightingPreviewEngine::SetZoneList(const std::vector<LightEffect>& zones) {
    overlay_.setZones(owner_.settingsLock(), zones);
}

void LightingPreviewEngine::SetUserEffect(std::vector<LightEffectStep> steps) {
    playback_.setSteps(owner_.effectLock(), std::move(steps));
}

void LightingPreviewEngine::OnKey(int position, int event) {
    if (position < 0 || position >= kKeyPositions || (event != 1 && event != 2)) return;
    post({static_cast<std::int16_t>(position), static_cast<std::uint8_t>(event)});
}

void LightingPreviewEngine::OnMouseClick() {
    post({0, 3});
}

void LightingPreviewEngine::SetSpectrum(const std::int32_t* values, int count, int /*level: not used*/) {
    if (!values) return;
    for (int i = 0; i < kBands; ++i)
        state_->spectrum[i].store(i < count ? values[i] : 0, std::memory_order_relaxed);

    const LightEffect fx = owner_.lightSettings();
    if (kind_ != LightingKind::Keyboard || fx.selectItem != 29 || owner_.musicSettings().audioMode != 2)
        return;
    int sum = 0;
    for (auto& band : state_->spectrum)
        sum += musicHeight(band.exchange(0, std::memory_order_relaxed), false);
    const int a = 25 - (sum / kBands) * 25 / 600;
    // Bands below silence (negative values) would drag the sum down without end; it never
    // goes below where a fresh start puts it.
    int beat = beatSum_.load(std::memory_order_relaxed) + a;
    if (beat < 0) beat = 0;
    if (beat >= 71) {
        beat = 0;
        post({51, 4});
    }
    beatSum_.store(beat, std::memory_order_relaxed);
}

void LightingPreviewEngine::SetHostColour(std::int32_t red, std::int32_t green, std::int32_t blue) {
    state_->hostColour[0].store(red, std::memory_order_relaxed);
    state_->hostColour[1].store(green, std::memory_order_relaxed);
    state_->hostColour[2].store(blue, std::memory_order_relaxed);
}

} // namespace zv::lighting
