/*
 * Runs the lighting preview on its own thread. run loops on Advance, which works out on the
 * wrapping millisecond clock which passes are due, runs them through passAt and returns how long
 * to sleep; a write to the eventfd cuts that sleep short. Calls from other threads (OnKey,
 * EnterMode, ApplyProfile, SetZoneList, SetUserEffect, SetSpectrum) stage their data under
 * queueMutex_, set pending_ and Wake the thread, and applyPending takes it all on the next live
 * pass. schedule picks the next due time from the mode: the next period, the pass that reaches the
 * render interval, the user effect's next change, or no time at all. skipTo accounts for the quiet
 * passes in between without drawing them, by counting ticks or by replaying the playback.
 */
#include "devices/lighting/LightingPreviewEngine.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "common/DebugLog.h"
#include "devices/lighting/BaseEffects.h"
#include "devices/lighting/KeyboardRenderer.h"
#include "devices/lighting/StripRenderer.h"

namespace zv::lighting {

// The count is cut to 32 bits, so it wraps about every 49.7 days; every comparison goes through a
// wrapping difference such as notAfter.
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

// a is at or before b on the wrapping millisecond clock
bool notAfter(std::uint32_t a, std::uint32_t b) {
    // Example: a = 0xFFFFFFFE and b = 1 give a - b = 0xFFFFFFFD, which is -3 as int32, so a counts
    // as before b across the wrap. This holds while the two are less than 2^31 ms apart.
    return static_cast<std::int32_t>(a - b) <= 0;
}

// Modes whose frame depends on nothing but the settings (and inputs that wake the engine).
bool frameIsFixed(LightingKind kind, int mode) {
    switch (kind) {
    case LightingKind::Keyboard: return mode == 6 || mode == 17 || mode == 20 || mode == 28 || mode == 30;
    case LightingKind::Mouse: return mode == 3 || mode == 9;
    default: return mode == 3 || mode == 8;
    }
}

// More passes than this behind (the process was stopped or starved) are dropped, as the loop
// itself would not have run them either.
constexpr std::uint32_t kMaxCatchUp = 1000;
// The user light effect's quiet passes are replayed on waking; it never sleeps longer than this.
constexpr std::uint32_t kMaxHold = 250;
} // namespace

// When a clock or random source is passed in, the matching own member stays null and the reference
// points at the caller's object, which must outlive the engine.
LightingPreviewEngine::LightingPreviewEngine(LightingOwner& owner, Clock* clock, RandomSource* random)
    : owner_(owner), kind_(owner.lightingKind()),
      ownClock_(clock ? nullptr : std::make_unique<SteadyClock>()),
      ownRandom_(random ? nullptr : std::make_unique<XorShiftRandom>(std::random_device{}())),
      clock_(clock ? *clock : *ownClock_), random_(random ? *random : *ownRandom_),
      state_(std::make_unique<LightingState>()) {
    resetKeyboardState(*state_);
    // Every kind gets the keyboard reset; the other kinds also clear their reactive state.
    if (kind_ != LightingKind::Keyboard) clearReactiveState(*state_);
    // If eventfd fails, eventFd_ stays negative: Start drains nothing, Wake writes nothing, and
    // poll ignores a negative descriptor, so the thread wakes only on its timeouts.
    eventFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

LightingPreviewEngine::~LightingPreviewEngine() {
    Stop();
    if (eventFd_ >= 0) close(eventFd_);
}

void LightingPreviewEngine::Start() {
    // Stopping first means a second Start never leaves a thread running. The drain then reads
    // until the non-blocking read fails, clearing signals left over, Stop's own included, so the
    // new thread does not wake on them.
    Stop();
    std::uint64_t drain = 0;
    while (eventFd_ >= 0 && read(eventFd_, &drain, sizeof drain) > 0) {
    }
    stopping_ = false;
    // With stepping_ clear, Advance places passTime_ one period before now and due_ at now.
    stepping_ = false; // the first pass runs at once
    thread_ = std::thread([this] { run(); });
}

void LightingPreviewEngine::Stop() {
    if (!thread_.joinable()) return;
    // Set before the event is written, so the thread sees it as soon as poll returns the signal.
    stopping_ = true;
    const std::uint64_t one = 1;
    if (eventFd_ < 0 || write(eventFd_, &one, sizeof one) != static_cast<ssize_t>(sizeof one)) {
        // Without the event the thread cannot be told; it would never end. Never expected.
        log::write(log::Channel::Lighting, "light thread stop event failed");
    }
    thread_.join();
    log::write(log::Channel::Lighting, "线程退出：：对象处于激发状态");
}

void LightingPreviewEngine::Wake() {
    // one signal is enough until the thread has taken it
    if (woken_.exchange(true)) return;
    const std::uint64_t one = 1;
    if (eventFd_ >= 0 && write(eventFd_, &one, sizeof one) != static_cast<ssize_t>(sizeof one))
        log::write(log::Channel::Lighting, "light thread wake event failed");
}

void LightingPreviewEngine::run() {
    for (;;) {
        const std::uint32_t wait = Advance();
        pollfd p{eventFd_, POLLIN, 0};
        // kNoWakeUp becomes -1, an endless wait; other waits are capped at 2^30 ms so they fit
        // poll's int timeout.
        const int timeout =
            wait == kNoWakeUp ? -1 : static_cast<int>(std::min<std::uint32_t>(wait, 1u << 30));
        // stopping_ is tested only after a signal has been read, so Stop has to write the event
        // for the loop to end; a timeout or a poll error simply goes round to Advance again.
        if (poll(&p, 1, timeout) > 0) {
            std::uint64_t signals = 0;
            [[maybe_unused]] const ssize_t n = read(eventFd_, &signals, sizeof signals);
            if (stopping_) break;
        }
    }
    log::write(log::Channel::Lighting, exitText(kind_));
}

std::uint32_t LightingPreviewEngine::period() const {
    // the pad and the headset sleep 1 ms inside their pass, after the loop's 1 ms wait
    return kind_ == LightingKind::MousePad || kind_ == LightingKind::Headset ? 2 : 1;
}

LightingPreviewEngine::Pass LightingPreviewEngine::RunIteration() {
    // A single pass at the current clock, outside Advance's schedule and its tick accounting.
    if (!owner_.channelOpen()) return Pass::Idle;
    if (owner_.syncActive()) return Pass::Paused;
    if (kind_ == LightingKind::MousePad || kind_ == LightingKind::Headset) clock_.sleepMs(1);
    return passAt(clock_.nowMs());
}

std::uint32_t LightingPreviewEngine::Advance() {
    const std::uint32_t now = clock_.nowMs();
    const std::uint32_t step = period();
    // a clock that went back (only an injected one can) starts the stepping afresh
    if (!stepping_ || static_cast<std::int32_t>(now - passTime_) < 0) {
        stepping_ = true;
        passTime_ = now - step;
        due_ = now;
        never_ = false;
        quiet_ = Quiet::Nothing;
    }
    // Example with a 1 ms period: passTime_ 0 and now 1500 give to = 500. The first 500 passes are
    // dropped (quiet replays) or counted, and at most 1000 are left for the loop. The signed test
    // keeps out gaps of 2^31 ms or more.
    if (now - passTime_ > kMaxCatchUp * step && static_cast<std::int32_t>(now - passTime_) > 0) {
        const std::uint32_t to = passTime_ + ((now - passTime_) / step - kMaxCatchUp) * step;
        if (quiet_ == Quiet::Replay)
            passTime_ = to; // dropped, not replayed
        else
            skipTo(to);
        // A due time left inside the dropped stretch moves to the first pass after it.
        if (!never_ && notAfter(due_, passTime_)) due_ = passTime_ + step;
    }
    if (woken_.exchange(false)) {
        // the change is seen by the first pass from now on
        never_ = false;
        const std::uint32_t behind = now - passTime_;
        // The first period boundary after now, and at least one period after passTime_. Example:
        // period 2, passTime_ 100, now 105: behind 5 rounds up to 3 periods, so due_ is 106.
        due_ = passTime_ + std::max<std::uint32_t>(1, (behind + step - 1) / step) * step;
    }
    while (!never_ && notAfter(due_, now)) {
        // The passes between passTime_ and due_ are ones the schedule found quiet; skipTo accounts
        // for them before the due pass runs.
        if (due_ - passTime_ > step) skipTo(due_ - step);
        const std::uint32_t t = due_;
        const Pass pass = passAt(t);
        passTime_ = t;
        schedule(pass, t);
    }
    // Boundaries up to now that passed without a pass are accounted too, so passTime_ stays less
    // than one period behind now.
    if (now - passTime_ >= step) skipTo(passTime_ + (now - passTime_) / step * step);
    return never_ ? kNoWakeUp : due_ - now;
}

void LightingPreviewEngine::schedule(Pass pass, std::uint32_t t) {
    const std::uint32_t step = period();
    never_ = false;
    // Count is the default: passes that do not draw still advance ticks_ in skipTo.
    quiet_ = Quiet::Count;
    if (pass != Pass::Ran) { // nothing happens until the owner's flags change
        never_ = true;
        quiet_ = Quiet::Nothing;
        return;
    }
    due_ = t + step;
    // An animated overlay needs every pass, so due_ stays one period ahead.
    if (overlay_.animated()) return;
    const LightEffect& fx = passFx_;
    const int mode = fx.selectItem;
    const bool keyboard = kind_ == LightingKind::Keyboard;
    if (!(keyboard ? keyboardHasRenderer(mode) : stripHasRenderer(kind_, mode))) {
        // without steps the playback paints the same dark frame on every pass
        if (playback_.empty()) {
            never_ = true;
            return;
        }
        // The sooner of the change nextChange reports (capped at kMaxHold passes) and its timed
        // change, rounded up to a period boundary. Example with period 1: t 100 and 500 passes
        // give 250, so due 350; a timed change at 120 makes it 120.
        const UserEffectPlayback::Due next = playback_.nextChange(owner_.effectLock(), fx.speed);
        quiet_ = Quiet::Replay;
        due_ = t + std::min(next.passes, kMaxHold) * step;
        if (next.timed) {
            const std::uint32_t at =
                notAfter(next.at, t) ? t + step : t + (next.at - t + step - 1) / step * step;
            if (notAfter(at, due_)) due_ = at;
        }
        return;
    }
    const std::uint32_t threshold = keyboard ? (mode == 29 ? 2u : keyboardInterval(mode, fx.speed))
                                             : kStripIntervals[clampLevel(fx.speed)];
    // rendered_ means this pass drew the fixed frame, so no later pass can change it; Cycle makes
    // skipTo keep ticks_ modulo the interval, as real passes would have left it.
    if (frameIsFixed(kind_, mode) && rendered_) {
        // the same frame again at every interval: only the tick count keeps moving
        never_ = true;
        quiet_ = Quiet::Cycle;
        cycle_ = threshold;
        return;
    }
    // need is how many ticks are still missing before the mode draws.
    const std::uint32_t need = ticks_ < threshold ? threshold - ticks_ : 0;
    if (need == 0) return; // renders on the next pass
    if (!keyboard && kind_ != LightingKind::Mouse) {
        // The pad and the headset count one tick on each 2 ms pass, so the render is need passes
        // away.
        due_ = t + need * step;
        return;
    }
    // The keyboard and the mouse count at most one tick per 2 ms. Example: t 100 with lastTick_
    // 100 and need 3 gives a first tick at 102, then 104 and 106, so due_ is 106.
    due_ = firstTickAfter(t) + 2 * (need - 1);
}

std::uint32_t LightingPreviewEngine::firstTickAfter(std::uint32_t t) const {
    // a pass counts a tick unless the clock stands 0 or 1 ms after the last counted one; the last
    // counted tick is never after the last pass
    return t == lastTick_ ? t + 2 : t + 1;
}

void LightingPreviewEngine::skipTo(std::uint32_t t) {
    // the passes after passTime_ up to t, none of which would change the frame
    const std::uint32_t step = period();
    if (quiet_ == Quiet::Replay) {
        // Replayed passes skip the flag checks and the pending queue and reuse the remembered
        // settings, so the playback and the overlay step just as the skipped passes would have.
        for (std::uint32_t g = passTime_ + step; notAfter(g, t); g += step) passAt(g, true);
        passTime_ = t;
        return;
    }
    std::uint32_t ticks = 0;
    if (quiet_ != Quiet::Nothing) {
        // One tick per 2 ms pass. Example: passTime_ 100 and t 110 give 5.
        if (step == 2) {
            ticks = (t - passTime_) / step;
        } else {
            const std::uint32_t first = firstTickAfter(passTime_);
            if (notAfter(first, t)) {
                // Ticks fall at first, first + 2, and so on up to t. Example: passTime_ 100 and
                // lastTick_ 99 give first 101; with t 110 that is 5 ticks, the last at 109.
                ticks = (t - first) / 2 + 1;
                lastTick_ = first + 2 * (ticks - 1);
            }
        }
    }
    if (quiet_ == Quiet::Count) ticks_ += ticks;
    // Nothing adds no ticks at all.
    if (quiet_ == Quiet::Cycle) ticks_ = cycle_ == 0 ? 0 : (ticks_ + ticks) % cycle_;
    passTime_ = t;
}

LightingPreviewEngine::Pass LightingPreviewEngine::passAt(std::uint32_t now, bool replay) {
    rendered_ = false;
    if (!replay && !owner_.channelOpen()) return Pass::Idle;
    if (!replay && owner_.syncActive()) return Pass::Paused;

    if (kind_ == LightingKind::MousePad || kind_ == LightingKind::Headset) ++ticks_;
    if (kind_ == LightingKind::Keyboard || kind_ == LightingKind::Mouse) {
        const std::uint32_t diff = now - lastTick_;
        if (diff != 0 && diff != 1) {
            lastTick_ = now;
            ++ticks_;
        }
    }

    // A live pass reads the owner's settings once and keeps them; schedule and replays use the
    // kept copy.
    const LightEffect fx = replay ? passFx_ : owner_.lightSettings();
    const AudioLightEffect audio = replay ? passAudio_ : owner_.musicSettings();
    passFx_ = fx;
    passAudio_ = audio;
    LedLightState& led = owner_.ledLightState();
    RenderContext ctx{*state_, led, fx, audio, random_, now};
    const int mode = fx.selectItem;

    // Only the other kinds clear on a mode change; keyboard state is reset by EnterMode.
    if (kind_ != LightingKind::Keyboard && mode != lastMode_) clearReactiveState(*state_);
    lastMode_ = mode;
    if (!replay) applyPending(ctx); // what came in is seen from the first full pass on

    const bool keyboard = kind_ == LightingKind::Keyboard;
    const bool hasRenderer = keyboard ? keyboardHasRenderer(mode) : stripHasRenderer(kind_, mode);
    if (hasRenderer) {
        const std::uint32_t interval =
            keyboard ? keyboardInterval(mode, fx.speed) : kStripIntervals[clampLevel(fx.speed)];
        // Mode 29 draws once two ticks have gathered, the same threshold of 2 that schedule uses.
        const bool due = (keyboard && mode == 29) ? ticks_ > 1 : ticks_ >= interval;
        if (due) {
            if (keyboard)
                renderKeyboard(mode, ctx);
            else
                renderStrip(kind_, mode, ctx);
            // ticks_ starts again only when a frame is drawn; passes between draws keep counting
            // up.
            ticks_ = 0;
            rendered_ = true;
        }
    } else {
        playback_.run(owner_.effectLock(), ctx, fx.speed);
        rendered_ = true;
    }
    // The zone overlay goes on top of whatever the mode drew, on live and replayed passes alike.
    overlay_.apply(owner_.settingsLock(), ctx);
    return Pass::Ran;
}

void LightingPreviewEngine::applyPending(RenderContext& ctx) {
    // The acquire pairs with the release stores of the staging calls; testing without the lock
    // keeps quiet passes cheap.
    if (!pending_.load(std::memory_order_acquire)) return;
    std::array<Event, kQueueSize> events;
    int count = 0;
    int enter = -1;
    bool applied = false;
    std::optional<ZoneOverlay::Zones> zones;
    std::optional<std::vector<LightEffectStep>> steps;
    {
        // Everything is taken under the lock and applied after it, so callers wait only for the
        // copy. pending_ is cleared under the same lock, so anything staged later sets it again.
        std::lock_guard lock(queueMutex_);
        pending_.store(false, std::memory_order_relaxed);
        enter = enterMode_.exchange(-1);
        applied = profileApplied_.exchange(false);
        count = queued_;
        for (int i = 0; i < count; ++i) events[i] = queue_[i];
        queued_ = 0;
        zones.swap(stagedZones_);
        steps.swap(stagedSteps_);
    }
    if (zones) overlay_.install(owner_.settingsLock(), std::move(*zones));
    if (steps) playback_.setSteps(owner_.effectLock(), std::move(*steps));
    LightingState& st = ctx.st;
    if (enter >= 0) {
        // The mode is entered before the queued events, so keys pressed meanwhile act on the new
        // mode's state; the beat sum restarts with it.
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
        // Type 3 is a mouse click, used only by mouse mode 6; type 4 starts a ripple; types 1 and
        // 2 are key press and release.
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
    {
        std::lock_guard lock(queueMutex_);
        if (queued_ < kQueueSize) // a burst beyond the queue is dropped: the preview only loses sparkle
            queue_[queued_++] = e;
        // Set even when the event was dropped, so the other staged data is still picked up.
        pending_.store(true, std::memory_order_release);
    }
    Wake();
}

void LightingPreviewEngine::EnterMode(int mode) {
    {
        std::lock_guard lock(queueMutex_);
        // Negative modes become 0; only the last mode set before the next pass is entered.
        enterMode_.store(mode < 0 ? 0 : mode);
        pending_.store(true, std::memory_order_release);
    }
    Wake();
}

void LightingPreviewEngine::ApplyProfile(const std::vector<LightEffect>& zones,
                                         std::vector<LightEffectStep> steps) {
    // The zone list is prepared on the caller's thread, before the lock is taken.
    ZoneOverlay::Zones prepared = ZoneOverlay::prepare(zones);
    {
        std::lock_guard lock(queueMutex_);
        stagedZones_ = std::move(prepared);
        stagedSteps_ = std::move(steps);
        // Only a profile resets the counter (and, in mode 24, the hue); SetZoneList and
        // SetUserEffect do not.
        profileApplied_.store(true);
        pending_.store(true, std::memory_order_release);
    }
    Wake();
}

void LightingPreviewEngine::SetZoneList(const std::vector<LightEffect>& zones) {
    ZoneOverlay::Zones prepared = ZoneOverlay::prepare(zones);
    {
        std::lock_guard lock(queueMutex_);
        stagedZones_ = std::move(prepared);
        pending_.store(true, std::memory_order_release);
    }
    Wake();
}

void LightingPreviewEngine::SetUserEffect(std::vector<LightEffectStep> steps) {
    {
        std::lock_guard lock(queueMutex_);
        // A second list staged before the engine takes the first replaces it.
        stagedSteps_ = std::move(steps);
        pending_.store(true, std::memory_order_release);
    }
    Wake();
}

void LightingPreviewEngine::OnKey(int position, int event) {
    if (position < 0 || position >= kKeyPositions || (event != 1 && event != 2)) return;
    post({static_cast<std::int16_t>(position), static_cast<std::uint8_t>(event)});
}

void LightingPreviewEngine::OnMouseClick() {
    post({0, 3});
}

// Up to kBands values are stored; bands past count are set to 0.
void LightingPreviewEngine::SetSpectrum(const std::int32_t* values, int count, int /*level: not used*/) {
    if (!values) return;
    for (int i = 0; i < kBands; ++i)
        state_->spectrum[i].store(i < count ? values[i] : 0, std::memory_order_relaxed);

    const LightEffect fx = owner_.lightSettings();
    // Only keyboard mode 29 with audio mode 2 goes on to beat detection, and it takes the bands,
    // leaving 0 in each.
    if (kind_ != LightingKind::Keyboard || fx.selectItem != 29 || owner_.musicSettings().audioMode != 2)
        return;
    int sum = 0;
    for (auto& band : state_->spectrum)
        sum += musicHeight(band.exchange(0, std::memory_order_relaxed), false);
    // An average height of 600 (silence) adds 0 and an average of 0 (full scale) adds 25. Example:
    // an average of 300 adds 25 - 12 = 13, so six such calls pass 71.
    const int a = 25 - (sum / kBands) * 25 / 600;
    // Bands below silence (negative values) would drag the sum down without end; it never
    // goes below where a fresh start puts it.
    int beat = beatSum_.load(std::memory_order_relaxed) + a;
    if (beat < 0) beat = 0;
    // At 71 or more a ripple is posted at position 51 and the sum starts again from 0.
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
    // the host colour mode's frame changes only here
    if (kind_ == LightingKind::Keyboard && owner_.lightSettings().selectItem == 30) Wake();
}

} // namespace zv::lighting
