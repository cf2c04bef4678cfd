/*
 * Checks the key-code helpers: the fixed keyboard, capture, media and shortcut tables, how a
 * three-byte code packs into a stored integer, the names shown for a code, and the trip between a
 * code and the editing panel's state. ShowCode fills a PanelState from a code, BuildCode turns
 * that state back into a code, and CaptureKey sets the keyboard fields from a scan code; the tests
 * call them in that order on one state. The last tests cover the per-key helpers that list the
 * macros in use, compact macro numbers for the device and renumber keys when a macro is deleted.
 */
#include "profiles/KeyCodes.h"

#include <gtest/gtest.h>

#include <set>

using namespace zv::keys;

namespace {

// Builds a key whose current code is set through setCurrent and whose factory code is copied field
// by field; with the default argument the factory code is all zeros.
KeyAssignment key(Code current, Code factory = {}) {
    KeyAssignment k;
    setCurrent(k, current);
    k.defaultKind = factory.kind;
    k.defaultParam1 = factory.p1;
    k.defaultParam2 = factory.p2;
    return k;
}

TEST(KeyCodes, TablesHaveTheirSizesAndPositions) {
    // ASSERT rather than EXPECT, so a wrong size stops the test before the loops below index both
    // tables.
    ASSERT_EQ(KeyboardTable().size(), 142u);
    ASSERT_EQ(CaptureTable().size(), 113u);
    EXPECT_EQ(MediaTable().size(), 18u);
    EXPECT_EQ(ShortcutTable().size(), 11u);
    struct Case {
        int index;
        Code code;
        const char* name;
    };
    // Key entries have p1 0 and their usage in p2, the modifier entries at 0 and 7 have a single
    // bit in p1 (0x01, 0x80) and p2 0, and later entries use other kinds such as 0x30, 0x40, 0xd0
    // and 0xa0.
    for (const Case& c :
         {Case{0, {0x20, 0x01, 0}, "keyboard_key_LCtrl"}, Case{7, {0x20, 0x80, 0}, "keyboard_key_RWin"},
          Case{8, {0x20, 0, 0x04}, "keyboard_key_A"}, Case{43, {0x20, 0, 0x27}, "keyboard_key_0"},
          Case{73, {0x20, 0, 0x46}, "keyboard_key_Print Scr"},
          Case{91, {0x20, 0, 0x58}, "keyboard_key_Num Enter"}, Case{113, {0x20, 0, 0x32}, "keyboard_key_K42"},
          Case{114, {0x30, 0x92, 0x01}, "keyboard_key_Launch App2"},
          Case{130, {0x30, 0x26, 0x02}, "wed_stop"}, Case{132, {0x40, 0x01, 0}, "keyboard_key_Power"},
          Case{139, {0xd0, 0xa2, 5}, "keyboard_key_M5"}, Case{141, {0xa0, 0x1b, 0}, "keyboard_key_GM"}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(KeyboardTable()[c.index].code, c.code);
        EXPECT_STREQ(KeyboardTable()[c.index].name, c.name);
    }
    // Capture entries stay parallel to the keyboard entries and distinct by scan code and flag.
    EXPECT_EQ(KeyboardTable()[91].value, 0x101);
    std::set<std::pair<int, int>> seen;
    // The capture table has 113 entries against 142, so only the first 113 keyboard entries are
    // compared by index; set::insert returns false on a repeated (scan, extended) pair.
    for (std::size_t i = 0; i < CaptureTable().size(); ++i) {
        EXPECT_EQ(CaptureTable()[i].vk, KeyboardTable()[i].value) << i;
        EXPECT_TRUE(seen.insert({CaptureTable()[i].scan, CaptureTable()[i].extended}).second) << i;
    }
}

TEST(KeyCodes, StoredIntegerRoundTrips) {
    struct Case {
        Code code;
        std::int32_t stored;
    };
    // The stored form is kind << 16 | p1 << 8 | p2: {0x20, 0x01, 0x04} gives 0x200104, which is
    // 2097412, and {0x20, 0, 0x04} gives 0x200004, which is 2097156.
    for (const Case& c :
         {Case{{0x20, 0, 0x04}, 2097156}, Case{{0x20, 0x01, 0x04}, 2097412}, Case{{0, 0, 0}, 0},
          Case{{0xd0, 0xa2, 5}, 0xd0a205}, Case{{0x12, 0x35, 0xFD}, 0x1235FD}}) {
        EXPECT_EQ(toStored(c.code), c.stored);
        EXPECT_EQ(fromStored(c.stored), c.code);
    }
    // Only the low 24 bits of a stored value are a code.
    EXPECT_EQ(fromStored(0x7200010), (Code{0x20, 0x00, 0x10}));
}

TEST(KeyCodes, DisplayNames) {
    // Macro names are taken by index: kind 0x70 with p1 1 shows "reload", while p1 2 is past this
    // two-name list and shows nothing.
    const std::vector<std::string> macros{"jump", "reload"};
    using Names = std::vector<std::string>;
    struct Case {
        Code code;
        Names names;
    };
    for (const Case& c : {
             // An empty list means the code has no display name; a keyboard code with a modifier
             // bit gives the modifier's name first and then the key's.
             Case{{0x20, 0x01, 0x04}, {"keyboard_key_LCtrl", "keyboard_key_A"}},
             Case{{0x20, 0x02, 0x57}, {"keyboard_key_LShift", "keyboard_key_Num +"}},
             Case{{0x20, 0x10, 0x06}, {"custem_copy"}}, // a shortcut before its parts
             Case{{0x20, 0x00, 0x04}, {"keyboard_key_A"}},
             Case{{0x00, 0x00, 0x00}, {"close_text"}},
             Case{{0x10, 0x02, 0x00}, {"mouse_key_right"}},
             Case{{0x11, 0x00, 0x83}, {"mouse_key_right_Swing"}},
             Case{{0x11, 0x00, 0x03}, {"mouse_key_left_Swing"}},
             Case{{0x12, 0x00, 0xFD}, {"mouse_key_down_Swing"}},
             Case{{0x12, 0x00, 0x03}, {"mouse_key_up_Swing"}},
             Case{{0x13, 0x03, 0x00}, {"mouse_key_DPI_loop"}},
             Case{{0x14, 0x78, 0x02}, {"mouse_key_fire_key"}},
             Case{{0x16, 0x90, 0x01}, {"mouse_key_DPI_shift"}},
             Case{{0x22, 0x00, 0x04}, {"custem_select_all"}},
             Case{{0x22, 0x00, 0x09}, {}},
             Case{{0x23, 0x00, 0x00}, {"show_window"}},
             Case{{0x30, 0xE9, 0x00}, {"media_vol_add"}},
             Case{{0x40, 0x02, 0x00}, {"system_sleep"}},
             Case{{0x70, 0x01, 0x00}, {"reload"}},
             Case{{0x71, 0x02, 0x05}, {}},
             Case{{0x72, 0x03, 0x00}, {"gun_4_txt"}},
             Case{{0x72, 0x04, 0x00}, {}},
             Case{{0xa0, 0x00, 0x00}, {"close_text"}},
             Case{{0xa0, 0x02, 0x00}, {"mouse_key_smart_key"}},
             Case{{0xd0, 0xa2, 0x03}, {"keyboard_key_M3"}},
             Case{{0x15, 0x01, 0x00}, {}},
             Case{{0xb0, 0x00, 0x00}, {}},
             Case{{0x99, 0x01, 0x02}, {"\xe5\x85\xb3\xe9\x97\xad"}}, // a kind the system does not know
         }) {
        // The stored integer in the trace names the failing code.
        SCOPED_TRACE(toStored(c.code));
        EXPECT_EQ(DisplayName(c.code, macros), c.names);
    }
}

// Showing a code and building it again from what is shown.
TEST(KeyCodes, ShowAndBuildRoundTrip) {
    const int macroCount = 2;
    struct Case {
        Code code;
        int function;
        Code rebuilt;
    };
    // Function numbers by kind as these cases show: 0x10 to 0x14 give 1 to 5, 0x20 gives 6 unless
    // the pair matches a shortcut entry (then 11), 0x30 gives 7, 0x40 gives 8, 0x70 and 0x71 share
    // 9, and 0x72 gives 10.
    for (const Case& c : {
             Case{{0x10, 0x10, 0}, 1, {0x10, 0x10, 0}}, Case{{0x11, 0x35, 0x83}, 2, {0x11, 0x35, 0x83}},
             Case{{0x11, 0x35, 0x03}, 2, {0x11, 0x35, 0x03}}, Case{{0x12, 0x35, 0xFD}, 3, {0x12, 0x35, 0xFD}},
             Case{{0x12, 0x35, 0x03}, 3, {0x12, 0x35, 0x03}}, Case{{0x13, 0x02, 0}, 4, {0x13, 0x02, 0}},
             Case{{0x14, 120, 2}, 5, {0x14, 120, 2}}, Case{{0x20, 0x01, 0x04}, 6, {0x20, 0x01, 0x04}},
             Case{{0x20, 0x00, 0x04}, 6, {0x20, 0x00, 0x04}},
             Case{{0x20, 0x10, 0x06}, 11, {0x20, 0x10, 0x06}},
             Case{{0x30, 0xCD, 0x00}, 7, {0x30, 0xCD, 0x00}}, Case{{0x40, 0x04, 0x00}, 8, {0x40, 0x04, 0x00}},
             Case{{0x70, 0x01, 0x03}, 9, {0x70, 0x01, 0x03}}, Case{{0x71, 0x01, 0x05}, 9, {0x71, 0x01, 0x05}},
             Case{{0x72, 0x02, 0x00}, 10, {0x72, 0x02, 0x00}},
             Case{{0x00, 0x00, 0x00}, 0, {0xa0, 0x1b, 0x00}}, // function 0 builds the factory code
         }) {
        SCOPED_TRACE(toStored(c.code));
        PanelState s;
        // ShowCode may change the code it is given, so a copy is passed, and that same copy is
        // handed to BuildCode as the edited code.
        Code edited = c.code;
        ShowCode(s, edited, macroCount);
        EXPECT_EQ(s.function, c.function);
        EXPECT_EQ(BuildCode(s, edited, {0xa0, 0x1b, 0}, macroCount), c.rebuilt);
    }
}

TEST(KeyCodes, ShownPanelState) {
    { // wheel down by 3
        PanelState s;
        // p2 0xFD read as a signed byte is -3, giving amount 3 with direction 1; p1 0x21 splits
        // into delay 2 (high nibble) and speed 1 (low nibble).
        Code c{0x12, 0x21, 0xFD};
        ShowCode(s, c, 0);
        EXPECT_EQ(s.wheelAmount, "3");
        EXPECT_EQ(s.wheelDirection, 1);
        EXPECT_EQ(s.wheelDelay, "2");
        EXPECT_EQ(s.wheelSpeed, "1");
    }
    { // tilt right by 3
        PanelState s;
        // 0x83 has the top bit set for direction 1 and 3 in the low seven bits.
        Code c{0x11, 0x00, 0x83};
        ShowCode(s, c, 0);
        EXPECT_EQ(s.swingAmount, "3");
        EXPECT_EQ(s.swingDirection, 1);
    }
    { // macro 2 with repeat 5 while only macros 0 and 1 exist: no macro selected
        PanelState s;
        Code c{0x71, 0x02, 0x05};
        ShowCode(s, c, 2);
        EXPECT_EQ(s.function, 9);
        EXPECT_EQ(s.macro, -1);
        EXPECT_FALSE(s.cycleVisible);
        EXPECT_EQ(s.macroMode, 4);
        // Without a macro the edited code stays.
        EXPECT_EQ(BuildCode(s, c, {}, 2), c);
    }
    { // a shortcut with right Ctrl selects its item
        PanelState s;
        // p1 0x10 with usage 0x16 still matches a shortcut entry, so function 11 is chosen rather
        // than 6.
        Code c{0x20, 0x10, 0x16};
        ShowCode(s, c, 0);
        EXPECT_EQ(s.function, 11);
        EXPECT_STREQ(ShortcutTable()[s.shortcut].name, "custem_save");
    }
    { // left Ctrl with A: box 1 and the key's name
        PanelState s;
        Code c{0x20, 0x01, 0x04};
        ShowCode(s, c, 0);
        EXPECT_EQ(s.modifierBox, 1);
        EXPECT_EQ(s.keyText, "keyboard_key_A");
    }
    { // an unknown keyboard key: no box, no text, the edited code cleared
        PanelState s;
        Code c{0x20, 0x00, 0xF0};
        ShowCode(s, c, 0);
        EXPECT_EQ(s.modifierBox, -1);
        EXPECT_EQ(s.keyText, "");
        EXPECT_EQ(c, (Code{0x20, 0, 0}));
    }
    { // a right-side modifier bit with a key is taken as no modifier
        PanelState s;
        // 0x08 is a single modifier bit and maps to box 4; 0x05 sets two bits, which no single box
        // stands for, so the box is 0 and p1 is zeroed in the code passed in.
        Code c{0x20, 0x08, 0x04};
        ShowCode(s, c, 0);
        EXPECT_EQ(s.modifierBox, 4);
        Code d{0x20, 0x05, 0x04};
        ShowCode(s, d, 0);
        EXPECT_EQ(s.modifierBox, 0);
        EXPECT_EQ(d.p1, 0);
    }
    { // kinds without a function
        PanelState s;
        // Kind 0x50 belongs to no function, so ShowCode leaves function at -1.
        Code c{0x50, 1, 2};
        ShowCode(s, c, 0);
        EXPECT_EQ(s.function, -1);
    }
}

TEST(KeyCodes, BuildReadsFieldsAsTruncatedNumbers) {
    PanelState s;
    s.function = 3;
    s.wheelDelay = "17"; // 4 bits: 1
    s.wheelSpeed = "x";  // not a number: 0
    s.wheelAmount = "3";
    s.wheelDirection = 1;
    // Delay 17 masked to 4 bits is 1 and goes in the high nibble of p1, speed 0 in the low nibble,
    // giving 0x10; amount 3 with direction 1 becomes -3, stored as 0xFD.
    EXPECT_EQ(BuildCode(s, {}, {}, 0), (Code{0x12, 0x10, 0xFD}));
    s.function = 2;
    s.swingAmount = "131"; // 7 bits: 3
    s.swingDirection = 0;
    // Direction 0 keeps the amount positive with the top bit clear: 0x03.
    EXPECT_EQ(BuildCode(s, {}, {}, 0), (Code{0x11, 0x00, 0x03}));
    s.function = 5;
    s.fireInterval = "300"; // 8 bits: 44
    s.fireCount = "2abc";
    // "2abc" reads as 2, from its leading digits.
    EXPECT_EQ(BuildCode(s, {}, {}, 0), (Code{0x14, 44, 2}));
    // A list without a selection keeps the edited code.
    s.function = 7;
    s.media = -1;
    EXPECT_EQ(BuildCode(s, {0x10, 1, 0}, {}, 0), (Code{0x10, 1, 0}));
    s.function = 6;
    s.modifierBox = 1;
    s.keyText = "keyboard_key_A";
    s.capturedUsage = 0x04;
    // Box 1 puts bit 0x01 in p1 and the captured usage 0x04 goes in p2: 0x200104, which is
    // 2097412.
    EXPECT_EQ(toStored(BuildCode(s, {}, {}, 0)), 2097412);
    // A number past 64 bits keeps its low 32 bits (no overflow trap): 10^20 - 1 mod 2^32.
    EXPECT_EQ(readNumber("99999999999999999999"), 1661992959);
    // Leading spaces are skipped and reading stops at the first non-digit.
    EXPECT_EQ(readNumber(" 42x"), 42);
}

TEST(KeyCodes, CaptureKeys) {
    struct Case {
        std::uint8_t scan;
        bool extended;
        int boxBefore;
        int boxAfter;
        Code code;
    };
    for (const Case& c : {
             // Boxes 1 to 4 are Ctrl, Shift, Alt and Win as these cases show; a left modifier sets
             // its low bit (Shift 0x02) and a right one with the extended flag its high bit (Ctrl
             // 0x10, Alt 0x40), while a plain key keeps a chosen box and turns -1 into 0.
             Case{0x2A, false, -1, 2, {0x20, 0x02, 0x00}}, // left Shift alone
             Case{0x38, true, -1, 3, {0x20, 0x40, 0x00}},  // right Alt: the Alt box
             Case{0x1D, true, -1, 1, {0x20, 0x10, 0x00}},  // right Ctrl
             Case{0x1E, false, -1, 0, {0x20, 0x00, 0x04}}, // A without a box
             Case{0x1E, false, 1, 1, {0x20, 0x01, 0x04}},  // A with Ctrl selected
             Case{0x1C, true, 0, 0, {0x20, 0x00, 0x58}},   // Num Enter
         }) {
        SCOPED_TRACE(c.scan);
        PanelState s;
        s.function = 6;
        s.modifierBox = c.boxBefore;
        // The result is empty when the scan code and flag are not in the capture table.
        auto code = CaptureKey(s, {}, {}, 0, c.scan, c.extended);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, c.code);
        EXPECT_EQ(s.modifierBox, c.boxAfter);
    }
    PanelState s;
    EXPECT_FALSE(CaptureKey(s, {}, {}, 0, 0x6C, false)); // not in the table
}

TEST(KeyCodes, DeviceKeyTableCompactsMacroNumbers) {
    const Code factory{0x10, 0x04, 0};
    // Macros 4, 1, 4 in key order with five macros: device numbers 0, 1, 0.
    std::vector<KeyAssignment> keys{key({0x70, 4, 1}, factory), key({0x20, 0, 4}), key({0x71, 1, 5}, factory),
                                    key({0x70, 4, 0}, factory)};
    // Each macro is listed once, in the order the keys first use it, and keys of other kinds are
    // skipped; a macro's device number is its position in this list.
    EXPECT_EQ(MacroListInUse(keys, 5), (std::vector<int>{4, 1}));
    const auto codes = DeviceKeyCodes(keys, 5);
    // Only p1 changes: 0x700401 becomes 0x700001 because macro 4 is first, and macro 1 stays 0x01
    // because it is second.
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{0x700001, 0x200004, 0x710105, 0x700000}));
    // A macro number past the list gives the factory code and is not listed.
    keys[2] = key({0x71, 2, 5}, factory);
    EXPECT_EQ(MacroListInUse(keys, 2), (std::vector<int>{}));
    // With two macros, numbers 4 and 2 are both past the list, so the list is empty and key 2
    // stores its factory code.
    EXPECT_EQ(DeviceKeyCodes(keys, 2)[2], static_cast<std::uint32_t>(toStored(factory)));
    // Keys without a slot on the device are not walked.
    const bool present[] = {false, true, true, true};
    // Key 0 is skipped, so macro 2 from key 2 comes first and macro 4 from key 3 second.
    EXPECT_EQ(MacroListInUse(keys, 5, present), (std::vector<int>{2, 4}));
}

TEST(KeyCodes, DeleteRenumbersKeys) {
    const Code factory{0x10, 0x02, 0};
    std::vector<KeyAssignment> keys{key({0x70, 0, 1}, factory), key({0x70, 1, 1}, factory),
                                    key({0x71, 2, 9}, factory), key({0x20, 0, 1}, factory)};
    // Deleting macro 1: the key on macro 1 falls back to its factory code, macro 2 moves down to
    // 1, macro 0 and the keyboard key stay; the call returns true here and false below, where no
    // key uses macro 5 or higher.
    EXPECT_TRUE(RenumberForDelete(keys, 1));
    EXPECT_EQ(currentOf(keys[0]), (Code{0x70, 0, 1}));
    EXPECT_EQ(currentOf(keys[1]), factory);
    EXPECT_EQ(currentOf(keys[2]), (Code{0x71, 1, 9}));
    EXPECT_EQ(currentOf(keys[3]), (Code{0x20, 0, 1}));
    EXPECT_FALSE(RenumberForDelete(keys, 5));
}

} // namespace
