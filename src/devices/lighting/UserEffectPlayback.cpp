/*
 * Plays user effect steps one loop pass at a time. setSteps swaps in a list under the effect lock,
 * and run paints the current step and advances once the step's time has passed. nextChange tells
 * the engine how many passes, or until what time, nothing will change. Neither setSteps nor a step
 * change resets the counter t_ or the phase p_, so each step continues from the phase the previous
 * one left.
 */
#include "devices/lighting/UserEffectPlayback.h"

#include "devices/lighting/BaseEffects.h"

namespace zv::lighting {

// hasSteps_ is read from `steps` before the move and kept atomic so empty() can be asked without
// the lock; started_ false makes the next run restart the step timer.
void UserEffectPlayback::setSteps(std::mutex& effectLock, std::vector<LightEffectStep> steps) {
    std::lock_guard lock(effectLock);
    hasSteps_.store(!steps.empty(), std::memory_order_relaxed);
    steps_ = std::move(steps);
    index_ = 0;
    started_ = false;
    freshStep_ = true;
}

void UserEffectPlayback::run(std::mutex& effectLock, RenderContext& ctx, int deviceSpeed) {
    LightEffectStep step;
    {
        std::lock_guard lock(effectLock);
        // An index past the end of the list falls back to step 0; the step is copied so painting
        // runs without the lock.
        if (index_ >= static_cast<int>(steps_.size())) index_ = 0;
        if (steps_.empty()) {
            EffectOff(ctx);
            return;
        }
        step = steps_[index_];
        if (!started_) { // the first call after new steps begins the first step
            started_ = true;
            stepStart_ = ctx.nowMs;
        }
    }

    // Passes between frames: with an interval of 3, t_ counts 1, 2, 3, the third pass paints and
    // t_ goes back to 0.
    const int speed = clampLevel(step.speed);
    const std::uint8_t level = brightnessOf(step.brightness);
    const Rgb colour{step.red, step.green, step.blue};
    const int interval = kStripIntervals[speed];
    ++t_;
    switch (step.mode) {
    case 0:
        if (t_ >= interval) {
            p_ = static_cast<std::uint8_t>(p_ + 1 >= 128 ? 0 : p_ + 1);
            t_ = 0;
            ctx.paintAll(step.multiColor ? wheel(0) : colour, scale(kBreathCurve[p_ & 127], level));
        }
        break;
    case 1:
        if (t_ >= interval) {
            p_ = static_cast<std::uint8_t>(p_ + 1 >= 9 ? 0 : p_ + 1);
            t_ = 0;
            ctx.paintAll(colour, level);
        }
        break;
    case 2: {
        p_ = static_cast<std::uint8_t>(p_ + 1 >= 128 ? 0 : p_ + 1);
        if (t_ >= interval) t_ = 0;
        // Blink takes its period from the device's speed, not the step's. p_ advances on every
        // pass, so the hue picked at a toggle depends on how many passes went by.
        const std::uint32_t period = kBlinkPeriods[clampLevel(deviceSpeed)] * 200u;
        if (ctx.nowMs - blinkTime_ >= period) {
            blinkOn_ = !blinkOn_;
            blinkTime_ = ctx.nowMs;
            const int h = (p_ + 14) % 256;
            blinkHue_ = static_cast<std::uint8_t>(h >= 192 ? 0 : h);
        }
        if (blinkOn_)
            ctx.paintAll(step.multiColor ? wheel(blinkHue_) : colour, level);
        else
            ctx.paintAll({}, 0);
        break;
    }
    case 4:
        if (t_ >= interval) {
            p_ = static_cast<std::uint8_t>(p_ + 1 >= 192 ? 0 : p_ + 1);
            t_ = 0;
            int d = 0;
            if (step.direction == 0) {
                d = p_ + 1 >= 192 ? 0 : p_ + 1;
            } else {
                // Other directions run backwards: p_ = 10 gives (256 - 10 - 64) % 256 = 182, and
                // p_ = 0 gives 192, cut to 191.
                d = (256 - p_ - 64) % 256;
                if (d > 191) d = 191;
            }
            for (int n = 0; n < ctx.size(); ++n) {
                if (step.multiColor) {
                    ctx.paint(n, wheel(d), level);
                    d = (d + 12) % 192;
                } else {
                    d = (d + 12) % 96;
                    ctx.paint(n, colour, scale(level, kWaveCurve[d]));
                }
            }
        }
        break;
    case 5:
        if (t_ >= kColourCycleSteps[speed]) {
            p_ = static_cast<std::uint8_t>(p_ + 1 >= 192 ? 0 : p_ + 1);
            t_ = 0;
            ctx.paintAll(wheel(p_), level);
        }
        break;
    default: // kind 3 and unknown kinds hold the frame
        break;
    }
    // t_ is a byte; this keeps it from wrapping in modes whose branch never resets it.
    if (t_ == 255) t_ = 0;
    freshStep_ = false;

    // A step with a negative time counts as 0 ms long.
    const std::uint32_t duration = step.time > 0 ? static_cast<std::uint32_t>(step.time) : 0u;
    // A step gives way on the first pass more than its time after it began, so a 0 ms step still
    // gets one pass. The size is read again under the lock because setSteps may have replaced the
    // list meanwhile.
    if (ctx.nowMs - stepStart_ > duration) {
        std::lock_guard lock(effectLock);
        const int count = static_cast<int>(steps_.size());
        index_ = count > 0 ? (index_ + 1) % count : 0;
        stepStart_ = ctx.nowMs;
        freshStep_ = true;
    }
}

UserEffectPlayback::Due UserEffectPlayback::nextChange(std::mutex& effectLock, int deviceSpeed) const {
    Due due;
    std::lock_guard lock(effectLock);
    if (steps_.empty()) return due;
    if (!started_) { // new steps begin on the next call
        due.passes = 1;
        return due;
    }
    const LightEffectStep& step = steps_[index_ < static_cast<int>(steps_.size()) ? index_ : 0];
    const int speed = clampLevel(step.speed);
    // the step gives way on the first call more than its time after it began
    const std::uint32_t duration = step.time > 0 ? static_cast<std::uint32_t>(step.time) : 0u;
    due.at = stepStart_ + duration + 1;
    due.timed = true;
    // Passes until run's counter reaches `limit`: with limit 5 and t_ = 2, run counts 3, 4, 5 and
    // paints on the third call.
    auto calls = [this](int limit) {
        const std::uint32_t t = t_;
        return t + 1 >= static_cast<std::uint32_t>(limit) ? 1u : static_cast<std::uint32_t>(limit) - t;
    };
    switch (step.mode) {
    case 0:
    case 1:
    case 4: due.passes = calls(kStripIntervals[speed]); break;
    case 5: due.passes = calls(kColourCycleSteps[speed]); break;
    case 2: {
        // a blink step paints its state on its first call, then changes only when it toggles (the
        // phase it takes its hue from is counted meanwhile)
        if (freshStep_) due.passes = 1;
        const std::uint32_t toggle = blinkTime_ + kBlinkPeriods[clampLevel(deviceSpeed)] * 200u;
        // The signed difference keeps the earlier of the two times even when the ms clock wraps
        // between them.
        if (static_cast<std::int32_t>(toggle - due.at) < 0) due.at = toggle;
        break;
    }
    default: break;
    }
    return due;
}

} // namespace zv::lighting
