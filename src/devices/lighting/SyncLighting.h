#pragma once
// Lighting shared across devices: the common effect types that map one device's mode onto every
// other kind, and the animation of the synchronised effect that the main window writes into all
// synchronised devices at once.

#include <array>
#include <cstdint>

namespace zv::lighting {

// Device kind numbers of the catalogue.
inline constexpr int kKindKeyboard = 1;
inline constexpr int kKindMouse = 2;
inline constexpr int kKindMousePad = 3;
inline constexpr int kKindHeadset = 7;

// 0 breathing, 1 static, 2 blink, 3 colour cycle, 4 off; -1 when the mode has none.
int CommonTypeOf(int kind, int mode);
// The mode of `kind` for a common type, -1 when the kind or type is unknown.
int ModeForCommonType(int kind, int commonType);

struct SyncEffect {
    std::uint8_t commonType = 0;
    std::uint8_t brightness = 0; // level 0-4
    std::uint8_t speed = 0;      // 0-4
    std::uint8_t fx = 0;         // direction
    std::uint8_t multiColor = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct SyncColour {
    std::uint8_t r = 0, g = 0, b = 0, brightness = 0;
    // SetLedColour's value: brightness in the top byte, then red, green, blue.
    std::uint32_t value() const {
        return (std::uint32_t{brightness} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    }
    friend constexpr bool operator==(const SyncColour&, const SyncColour&) = default;
};

// The synchronised thread's animation: tick counting on the system tick and one step of the
// common type when the speed's interval is reached. State starts at 0 and is never reset.
class SyncAnimator {
public:
    explicit SyncAnimator(std::uint32_t nowMs = 0) : lastTick_(nowMs) {}
    // Counts ticks; true (and `out` set) when a step was made.
    bool Advance(const SyncEffect& fx, std::uint32_t nowMs, SyncColour& out);
    // How long the caller may sleep before the next step is due (at least 1 ms).
    int MsUntilStep(const SyncEffect& fx, std::uint32_t nowMs) const;
    // One step of the common type, whatever the tick count.
    SyncColour Step(const SyncEffect& fx, std::uint32_t nowMs);

    std::uint8_t breathPosition() const { return breath_; }
    std::uint8_t breathColourIndex() const { return breathColour_; }
    std::uint8_t cyclePosition() const { return cycle_; }
    bool blinkOn() const { return blinkOn_; }

private:
    std::uint32_t lastTick_ = 0;
    int count_ = 0;
    std::uint8_t breath_ = 0;
    std::uint8_t breathColour_ = 0;
    std::uint8_t cycle_ = 0;
    bool blinkOn_ = false;
    std::uint8_t blinkHue_ = 0;
    std::uint32_t lastBlink_ = 0;
};

} // namespace zv::lighting
