#pragma once
// Playback of a user light effect: its steps run one after another, each for its "Time" in
// milliseconds, while the device's mode has no renderer of its own.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "devices/lighting/LightingState.h"

namespace zv::lighting {

class UserEffectPlayback {
public:
    // Replaces the steps (under the effect lock); playback restarts at step 0.
    void setSteps(std::mutex& effectLock, std::vector<LightEffectStep> steps);
    // One call per loop pass. `deviceSpeed` is the Speed of the device's current light effect,
    // which sets the blink period of kind 2 steps.
    void run(std::mutex& effectLock, RenderContext& ctx, int deviceSpeed);

    int stepIndex() const { return index_; }

    // When a later call can next change the frame or begin the next step: the `passes`-th call
    // from now, or the first call at or after the time `at` (ms), whichever comes first.
    static constexpr std::uint32_t kNever = 0xFFFFFFFFu;
    struct Due {
        std::uint32_t passes = kNever;
        std::uint32_t at = 0;
        bool timed = false;
    };
    // Engine thread, between calls of run().
    Due nextChange(std::mutex& effectLock, int deviceSpeed) const;
    // No steps: every call paints the same dark frame.
    bool empty() const { return !hasSteps_.load(std::memory_order_relaxed); }

private:
    std::vector<LightEffectStep> steps_; // guarded by the effect lock
    std::atomic<bool> hasSteps_{false};
    int index_ = 0; // guarded by the effect lock
    std::uint8_t t_ = 0;
    std::uint8_t p_ = 0;
    bool started_ = false;        // guarded by the effect lock
    std::uint32_t stepStart_ = 0; // engine thread only
    bool freshStep_ = true;       // the current step has not been called yet
    bool blinkOn_ = false;
    std::uint32_t blinkTime_ = 0;
    std::uint8_t blinkHue_ = 0;
};

} // namespace zv::lighting
