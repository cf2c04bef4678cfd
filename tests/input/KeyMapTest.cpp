// The recordable keys map from Linux key codes to the key-capture table's scan codes and back.
#include "input/KeyMap.h"
#include "profiles/KeyCodes.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <set>

namespace {

using namespace zv::input;

TEST(KeyMap, EveryCaptureKeyMapsBothWaysInTableOrder) {
    const auto capture = zv::keys::CaptureTable();
    ASSERT_EQ(KeyMapTable().size(), capture.size());
    std::set<std::uint16_t> codes;
    for (std::size_t i = 0; i < capture.size(); ++i) {
        const ScanKey scan{capture[i].scan, capture[i].extended != 0};
        EXPECT_EQ(KeyMapTable()[i].scan, scan) << "entry " << i;
        const auto code = LinuxOfScanKey(scan);
        ASSERT_TRUE(code) << "entry " << i;
        EXPECT_EQ(ScanKeyOfLinux(*code), scan) << "entry " << i;
        EXPECT_TRUE(codes.insert(*code).second) << "Linux code used twice: " << *code;
    }
}

TEST(KeyMap, KeysThatShareAScanCodeAreToldApartByTheExtendedFlag) {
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
        EXPECT_EQ(ScanKeyOfLinux(c.code), (ScanKey{c.scan, c.extended})) << c.code;
        EXPECT_EQ(LinuxOfScanKey({c.scan, c.extended}), c.code) << c.code;
    }
    EXPECT_FALSE(ScanKeyOfLinux(KEY_VOLUMEUP));
    EXPECT_FALSE(LinuxOfScanKey({0x1E, true}));
    EXPECT_TRUE(IsLockKey(KEY_CAPSLOCK) && IsLockKey(KEY_NUMLOCK) && IsLockKey(KEY_SCROLLLOCK));
    EXPECT_FALSE(IsLockKey(KEY_A));
}

TEST(KeyMap, ButtonsGiveTheirMessagesAndXButtons) {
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
        ASSERT_TRUE(c.got);
        EXPECT_EQ(c.got->down, c.down);
        EXPECT_EQ(c.got->up, c.up);
        EXPECT_EQ(c.got->xButton, c.x);
    }
    EXPECT_FALSE(ButtonOfX11(4)); // the wheel
    EXPECT_FALSE(ButtonOfLinux(BTN_TOUCH));
}

} // namespace
