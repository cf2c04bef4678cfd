#pragma once
// Linux key codes (<linux/input-event-codes.h>, also the X11 key code minus 8) against the set-1
// scan codes and extended flags of the recordable keys, and the mouse buttons against their
// button messages.

#include <cstdint>
#include <optional>
#include <span>

namespace zv::input {

struct ScanKey {
    std::uint16_t scanCode = 0;
    bool extended = false;
    bool operator==(const ScanKey&) const = default;
};

struct KeyMapEntry {
    std::uint16_t linuxCode = 0;
    ScanKey scan;
};

// The recordable keys, in the order of the key-capture table (113 entries).
std::span<const KeyMapEntry> KeyMapTable();
std::optional<ScanKey> ScanKeyOfLinux(std::uint16_t linuxCode);
std::optional<std::uint16_t> LinuxOfScanKey(ScanKey key);
// Caps Lock, Num Lock and Scroll Lock: the keys a recording lets through.
bool IsLockKey(std::uint16_t linuxCode);

// A mouse button as the recording sees it: the down and up messages and the X button (1 back,
// 2 forward, 0 for the others).
struct ButtonMessages {
    std::uint32_t down = 0;
    std::uint32_t up = 0;
    std::uint16_t xButton = 0;
};
// Linux button codes (BTN_LEFT ...); nothing for buttons a recording ignores.
std::optional<ButtonMessages> ButtonOfLinux(std::uint16_t buttonCode);
// X11 core buttons: 1 left, 2 middle, 3 right, 8 back, 9 forward; the wheel (4-7) is ignored.
std::optional<ButtonMessages> ButtonOfX11(unsigned button);

} // namespace zv::input
