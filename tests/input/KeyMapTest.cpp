// The recordable keys map from Linux key codes to the key-capture table's scan codes and back.
#include "input/KeyMap.h"
#include "profiles/KeyCodes.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <iterator>

namespace {

using namespace zv::input;

// Every key the capture knows, pressed as the Linux key of its name, is captured as the keyboard
// entry of that name (entries 0-112, the key-capture table's), and maps back to that Linux key.
TEST(KeyMap, EveryCapturedKeyIsTheEntryOfItsName) {
    // Pairs a Linux key code with the name the keyboard table holds for the entry that key is
    // captured as.
    struct Case {
        std::uint16_t linuxCode;
        const char* name;
    };
    // The count of cases is checked against the capture table below, so each recordable key added
    // or removed needs its case here.
    const Case cases[] = {
        {KEY_LEFTCTRL, "keyboard_key_LCtrl"},
        {KEY_LEFTSHIFT, "keyboard_key_LShift"},
        {KEY_LEFTALT, "keyboard_key_LAlt"},
        {KEY_LEFTMETA, "keyboard_key_LWin"},
        {KEY_RIGHTCTRL, "keyboard_key_RCtrl"},
        {KEY_RIGHTSHIFT, "keyboard_key_RShift"},
        {KEY_RIGHTALT, "keyboard_key_RAlt"},
        {KEY_RIGHTMETA, "keyboard_key_RWin"},
        {KEY_A, "keyboard_key_A"},
        {KEY_B, "keyboard_key_B"},
        {KEY_C, "keyboard_key_C"},
        {KEY_D, "keyboard_key_D"},
        {KEY_E, "keyboard_key_E"},
        {KEY_F, "keyboard_key_F"},
        {KEY_G, "keyboard_key_G"},
        {KEY_H, "keyboard_key_H"},
        {KEY_I, "keyboard_key_I"},
        {KEY_J, "keyboard_key_J"},
        {KEY_K, "keyboard_key_K"},
        {KEY_L, "keyboard_key_L"},
        {KEY_M, "keyboard_key_M"},
        {KEY_N, "keyboard_key_N"},
        {KEY_O, "keyboard_key_O"},
        {KEY_P, "keyboard_key_P"},
        {KEY_Q, "keyboard_key_Q"},
        {KEY_R, "keyboard_key_R"},
        {KEY_S, "keyboard_key_S"},
        {KEY_T, "keyboard_key_T"},
        {KEY_U, "keyboard_key_U"},
        {KEY_V, "keyboard_key_V"},
        {KEY_W, "keyboard_key_W"},
        {KEY_X, "keyboard_key_X"},
        {KEY_Y, "keyboard_key_Y"},
        {KEY_Z, "keyboard_key_Z"},
        {KEY_1, "keyboard_key_1"},
        {KEY_2, "keyboard_key_2"},
        {KEY_3, "keyboard_key_3"},
        {KEY_4, "keyboard_key_4"},
        {KEY_5, "keyboard_key_5"},
        {KEY_6, "keyboard_key_6"},
        {KEY_7, "keyboard_key_7"},
        {KEY_8, "keyboard_key_8"},
        {KEY_9, "keyboard_key_9"},
        {KEY_0, "keyboard_key_0"},
        {KEY_ENTER, "keyboard_key_Enter"},
        {KEY_ESC, "keyboard_key_Esc"},
        {KEY_BACKSPACE, "keyboard_key_BackSpace"},
        {KEY_TAB, "keyboard_key_Tab"},
        {KEY_SPACE, "keyboard_key_Space"},
        {KEY_MINUS, "keyboard_key_-"},
        {KEY_EQUAL, "keyboard_key_="},
        {KEY_LEFTBRACE, "keyboard_key_["},
        {KEY_RIGHTBRACE, "keyboard_key_]"},
        {KEY_BACKSLASH, "keyboard_key_xiegang"},
        {KEY_SEMICOLON, "keyboard_key_;"},
        {KEY_APOSTROPHE, "keyboard_key_'"},
        {KEY_GRAVE, "keyboard_key_`"},
        {KEY_COMMA, "keyboard_key_<"},
        {KEY_DOT, "keyboard_key_."},
        {KEY_SLASH, "keyboard_key_/"},
        {KEY_CAPSLOCK, "keyboard_key_Caplk"},
        {KEY_F1, "keyboard_key_F1"},
        {KEY_F2, "keyboard_key_F2"},
        {KEY_F3, "keyboard_key_F3"},
        {KEY_F4, "keyboard_key_F4"},
        {KEY_F5, "keyboard_key_F5"},
        {KEY_F6, "keyboard_key_F6"},
        {KEY_F7, "keyboard_key_F7"},
        {KEY_F8, "keyboard_key_F8"},
        {KEY_F9, "keyboard_key_F9"},
        {KEY_F10, "keyboard_key_F10"},
        {KEY_F11, "keyboard_key_F11"},
        {KEY_F12, "keyboard_key_F12"},
        {KEY_SYSRQ, "keyboard_key_Print Scr"},
        {KEY_SCROLLLOCK, "keyboard_key_Scroll Lock"},
        {KEY_PAUSE, "keyboard_key_Pause"},
        {KEY_INSERT, "keyboard_key_Insert"},
        {KEY_HOME, "keyboard_key_Home"},
        {KEY_PAGEUP, "keyboard_key_Page Up"},
        {KEY_DELETE, "keyboard_key_Delete"},
        {KEY_END, "keyboard_key_End"},
        {KEY_PAGEDOWN, "keyboard_key_Page Down"},
        {KEY_RIGHT, "keyboard_key_Right"},
        {KEY_LEFT, "keyboard_key_Left"},
        {KEY_DOWN, "keyboard_key_Down"},
        {KEY_UP, "keyboard_key_Up"},
        {KEY_NUMLOCK, "keyboard_key_Num Lock"},
        {KEY_KPSLASH, "keyboard_key_Num /"},
        {KEY_KPASTERISK, "keyboard_key_Num *"},
        {KEY_KPMINUS, "keyboard_key_Num -"},
        {KEY_KPPLUS, "keyboard_key_Num +"},
        {KEY_KPENTER, "keyboard_key_Num Enter"},
        {KEY_KP1, "keyboard_key_Num 1"},
        {KEY_KP2, "keyboard_key_Num 2"},
        {KEY_KP3, "keyboard_key_Num 3"},
        {KEY_KP4, "keyboard_key_Num 4"},
        {KEY_KP5, "keyboard_key_Num 5"},
        {KEY_KP6, "keyboard_key_Num 6"},
        {KEY_KP7, "keyboard_key_Num 7"},
        {KEY_KP8, "keyboard_key_Num 8"},
        {KEY_KP9, "keyboard_key_Num 9"},
        {KEY_KP0, "keyboard_key_Num 0"},
        {KEY_KPDOT, "keyboard_key_Decimal"},
        {KEY_COMPOSE, "keyboard_key_App"},
        {KEY_102ND, "keyboard_key_K45"},
        {KEY_RO, "keyboard_key_K56"},
        {KEY_YEN, "keyboard_key_K14"},
        {KEY_KPCOMMA, "keyboard_key_K107"},
        {KEY_MUHENKAN, "keyboard_key_K131"},
        {KEY_HENKAN, "keyboard_key_K132"},
        {KEY_KATAKANAHIRAGANA, "keyboard_key_K133"},
        {KEY_HANJA, "keyboard_key_K150"},
        {KEY_HANGEUL, "keyboard_key_K151"},
    };
    // Entry i of the capture table and entry i of the keyboard table describe the same key, which
    // lets a scan match be looked up by name.
    const auto capture = zv::keys::CaptureTable();
    // ASSERT stops the test on a count mismatch, before any key is tried.
    ASSERT_EQ(std::size(cases), capture.size());
    for (const Case& c : cases) {
        // Every failure inside the loop then names the key being tried, even where the assertion
        // prints only numbers.
        SCOPED_TRACE(c.name);
        const auto scan = ScanKeyOfLinux(c.linuxCode);
        // Each listed Linux key must be recordable; the result is dereferenced below.
        ASSERT_TRUE(scan);
        // The first entry with the scan code and extended flag, as the key capture takes it.
        std::size_t entry = 0;
        // The flag is compared as truth because the table stores it as a number; the first match
        // wins, so of two entries with the same scan code and flag only the earlier could ever be
        // named.
        while (entry < capture.size() &&
               !(capture[entry].scan == scan->scanCode && (capture[entry].extended != 0) == scan->extended))
            ++entry;
        // Reaching the end means no entry carries that scan code and flag.
        ASSERT_LT(entry, capture.size());
        EXPECT_STREQ(zv::keys::KeyboardTable()[entry].name, c.name);
        // The scan key must map back to the same Linux key.
        EXPECT_EQ(LinuxOfScanKey(*scan), c.linuxCode);
    }
}

TEST(KeyMap, KeysThatShareAScanCodeAreToldApartByTheExtendedFlag) {
    // The scan code and extended flag each Linux key must give.
    struct Case {
        std::uint16_t code;
        std::uint16_t scan;
        bool extended;
    } cases[] = {
        {KEY_LEFTCTRL, 0x1D, false},   {KEY_RIGHTCTRL, 0x1D, true}, {KEY_ENTER, 0x1C, false},
        {KEY_KPENTER, 0x1C, true},     {KEY_PAUSE, 0x45, false},    {KEY_NUMLOCK, 0x45, true},
        {KEY_KPASTERISK, 0x37, false}, {KEY_SYSRQ, 0x37, true},     {KEY_SLASH, 0x35, false},
        {KEY_KPSLASH, 0x35, true},     {KEY_KP8, 0x48, false},      {KEY_UP, 0x48, true},
        {KEY_LEFTMETA, 0x5B, true},    {KEY_COMPOSE, 0x5D, true},   {KEY_102ND, 0x56, false},
        {KEY_RO, 0x73, false},         {KEY_HANGEUL, 0x72, false},  {KEY_HANJA, 0x71, false},
    };
    for (const Case& c : cases) {
        // The extra parentheses keep the comma inside the brace list from splitting the macro's
        // arguments.
        EXPECT_EQ(ScanKeyOfLinux(c.code), (ScanKey{c.scan, c.extended})) << c.code;
        EXPECT_EQ(LinuxOfScanKey({c.scan, c.extended}), c.code) << c.code;
    }
    // A key outside the recordable set gives an empty result.
    EXPECT_FALSE(ScanKeyOfLinux(KEY_VOLUMEUP));
    // A scan code with an extended flag no entry carries maps to no key, so the flag is part of
    // the lookup.
    EXPECT_FALSE(LinuxOfScanKey({0x1E, true}));
    // Caps, Num and Scroll Lock count as lock keys; a letter does not.
    EXPECT_TRUE(IsLockKey(KEY_CAPSLOCK) && IsLockKey(KEY_NUMLOCK) && IsLockKey(KEY_SCROLLLOCK));
    EXPECT_FALSE(IsLockKey(KEY_A));
}

TEST(KeyMap, ButtonsGiveTheirMessagesAndXButtons) {
    // The results are computed when the array is built, before any assertion runs.
    struct Case {
        std::optional<ButtonMessages> got;
        std::uint32_t down, up;
        std::uint16_t x;
    } cases[] = {
        {ButtonOfLinux(BTN_LEFT), 0x201, 0x202, 0},
        {ButtonOfLinux(BTN_RIGHT), 0x204, 0x205, 0},
        {ButtonOfLinux(BTN_MIDDLE), 0x207, 0x208, 0},
        {ButtonOfLinux(BTN_SIDE), 0x20B, 0x20C, 1},
        {ButtonOfLinux(BTN_EXTRA), 0x20B, 0x20C, 2},
        {ButtonOfX11(1), 0x201, 0x202, 0},
        {ButtonOfX11(3), 0x204, 0x205, 0},
        {ButtonOfX11(8), 0x20B, 0x20C, 1},
        {ButtonOfX11(9), 0x20B, 0x20C, 2},
    };
    for (const Case& c : cases) {
        // ASSERT stops at the first unmapped button, so the dereferences below only see results
        // that are present.
        ASSERT_TRUE(c.got);
        EXPECT_EQ(c.got->down, c.down);
        EXPECT_EQ(c.got->up, c.up);
        // Plain buttons carry 0; the two side buttons share their down and up values and differ
        // only by 1 and 2 here.
        EXPECT_EQ(c.got->xButton, c.x);
    }
    // X11 button 4 and the touch button map to no button.
    EXPECT_FALSE(ButtonOfX11(4)); // the wheel
    EXPECT_FALSE(ButtonOfLinux(BTN_TOUCH));
}

} // namespace
