#pragma once
// The light-effect thread of one device: a pass of its loop counts ticks, runs the selected mode's
// renderer when the mode's interval has passed (or plays the user light effect), and lays the
// per-key zone overlay over the frame. The frame goes to the owner's LED light state, which the
// device's SendLightState streams.
//
// The passes are those of a loop that wakes every millisecond (every second one on the mouse pad
// and the headset), but the thread itself sleeps until the next pass that can change the frame and
// counts the passes in between on waking; a frame that cannot change at all (static, off, a closed
// channel, synchronised lighting) waits for Wake().

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "devices/lighting/LightingOwner.h"
#include "devices/lighting/LightingSources.h"
#include "devices/lighting/LightingState.h"
#include "devices/lighting/UserEffectPlayback.h"
#include "devices/lighting/ZoneOverlay.h"

namespace zv::lighting {

class LightingPreviewEngine {
public:
    // Without sources the engine uses the steady clock and a randomly seeded generator.
    explicit LightingPreviewEngine(LightingOwner& owner, Clock* clock = nullptr,
                                   RandomSource* random = nullptr);
    ~LightingPreviewEngine();
    LightingPreviewEngine(const LightingPreviewEngine&) = delete;
    LightingPreviewEngine& operator=(const LightingPreviewEngine&) = delete;

    // Starts the thread (a running one is stopped first). Stop signals it and joins; the thread
    // wakes on the signal at once, so nothing is ever killed.
    void Start();
    void Stop();
    bool IsRunning() const { return thread_.joinable(); }

    // The owner changed something the engine reads without being told: the light settings, the
    // channel's open flag, the sync flag, or LED colours it wrote itself. The thread looks again
    // at once; without this call a frame that cannot change is never rendered anew. Any thread.
    void Wake();

    enum class Pass { Idle, Paused, Ran };
    // One pass of the 1 ms loop without its wait: Idle when the channel is closed, Paused while
    // the device takes part in synchronised lighting. Tests drive the engine with it.
    Pass RunIteration();

    // The thread's stepping: runs the passes of the 1 ms loop that are due by the clock's now
    // (quiet ones only counted) and returns the milliseconds until the next pass that can change
    // the frame, or kNoWakeUp when none can before Wake(). Tests call it while the thread is not
    // running, at the moments it asks for.
    static constexpr std::uint32_t kNoWakeUp = 0xFFFFFFFFu;
    std::uint32_t Advance();

    // ---- from the UI and notification threads; applied by the engine thread's next pass ----
    // Keyboard: entering a mode (a changed mode number, or mode 20 again) resets the engine state
    // and runs the mode's initialiser. The other kinds do this by themselves on a mode change.
    void EnterMode(int mode);
    // A profile was applied: Counter restarts (and Hue clears in mode 24), the zone list and the
    // user light effect are replaced (under the settings and effect locks, by the engine's next
    // pass, as are the lists of SetZoneList and SetUserEffect).
    void ApplyProfile(const std::vector<LightEffect>& zones, std::vector<LightEffectStep> steps);
    void SetZoneList(const std::vector<LightEffect>& zones);
    void SetUserEffect(std::vector<LightEffectStep> steps);
    // Keyboard key hook: position 0-169, event 1 pressed, 2 released.
    void OnKey(int position, int event);
    // Mouse click notification (reactive fade, mode 6).
    void OnMouseClick();
    // Music window input (keyboard): 25 band values where 2000 is full scale, and the host colour.
    void SetSpectrum(const std::int32_t* values, int count, int level);
    void SetHostColour(std::int32_t red, std::int32_t green, std::int32_t blue);

    // The engine thread's own state; read it only while the engine is not running.
    const LightingState& state() const { return *state_; }
    int playbackStep() const { return playback_.stepIndex(); }

private:
    struct Event {
        std::int16_t position;
        std::uint8_t type; // 1 / 2 key event, 3 mouse click, 4 ripple start
    };
    static constexpr int kQueueSize = 64;

    // How the passes between two full ones change the tick count.
    // Nothing: the loop would do nothing; Count: it would only count ticks; Cycle: it would render
    // the same frame again at every interval; Replay: the passes hold state of the user light
    // effect, so they are run (without changing the frame).
    enum class Quiet { Nothing, Count, Cycle, Replay };

    void run();
    void post(Event e);
    void applyPending(RenderContext& ctx);
    // replay: a pass between two full ones, with the settings and flags of the last full pass
    Pass passAt(std::uint32_t now, bool replay = false);
    void schedule(Pass pass, std::uint32_t t);
    void skipTo(std::uint32_t t);
    // The keyboard's and the mouse's first pass after the one at t that counts a tick.
    std::uint32_t firstTickAfter(std::uint32_t t) const;
    std::uint32_t period() const;

    LightingOwner& owner_;
    LightingKind kind_;
    std::unique_ptr<Clock> ownClock_;
    std::unique_ptr<RandomSource> ownRandom_;
    Clock& clock_;
    RandomSource& random_;
    std::unique_ptr<LightingState> state_;
    UserEffectPlayback playback_;
    ZoneOverlay overlay_;

    std::uint32_t ticks_ = 0;
    std::uint32_t lastTick_ = 0;
    int lastMode_ = -1;
    bool rendered_ = false; // the last pass ran the renderer or the playback
    LightEffect passFx_;    // the settings the last pass ran with
    AudioLightEffect passAudio_;

    // Advance's stepping (engine thread).
    bool stepping_ = false;
    std::uint32_t passTime_ = 0; // clock time of the last pass, counted or run
    std::uint32_t due_ = 0;      // the next pass to run in full, unless never_
    bool never_ = false;
    Quiet quiet_ = Quiet::Nothing;
    std::uint32_t cycle_ = 0; // ticks between two renders of a settled frame (Quiet::Cycle)
    std::atomic<bool> woken_{false};
    std::atomic<bool> stopping_{false};

    // Requests from other threads. The queue's mutex is taken by the engine only when the
    // pending flag says there is something to collect.
    std::atomic<bool> pending_{false};
    std::atomic<int> enterMode_{-1};
    std::atomic<bool> profileApplied_{false};
    std::mutex queueMutex_;
    std::array<Event, kQueueSize> queue_{};
    int queued_ = 0;
    // New zone lists and user light effects, installed by the engine's next pass so that the
    // passes before it keep the old ones (guarded by queueMutex_).
    std::optional<ZoneOverlay::Zones> stagedZones_;
    std::optional<std::vector<LightEffectStep>> stagedSteps_;
    std::atomic<int> beatSum_{0};

    std::thread thread_;
    int eventFd_ = -1; // Wake and Stop signal the thread through it
};

} // namespace zv::lighting
