#pragma once
// The LED light state of a device: per LED (or keyboard key position) red, green, blue and a
// brightness. The engine thread writes it, the UI thread reads it for the preview cells and the
// light frames; every entry is one relaxed atomic word, so a reader never sees a torn entry and
// nothing locks.

#include <atomic>
#include <cstdint>
#include <memory>

namespace zv::lighting {

struct LedColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t brightness = 0;
    friend constexpr bool operator==(const LedColour&, const LedColour&) = default;
};

class LedLightState {
public:
    explicit LedLightState(int count)
        : count_(count < 0 ? 0 : count), entries_(std::make_unique<std::atomic<std::uint32_t>[]>(count_)) {
        for (int i = 0; i < count_; ++i) entries_[i].store(0, std::memory_order_relaxed);
    }

    int size() const { return count_; }

    LedColour get(int i) const {
        if (i < 0 || i >= count_) return {};
        return unpack(entries_[i].load(std::memory_order_relaxed));
    }
    void set(int i, LedColour c) {
        if (i >= 0 && i < count_) entries_[i].store(pack(c), std::memory_order_relaxed);
    }
    // The 32-bit value of the base's SetLedColour / GetLedColour: alpha (brightness) in the top
    // byte, then red, green, blue.
    std::uint32_t getValue(int i) const {
        const LedColour c = get(i);
        return (std::uint32_t{c.brightness} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) |
               c.b;
    }
    void setValue(int i, std::uint32_t v) {
        set(i, {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 24)});
    }

private:
    static constexpr std::uint32_t pack(LedColour c) {
        return std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) |
               (std::uint32_t{c.brightness} << 24);
    }
    static constexpr LedColour unpack(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    }

    int count_;
    std::unique_ptr<std::atomic<std::uint32_t>[]> entries_;
};

} // namespace zv::lighting
