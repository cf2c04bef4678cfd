#pragma once
// Time and randomness of the light effects, injectable so that a test can step an engine frame
// by frame and get the same frames on every run.

#include <cstdint>

namespace zv::lighting {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock; wraps like a 32-bit tick count.
    virtual std::uint32_t nowMs() = 0;
    // The 1 ms pause of the strip devices' tick.
    virtual void sleepMs(std::uint32_t ms) = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t next() = 0;
};

// The process's monotonic clock.
class SteadyClock final : public Clock {
public:
    std::uint32_t nowMs() override;
    void sleepMs(std::uint32_t ms) override;
};

// Small, fast and deterministic for a given seed (xorshift32).
class XorShiftRandom final : public RandomSource {
public:
    explicit XorShiftRandom(std::uint32_t seed = 0x9E3779B9u) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    std::uint32_t next() override {
        std::uint32_t x = state_;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return state_ = x;
    }

private:
    std::uint32_t state_;
};

} // namespace zv::lighting
