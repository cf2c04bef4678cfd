#include "input/KeyMap.h"

#include <linux/input-event-codes.h>

#include <array>

namespace zv::input {

namespace {

constexpr KeyMapEntry k(std::uint16_t linuxCode, std::uint16_t scan, bool extended = false) {
    return {linuxCode, {scan, extended}};
}
constexpr bool E = true;

// clang-format off
constexpr std::array<KeyMapEntry, 113> kKeys{{
    k(KEY_LEFTCTRL, 0x1D), k(KEY_LEFTSHIFT, 0x2A), k(KEY_LEFTALT, 0x38), k(KEY_LEFTMETA, 0x5B, E),
    k(KEY_RIGHTCTRL, 0x1D, E), k(KEY_RIGHTSHIFT, 0x36), k(KEY_RIGHTALT, 0x38, E), k(KEY_RIGHTMETA, 0x5C, E),
    k(KEY_A, 0x1E), k(KEY_B, 0x30), k(KEY_C, 0x2E), k(KEY_D, 0x20), k(KEY_E, 0x12), k(KEY_F, 0x21),
    k(KEY_G, 0x22), k(KEY_H, 0x23), k(KEY_I, 0x17), k(KEY_J, 0x24), k(KEY_K, 0x25), k(KEY_L, 0x26),
    k(KEY_M, 0x32), k(KEY_N, 0x31), k(KEY_O, 0x18), k(KEY_P, 0x19), k(KEY_Q, 0x10), k(KEY_R, 0x13),
    k(KEY_S, 0x1F), k(KEY_T, 0x14), k(KEY_U, 0x16), k(KEY_V, 0x2F), k(KEY_W, 0x11), k(KEY_X, 0x2D),
    k(KEY_Y, 0x15), k(KEY_Z, 0x2C),
    k(KEY_1, 0x02), k(KEY_2, 0x03), k(KEY_3, 0x04), k(KEY_4, 0x05), k(KEY_5, 0x06), k(KEY_6, 0x07),
    k(KEY_7, 0x08), k(KEY_8, 0x09), k(KEY_9, 0x0A), k(KEY_0, 0x0B),
    k(KEY_ENTER, 0x1C), k(KEY_ESC, 0x01), k(KEY_BACKSPACE, 0x0E), k(KEY_TAB, 0x0F), k(KEY_SPACE, 0x39),
    k(KEY_MINUS, 0x0C), k(KEY_EQUAL, 0x0D), k(KEY_LEFTBRACE, 0x1A), k(KEY_RIGHTBRACE, 0x1B),
    k(KEY_BACKSLASH, 0x2B), k(KEY_SEMICOLON, 0x27), k(KEY_APOSTROPHE, 0x28), k(KEY_GRAVE, 0x29),
    k(KEY_COMMA, 0x33), k(KEY_DOT, 0x34), k(KEY_SLASH, 0x35), k(KEY_CAPSLOCK, 0x3A),
    k(KEY_F1, 0x3B), k(KEY_F2, 0x3C), k(KEY_F3, 0x3D), k(KEY_F4, 0x3E), k(KEY_F5, 0x3F), k(KEY_F6, 0x40),
    k(KEY_F7, 0x41), k(KEY_F8, 0x42), k(KEY_F9, 0x43), k(KEY_F10, 0x44), k(KEY_F11, 0x57), k(KEY_F12, 0x58),
    k(KEY_SYSRQ, 0x37, E), k(KEY_SCROLLLOCK, 0x46), k(KEY_PAUSE, 0x45), k(KEY_INSERT, 0x52, E),
    k(KEY_HOME, 0x47, E), k(KEY_PAGEUP, 0x49, E), k(KEY_DELETE, 0x53, E), k(KEY_END, 0x4F, E),
    k(KEY_PAGEDOWN, 0x51, E), k(KEY_RIGHT, 0x4D, E), k(KEY_LEFT, 0x4B, E), k(KEY_DOWN, 0x50, E),
    k(KEY_UP, 0x48, E),
    k(KEY_NUMLOCK, 0x45, E), k(KEY_KPSLASH, 0x35, E), k(KEY_KPASTERISK, 0x37), k(KEY_KPMINUS, 0x4A),
    k(KEY_KPPLUS, 0x4E), k(KEY_KPENTER, 0x1C, E),
    k(KEY_KP1, 0x4F), k(KEY_KP2, 0x50), k(KEY_KP3, 0x51), k(KEY_KP4, 0x4B), k(KEY_KP5, 0x4C), k(KEY_KP6, 0x4D),
    k(KEY_KP7, 0x47), k(KEY_KP8, 0x48), k(KEY_KP9, 0x49), k(KEY_KP0, 0x52), k(KEY_KPDOT, 0x53),
    k(KEY_COMPOSE, 0x5D, E),
    k(KEY_102ND, 0x56), k(KEY_RO, 0x73), k(KEY_YEN, 0x7D), k(KEY_KPCOMMA, 0x7E), k(KEY_MUHENKAN, 0x7B),
    k(KEY_HENKAN, 0x79), k(KEY_KATAKANAHIRAGANA, 0x70), k(KEY_HANJA, 0x71), k(KEY_HANGEUL, 0x72),
}};
// clang-format on

constexpr std::uint32_t kLeftDown = 0x201, kLeftUp = 0x202, kRightDown = 0x204, kRightUp = 0x205,
                        kMiddleDown = 0x207, kMiddleUp = 0x208, kXDown = 0x20B, kXUp = 0x20C;

} // namespace

std::span<const KeyMapEntry> KeyMapTable() {
    return kKeys;
}

std::optional<ScanKey> ScanKeyOfLinux(std::uint16_t linuxCode) {
    for (const KeyMapEntry& e : kKeys)
        if (e.linuxCode == linuxCode) return e.scan;
    return std::nullopt;
}

std::optional<std::uint16_t> LinuxOfScanKey(ScanKey key) {
    for (const KeyMapEntry& e : kKeys)
        if (e.scan == key) return e.linuxCode;
    return std::nullopt;
}

bool IsLockKey(std::uint16_t linuxCode) {
    return linuxCode == KEY_CAPSLOCK || linuxCode == KEY_NUMLOCK || linuxCode == KEY_SCROLLLOCK;
}

std::optional<ButtonMessages> ButtonOfLinux(std::uint16_t buttonCode) {
    switch (buttonCode) {
    case BTN_LEFT: return ButtonMessages{kLeftDown, kLeftUp, 0};
    case BTN_RIGHT: return ButtonMessages{kRightDown, kRightUp, 0};
    case BTN_MIDDLE: return ButtonMessages{kMiddleDown, kMiddleUp, 0};
    case BTN_SIDE:
    case BTN_BACK: return ButtonMessages{kXDown, kXUp, 1};
    case BTN_EXTRA:
    case BTN_FORWARD: return ButtonMessages{kXDown, kXUp, 2};
    default: return std::nullopt;
    }
}

std::optional<ButtonMessages> ButtonOfX11(unsigned button) {
    switch (button) {
    case 1: return ButtonOfLinux(BTN_LEFT);
    case 2: return ButtonOfLinux(BTN_MIDDLE);
    case 3: return ButtonOfLinux(BTN_RIGHT);
    case 8: return ButtonOfLinux(BTN_SIDE);
    case 9: return ButtonOfLinux(BTN_EXTRA);
    default: return std::nullopt;
    }
}

} // namespace zv::input
