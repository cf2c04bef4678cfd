#include "devices/lighting/UserEffectPlayback.h"

#include "devices/lighting/BaseEffects.h"

namespace zv::lighting {

void UserEffectPlayback::setSteps(std::mutex& effectLock, std::vector<LightEffectStep> steps) {
    std::lock_guard lock(effectLock);
    hasSteps_.store(!steps.empty(), std::memory_order_relaxed);
    steps_ = std::move(steps);
    index_ = 0;
    started_ = false;
}

void UserEffectPlayback::run(std::mutex& effectLock, RenderContext& ctx, int deviceSpeed) {
    LightEffectStep step;
    {
        std::lock_guard lock(effectLock);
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
    if (t_ == 255) t_ = 0;

    // A step with a negative time counts as 0 ms long.
    const std::uint32_t duration = step.time > 0 ? static_cast<std::uint32_t>(step.time) : 0u;
    if (ctx.nowMs - stepStart_ > duration) {
        std::lock_guard lock(effectLock);
        const int count = static_cast<int>(steps_.size());
        index_ = count > 0 ? (index_ + 1) % count : 0;
        stepStart_ = ctx.nowMs;
    }
}

} // namespace zv::lighting
