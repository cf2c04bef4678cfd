#include "profiles/KeyCodes.h"

#include <algorithm>
#include <array>

namespace zv::keys {
namespace {

constexpr Code kb(std::uint8_t usage) {
    return {kKindKeyboard, 0, usage};
}
constexpr Code cc(std::uint16_t usage) {
    return {kKindConsumer, static_cast<std::uint8_t>(usage & 0xff), static_cast<std::uint8_t>(usage >> 8)};
}

// clang-format off
constexpr std::array<TableEntry, 142> kKeyboard{{
    {0xA2, {0x20, 0x01, 0}, "keyboard_key_LCtrl"}, {0xA0, {0x20, 0x02, 0}, "keyboard_key_LShift"},
    {0xA4, {0x20, 0x04, 0}, "keyboard_key_LAlt"}, {0x5B, {0x20, 0x08, 0}, "keyboard_key_LWin"},
    {0xA3, {0x20, 0x10, 0}, "keyboard_key_RCtrl"}, {0xA1, {0x20, 0x20, 0}, "keyboard_key_RShift"},
    {0xA5, {0x20, 0x40, 0}, "keyboard_key_RAlt"}, {0x5C, {0x20, 0x80, 0}, "keyboard_key_RWin"},
    {0x41, kb(0x04), "keyboard_key_A"}, {0x42, kb(0x05), "keyboard_key_B"}, {0x43, kb(0x06), "keyboard_key_C"},
    {0x44, kb(0x07), "keyboard_key_D"}, {0x45, kb(0x08), "keyboard_key_E"}, {0x46, kb(0x09), "keyboard_key_F"},
    {0x47, kb(0x0A), "keyboard_key_G"}, {0x48, kb(0x0B), "keyboard_key_H"}, {0x49, kb(0x0C), "keyboard_key_I"},
    {0x4A, kb(0x0D), "keyboard_key_J"}, {0x4B, kb(0x0E), "keyboard_key_K"}, {0x4C, kb(0x0F), "keyboard_key_L"},
    {0x4D, kb(0x10), "keyboard_key_M"}, {0x4E, kb(0x11), "keyboard_key_N"}, {0x4F, kb(0x12), "keyboard_key_O"},
    {0x50, kb(0x13), "keyboard_key_P"}, {0x51, kb(0x14), "keyboard_key_Q"}, {0x52, kb(0x15), "keyboard_key_R"},
    {0x53, kb(0x16), "keyboard_key_S"}, {0x54, kb(0x17), "keyboard_key_T"}, {0x55, kb(0x18), "keyboard_key_U"},
    {0x56, kb(0x19), "keyboard_key_V"}, {0x57, kb(0x1A), "keyboard_key_W"}, {0x58, kb(0x1B), "keyboard_key_X"},
    {0x59, kb(0x1C), "keyboard_key_Y"}, {0x5A, kb(0x1D), "keyboard_key_Z"},
    {0x31, kb(0x1E), "keyboard_key_1"}, {0x32, kb(0x1F), "keyboard_key_2"}, {0x33, kb(0x20), "keyboard_key_3"},
    {0x34, kb(0x21), "keyboard_key_4"}, {0x35, kb(0x22), "keyboard_key_5"}, {0x36, kb(0x23), "keyboard_key_6"},
    {0x37, kb(0x24), "keyboard_key_7"}, {0x38, kb(0x25), "keyboard_key_8"}, {0x39, kb(0x26), "keyboard_key_9"},
    {0x30, kb(0x27), "keyboard_key_0"},
    {0x0D, kb(0x28), "keyboard_key_Enter"}, {0x1B, kb(0x29), "keyboard_key_Esc"},
    {0x08, kb(0x2A), "keyboard_key_BackSpace"}, {0x09, kb(0x2B), "keyboard_key_Tab"},
    {0x20, kb(0x2C), "keyboard_key_Space"}, {0xBD, kb(0x2D), "keyboard_key_-"}, {0xBB, kb(0x2E), "keyboard_key_="},
    {0xDB, kb(0x2F), "keyboard_key_["}, {0xDD, kb(0x30), "keyboard_key_]"}, {0xDC, kb(0x31), "keyboard_key_xiegang"},
    {0xBA, kb(0x33), "keyboard_key_;"}, {0xDE, kb(0x34), "keyboard_key_'"}, {0xC0, kb(0x35), "keyboard_key_`"},
    {0xBC, kb(0x36), "keyboard_key_<"}, {0xBE, kb(0x37), "keyboard_key_."}, {0xBF, kb(0x38), "keyboard_key_/"},
    {0x14, kb(0x39), "keyboard_key_Caplk"},
    {0x70, kb(0x3A), "keyboard_key_F1"}, {0x71, kb(0x3B), "keyboard_key_F2"}, {0x72, kb(0x3C), "keyboard_key_F3"},
    {0x73, kb(0x3D), "keyboard_key_F4"}, {0x74, kb(0x3E), "keyboard_key_F5"}, {0x75, kb(0x3F), "keyboard_key_F6"},
    {0x76, kb(0x40), "keyboard_key_F7"}, {0x77, kb(0x41), "keyboard_key_F8"}, {0x78, kb(0x42), "keyboard_key_F9"},
    {0x79, kb(0x43), "keyboard_key_F10"}, {0x7A, kb(0x44), "keyboard_key_F11"}, {0x7B, kb(0x45), "keyboard_key_F12"},
    {0x2C, kb(0x46), "keyboard_key_Print Scr"}, {0x91, kb(0x47), "keyboard_key_Scroll Lock"},
    {0x13, kb(0x48), "keyboard_key_Pause"}, {0x2D, kb(0x49), "keyboard_key_Insert"},
    {0x24, kb(0x4A), "keyboard_key_Home"}, {0x21, kb(0x4B), "keyboard_key_Page Up"},
    {0x2E, kb(0x4C), "keyboard_key_Delete"}, {0x23, kb(0x4D), "keyboard_key_End"},
    {0x22, kb(0x4E), "keyboard_key_Page Down"}, {0x27, kb(0x4F), "keyboard_key_Right"},
    {0x25, kb(0x50), "keyboard_key_Left"}, {0x28, kb(0x51), "keyboard_key_Down"}, {0x26, kb(0x52), "keyboard_key_Up"},
    {0x90, kb(0x53), "keyboard_key_Num Lock"}, {0x6F, kb(0x54), "keyboard_key_Num /"},
    {0x6A, kb(0x55), "keyboard_key_Num *"}, {0x6D, kb(0x56), "keyboard_key_Num -"},
    {0x6B, kb(0x57), "keyboard_key_Num +"}, {0x101, kb(0x58), "keyboard_key_Num Enter"},
    {0x61, kb(0x59), "keyboard_key_Num 1"}, {0x62, kb(0x5A), "keyboard_key_Num 2"}, {0x63, kb(0x5B), "keyboard_key_Num 3"},
    {0x64, kb(0x5C), "keyboard_key_Num 4"}, {0x65, kb(0x5D), "keyboard_key_Num 5"}, {0x66, kb(0x5E), "keyboard_key_Num 6"},
    {0x67, kb(0x5F), "keyboard_key_Num 7"}, {0x68, kb(0x60), "keyboard_key_Num 8"}, {0x69, kb(0x61), "keyboard_key_Num 9"},
    {0x60, kb(0x62), "keyboard_key_Num 0"}, {0x6E, kb(0x63), "keyboard_key_Decimal"}, {0x5D, kb(0x65), "keyboard_key_App"},
    {0xE2, kb(0x64), "keyboard_key_K45"}, {0xC1, kb(0x87), "keyboard_key_K56"}, {0xE5, kb(0x89), "keyboard_key_K14"},
    {0xC2, kb(0x85), "keyboard_key_K107"}, {0x1D, kb(0x8B), "keyboard_key_K131"}, {0x1C, kb(0x8A), "keyboard_key_K132"},
    {0x15, kb(0x88), "keyboard_key_K133"}, {0x19, kb(0x91), "keyboard_key_K150"}, {0x1F, kb(0x90), "keyboard_key_K151"},
    {0xDF, kb(0x32), "keyboard_key_K42"},
    {0xB6, cc(0x0192), "keyboard_key_Launch App2"}, {0xAC, cc(0x0223), "keyboard_key_Browaer Home"},
    {0xB3, cc(0x00CD), "keyboard_key_Media Play Pause"}, {0xAA, cc(0x0221), "keyboard_key_Browser Search"},
    {0xB4, cc(0x018A), "keyboard_key_Launch Mail"}, {0xAF, cc(0x00E9), "keyboard_key_Volume Up"},
    {0xAD, cc(0x00E2), "keyboard_key_Volume Mute"}, {0xB2, cc(0x00B7), "keyboard_key_Media Stop"},
    {0xAE, cc(0x00EA), "keyboard_key_Volume Down"}, {0xAB, cc(0x022A), "keyboard_key_Browser Favorites"},
    {0xA7, cc(0x0225), "keyboard_key_Browser ForWard"}, {0xA6, cc(0x0224), "keyboard_key_Browser Back"},
    {0xB1, cc(0x00B6), "keyboard_key_Media Prev Track"}, {0xB0, cc(0x00B5), "keyboard_key_Media Next Track"},
    {0xB7, cc(0x0194), "keyboard_key_Computer"}, {0xA8, cc(0x0227), "keyboard_key_Browser Refresh"},
    {0xA9, cc(0x0226), "wed_stop"}, {0xB5, cc(0x0183), "keyboard_key_Launch Media Select"},
    {0x103, {0x40, 0x01, 0}, "keyboard_key_Power"}, {0x104, {0x40, 0x02, 0}, "keyboard_key_Sleep"},
    {0x105, {0x40, 0x04, 0}, "keyboard_key_Wakeup"},
    {0, {0xd0, 0xa2, 1}, "keyboard_key_M1"}, {0, {0xd0, 0xa2, 2}, "keyboard_key_M2"}, {0, {0xd0, 0xa2, 3}, "keyboard_key_M3"},
    {0, {0xd0, 0xa2, 4}, "keyboard_key_M4"}, {0, {0xd0, 0xa2, 5}, "keyboard_key_M5"},
    {0, {0xa0, 0x01, 0}, "keyboard_key_FN"}, {0, {0xa0, 0x1b, 0}, "keyboard_key_GM"},
}};

constexpr std::array<CaptureEntry, 113> kCapture{{
    {0xA2, 0x1D, 0}, {0xA0, 0x2A, 0}, {0xA4, 0x38, 0}, {0x5B, 0x5B, 1},
    {0xA3, 0x1D, 1}, {0xA1, 0x36, 0}, {0xA5, 0x38, 1}, {0x5C, 0x5C, 1},
    {0x41, 0x1E, 0}, {0x42, 0x30, 0}, {0x43, 0x2E, 0}, {0x44, 0x20, 0}, {0x45, 0x12, 0}, {0x46, 0x21, 0},
    {0x47, 0x22, 0}, {0x48, 0x23, 0}, {0x49, 0x17, 0}, {0x4A, 0x24, 0}, {0x4B, 0x25, 0}, {0x4C, 0x26, 0},
    {0x4D, 0x32, 0}, {0x4E, 0x31, 0}, {0x4F, 0x18, 0}, {0x50, 0x19, 0}, {0x51, 0x10, 0}, {0x52, 0x13, 0},
    {0x53, 0x1F, 0}, {0x54, 0x14, 0}, {0x55, 0x16, 0}, {0x56, 0x2F, 0}, {0x57, 0x11, 0}, {0x58, 0x2D, 0},
    {0x59, 0x15, 0}, {0x5A, 0x2C, 0},
    {0x31, 0x02, 0}, {0x32, 0x03, 0}, {0x33, 0x04, 0}, {0x34, 0x05, 0}, {0x35, 0x06, 0}, {0x36, 0x07, 0},
    {0x37, 0x08, 0}, {0x38, 0x09, 0}, {0x39, 0x0A, 0}, {0x30, 0x0B, 0},
    {0x0D, 0x1C, 0}, {0x1B, 0x01, 0}, {0x08, 0x0E, 0}, {0x09, 0x0F, 0}, {0x20, 0x39, 0}, {0xBD, 0x0C, 0},
    {0xBB, 0x0D, 0}, {0xDB, 0x1A, 0}, {0xDD, 0x1B, 0}, {0xDC, 0x2B, 0}, {0xBA, 0x27, 0}, {0xDE, 0x28, 0},
    {0xC0, 0x29, 0}, {0xBC, 0x33, 0}, {0xBE, 0x34, 0}, {0xBF, 0x35, 0}, {0x14, 0x3A, 0},
    {0x70, 0x3B, 0}, {0x71, 0x3C, 0}, {0x72, 0x3D, 0}, {0x73, 0x3E, 0}, {0x74, 0x3F, 0}, {0x75, 0x40, 0},
    {0x76, 0x41, 0}, {0x77, 0x42, 0}, {0x78, 0x43, 0}, {0x79, 0x44, 0}, {0x7A, 0x57, 0}, {0x7B, 0x58, 0},
    {0x2C, 0x37, 1}, {0x91, 0x46, 0}, {0x13, 0x45, 0}, {0x2D, 0x52, 1}, {0x24, 0x47, 1}, {0x21, 0x49, 1},
    {0x2E, 0x53, 1}, {0x23, 0x4F, 1}, {0x22, 0x51, 1}, {0x27, 0x4D, 1}, {0x25, 0x4B, 1}, {0x28, 0x50, 1},
    {0x26, 0x48, 1},
    {0x90, 0x45, 1}, {0x6F, 0x35, 1}, {0x6A, 0x37, 0}, {0x6D, 0x4A, 0}, {0x6B, 0x4E, 0}, {0x101, 0x1C, 1},
    {0x61, 0x4F, 0}, {0x62, 0x50, 0}, {0x63, 0x51, 0}, {0x64, 0x4B, 0}, {0x65, 0x4C, 0}, {0x66, 0x4D, 0},
    {0x67, 0x47, 0}, {0x68, 0x48, 0}, {0x69, 0x49, 0}, {0x60, 0x52, 0}, {0x6E, 0x53, 0}, {0x5D, 0x5D, 1},
    {0xE2, 0x56, 0}, {0xC1, 0x73, 0}, {0xE5, 0x7D, 0}, {0xC2, 0x7E, 0}, {0x1D, 0x7B, 0}, {0x1C, 0x79, 0},
    {0x15, 0x70, 0}, {0x19, 0x71, 0}, {0x1F, 0x72, 0},
}};

constexpr std::array<TableEntry, 5> kMouse{{
    {0, {0x10, 0x01, 0}, "mouse_key_left"}, {1, {0x10, 0x04, 0}, "mouse_key_middle"},
    {2, {0x10, 0x02, 0}, "mouse_key_right"}, {3, {0x10, 0x10, 0}, "mouse_key_forward"},
    {4, {0x10, 0x08, 0}, "mouse_key_back"},
}};
constexpr std::array<TableEntry, 3> kDpi{{
    {0, {0x13, 1, 0}, "mouse_key_DPI_add"}, {1, {0x13, 2, 0}, "mouse_key_DPI_sub"}, {2, {0x13, 3, 0}, "mouse_key_DPI_loop"},
}};
constexpr std::array<TableEntry, 18> kMedia{{
    {0, cc(0x0183), "media_text"}, {1, cc(0x00CD), "media_play"}, {2, cc(0x00B7), "media_stop"},
    {3, cc(0x00B6), "media_prev"}, {4, cc(0x00B5), "media_next"}, {5, cc(0x00EA), "media_vol_sub"},
    {6, cc(0x00E9), "media_vol_add"}, {7, cc(0x00E2), "media_mute"}, {8, cc(0x0223), "web_text"},
    {9, cc(0x0227), "web_refresh"}, {10, cc(0x0226), "wed_stop"}, {11, cc(0x0224), "wed_back"},
    {12, cc(0x0225), "wed_forward"}, {13, cc(0x022A), "wed_favorite"}, {14, cc(0x0221), "web_search"},
    {15, cc(0x0194), "media_mypc"}, {16, cc(0x0192), "media_calc"}, {17, cc(0x018A), "media_mail"},
}};
constexpr std::array<TableEntry, 3> kSystem{{
    {0, {0x40, 0x01, 0}, "system_power"}, {1, {0x40, 0x02, 0}, "system_sleep"}, {2, {0x40, 0x04, 0}, "system_wake_up"},
}};
constexpr std::array<TableEntry, 11> kShortcut{{
    {0, {0x20, 0x10, 0x12}, "custem_open"}, {1, {0x20, 0x10, 0x11}, "custem_new"},
    {2, {0x20, 0x10, 0x1D}, "custem_undo"}, {3, {0x20, 0x10, 0x16}, "custem_save"},
    {4, {0x20, 0x10, 0x06}, "custem_copy"}, {5, {0x20, 0x10, 0x1B}, "custem_cut"},
    {6, {0x20, 0x10, 0x19}, "custem_paste"}, {7, {0x20, 0x10, 0x09}, "custem_find"},
    {8, {0x20, 0x10, 0x04}, "custem_select_all"}, {9, {0x20, 0x10, 0x2D}, "custem_narrow"},
    {10, {0x20, 0x10, 0x2E}, "custem_magnify"},
}};
constexpr std::array<const char*, 9> kEditShortcuts{
    "custem_cut", "custem_copy", "custem_paste", "custem_undo", "custem_select_all",
    "custem_find", "custem_new", "custem_save", "custem_open"};
constexpr std::array<const char*, 4> kGuns{"gun_1_txt", "gun_2_txt", "gun_3_txt", "gun_4_txt"};
// clang-format on

std::string keyboardName(Code c) {
    int i = findEntry(kKeyboard, c);
    return i < 0 ? std::string() : kKeyboard[i].name;
}

int clampByte(long long v, int bits) {
    return static_cast<int>(v & ((1LL << bits) - 1));
}

} // namespace

std::span<const TableEntry> KeyboardTable() {
    return kKeyboard;
}
std::span<const CaptureEntry> CaptureTable() {
    return kCapture;
}
std::span<const TableEntry> MouseButtonTable() {
    return kMouse;
}
std::span<const TableEntry> DpiTable() {
    return kDpi;
}
std::span<const TableEntry> MediaTable() {
    return kMedia;
}
std::span<const TableEntry> SystemTable() {
    return kSystem;
}
std::span<const TableEntry> ShortcutTable() {
    return kShortcut;
}
std::span<const char* const> EditShortcutNames() {
    return kEditShortcuts;
}
std::span<const char* const> GunNames() {
    return kGuns;
}

std::vector<std::string> AllNameKeys() {
    std::vector<std::string> out;
    auto add = [&](const std::string& n) {
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    for (auto t :
         {KeyboardTable(), MouseButtonTable(), DpiTable(), MediaTable(), SystemTable(), ShortcutTable()})
        for (const auto& e : t) add(e.name);
    add("keyboard_key_COLOR");
    for (const char* n : kGuns) add(n);
    for (const char* n :
         {"close_text", "mouse_key_DPI_shift", "show_window", "mouse_key_smart_key", "mouse_key_fire_key",
          "mouse_key_left_Swing", "mouse_key_right_Swing", "mouse_key_up_Swing", "mouse_key_down_Swing",
          "mouse_key_shortcut_key", "win_key_text"})
        add(n);
    return out;
}

int findEntry(std::span<const TableEntry> table, Code c) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].code == c) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> DisplayName(Code c, std::span<const std::string> macroNames) {
    using Names = std::vector<std::string>;
    auto one = [](const std::string& n) { return n.empty() ? Names{} : Names{n}; };
    auto nameIn = [&](std::span<const TableEntry> t) {
        int i = findEntry(t, c);
        return i < 0 ? Names{} : Names{t[i].name};
    };
    switch (c.kind) {
    case kKindNone:
    case kKindKeyboard: {
        if (std::string n = keyboardName(c); !n.empty()) return {n};
        if (c.p1 == 0 && c.p2 == 0) return {"close_text"};
        if (Names n = nameIn(kShortcut); !n.empty()) return n;
        // A modifier with a key: the parts' names, modifiers first.
        Names parts;
        for (const auto& e : kKeyboard) {
            if (e.code.kind != c.kind) continue;
            bool part = (c.p1 != 0 && e.code.p1 == c.p1 && e.code.p2 == 0) ||
                        (c.p2 != 0 && e.code.p2 == c.p2 && e.code.p1 == 0);
            if (part) parts.emplace_back(e.name);
        }
        return parts;
    }
    case kKindMouseButton: return nameIn(kMouse);
    case kKindTilt: return {(c.p2 & 0x80) ? "mouse_key_right_Swing" : "mouse_key_left_Swing"};
    case kKindWheel: return {(c.p2 & 0x80) ? "mouse_key_down_Swing" : "mouse_key_up_Swing"};
    case kKindDpi: return nameIn(kDpi);
    case kKindRapidFire: return {"mouse_key_fire_key"};
    case kKindDpiShift: return {"mouse_key_DPI_shift"};
    case kKindShowWindow: return {"show_window"};
    case kKindSpecial:
        if (c.p1 == 0x02) return {"mouse_key_smart_key"};
        if (c.p1 == 0x00) return {"close_text"};
        return one(keyboardName(c));
    case kKindEditShortcut: return c.p2 < kEditShortcuts.size() ? Names{kEditShortcuts[c.p2]} : Names{};
    case kKindConsumer: return nameIn(kMedia);
    case kKindSystem: return nameIn(kSystem);
    case kKindMacroMode:
    case kKindMacroRepeat: return c.p1 < macroNames.size() ? Names{macroNames[c.p1]} : Names{};
    case kKindGun: return c.p1 < kGuns.size() ? Names{kGuns[c.p1]} : Names{};
    case kKindMacroKey: return one(keyboardName(c));
    // Kinds that occur in factory codes and have no name.
    case 0x15:
    case 0x21:
    case 0x50:
    case 0x60:
    case kKindShortcutPage:
    case 0xc0: return {};
    default: return {kUnknownKindName};
    }
}

long long readNumber(const std::string& text) {
    long long v = 0;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 0xffffffffLL) v &= 0xffffffffLL; // only the low bits are ever used
    }
    return v;
}

void ShowCode(PanelState& s, Code& edited, int macroCount) {
    const Code c = edited;
    auto sel = [&](std::span<const TableEntry> t) { return findEntry(t, c); };
    int fn = -1;
    switch (c.kind) {
    case kKindNone: fn = 0; break;
    case kKindMouseButton:
        fn = 1;
        s.mouseButton = sel(kMouse);
        break;
    case kKindTilt:
        fn = 2;
        s.swingDelay = std::to_string(c.p1 >> 4);
        s.swingSpeed = std::to_string(c.p1 & 15);
        s.swingAmount = std::to_string((c.p2 & 0x80) ? (c.p2 & 127) : c.p2);
        s.swingDirection = (c.p2 & 0x80) ? 1 : 0;
        break;
    case kKindWheel:
        fn = 3;
        s.wheelDelay = std::to_string(c.p1 >> 4);
        s.wheelSpeed = std::to_string(c.p1 & 15);
        s.wheelAmount = std::to_string((c.p2 & 0x80) ? 128 - (c.p2 & 127) : c.p2);
        s.wheelDirection = (c.p2 & 0x80) ? 1 : 0;
        break;
    case kKindDpi:
        fn = 4;
        s.dpi = sel(kDpi);
        break;
    case kKindRapidFire:
        fn = 5;
        s.fireInterval = std::to_string(c.p1);
        s.fireCount = std::to_string(c.p2);
        break;
    case kKindKeyboard:
        fn = 6;
        if (c.p1 == 0) {
            int i = findEntry(kKeyboard, c);
            if (i >= 0) {
                s.modifierBox = 0;
                s.keyText = kKeyboard[i].name;
                s.capturedUsage = c.p2;
            } else {
                s.modifierBox = -1;
                s.keyText.clear();
                s.capturedUsage = 0;
                edited = {kKindKeyboard, 0, 0};
            }
        } else if (c.p1 <= 8) {
            // A modifier without a named key shows no key of an earlier code.
            s.keyText.clear();
            s.capturedUsage = 0;
            int found = -1;
            for (int j = 0; j < 4; ++j)
                if (kKeyboard[j].code == Code{kKindKeyboard, c.p1, 0}) found = j;
            if (found >= 0) {
                s.modifierBox = found + 1;
            } else {
                edited.p1 = 0;
                s.modifierBox = 0;
            }
            for (std::size_t j = 8; j < kKeyboard.size(); ++j) {
                const Code e = kKeyboard[j].code;
                if (e.kind == kKindKeyboard && e.p1 == 0 && e.p2 == c.p2) {
                    s.keyText = kKeyboard[j].name;
                    s.capturedUsage = c.p2;
                    break;
                }
            }
        } else {
            fn = 11;
            s.shortcut = sel(kShortcut);
        }
        break;
    case kKindConsumer:
        fn = 7;
        s.media = sel(kMedia);
        break;
    case kKindSystem:
        fn = 8;
        s.system = sel(kSystem);
        break;
    case kKindMacroMode:
        fn = 9;
        if (c.p1 >= macroCount) {
            s.macro = -1;
            s.macroMode = -1;
        } else {
            s.macro = c.p1;
            s.macroMode = c.p2;
        }
        s.cycleVisible = false;
        break;
    case kKindMacroRepeat:
        fn = 9;
        s.macro = c.p1 < macroCount ? c.p1 : -1;
        s.cycleVisible = s.macro >= 0;
        s.repeatCount = std::to_string(c.p2);
        s.macroMode = 4;
        break;
    case kKindGun:
        fn = 10;
        s.gun = c.p1;
        break;
    case kKindShortcutPage: fn = 11; break;
    default: fn = -1; break;
    }
    s.function = fn;
}

Code BuildCode(const PanelState& s, Code edited, Code factory, int macroCount) {
    auto pick = [&](std::span<const TableEntry> t, int i) {
        return (i >= 0 && static_cast<std::size_t>(i) < t.size()) ? t[i].code : edited;
    };
    auto speedByte = [](const std::string& delay, const std::string& speed) {
        return static_cast<std::uint8_t>((clampByte(readNumber(delay), 4) << 4) |
                                         clampByte(readNumber(speed), 4));
    };
    switch (s.function) {
    case 1: return pick(kMouse, s.mouseButton);
    case 2: {
        int a = clampByte(readNumber(s.swingAmount), 7);
        return {kKindTilt, speedByte(s.swingDelay, s.swingSpeed),
                static_cast<std::uint8_t>(s.swingDirection == 1 ? (a | 0x80) : a)};
    }
    case 3: {
        int a = clampByte(readNumber(s.wheelAmount), 7);
        return {kKindWheel, speedByte(s.wheelDelay, s.wheelSpeed),
                static_cast<std::uint8_t>(s.wheelDirection == 1 ? (((128 - a) & 0xff) | 0x80) : a)};
    }
    case 4: return pick(kDpi, s.dpi);
    case 5:
        return {kKindRapidFire, static_cast<std::uint8_t>(clampByte(readNumber(s.fireInterval), 8)),
                static_cast<std::uint8_t>(clampByte(readNumber(s.fireCount), 8))};
    case 6: {
        std::uint8_t p1 = 0;
        if (s.modifierBox >= 1 && s.modifierBox <= 4) {
            p1 = static_cast<std::uint8_t>(1u << (s.modifierBox - 1));
            // A box stands for both sides of its modifier: a captured right-side one stays right.
            const auto right = static_cast<std::uint8_t>(p1 << 4);
            if (edited.kind == kKindKeyboard && edited.p1 == right) p1 = right;
        }
        std::uint8_t p2 = s.keyText.empty() ? 0 : static_cast<std::uint8_t>(s.capturedUsage);
        return {kKindKeyboard, p1, p2};
    }
    case 7: return pick(kMedia, s.media);
    case 8: return pick(kSystem, s.system);
    case 9: {
        if (macroCount <= 0 || s.macro < 0 || s.macro >= macroCount) return edited;
        if (s.macroMode == 4)
            return {kKindMacroRepeat, static_cast<std::uint8_t>(s.macro),
                    static_cast<std::uint8_t>(clampByte(readNumber(s.repeatCount), 8))};
        return {kKindMacroMode, static_cast<std::uint8_t>(s.macro),
                static_cast<std::uint8_t>(s.macroMode < 0 ? 0 : s.macroMode)};
    }
    case 10: return {kKindGun, static_cast<std::uint8_t>(s.gun < 0 ? 0 : s.gun), 0};
    case 11: return pick(kShortcut, s.shortcut);
    default: return factory;
    }
}

std::optional<Code> CaptureKey(PanelState& s, Code edited, Code factory, int macroCount, std::uint8_t scan,
                               bool extended) {
    int found = -1;
    for (std::size_t i = 0; i < kCapture.size(); ++i) {
        if (kCapture[i].scan == scan && (kCapture[i].extended != 0) == extended &&
            kKeyboard[i].code.kind == kKindKeyboard) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found < 0) return std::nullopt;
    const Code entry = kKeyboard[found].code;
    if (found < 8) {
        s.modifierBox = ((found + 1) % 5) + ((found + 1) / 5);
        s.keyText.clear();
        s.capturedUsage = 0;
        return entry;
    }
    std::uint8_t p1 = 0;
    if (s.modifierBox < 0) {
        s.modifierBox = 0;
    } else {
        PanelState probe = s;
        probe.function = 6;
        p1 = BuildCode(probe, edited, factory, macroCount).p1;
    }
    s.keyText = kKeyboard[found].name;
    s.capturedUsage = entry.p2;
    return Code{kKindKeyboard, p1, entry.p2};
}

std::vector<int> MacroListInUse(std::span<const KeyAssignment> keys, int macroCount,
                                std::span<const bool> present) {
    std::vector<int> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!present.empty() && (i >= present.size() || !present[i])) continue;
        const auto& k = keys[i];
        if (!isMacroKind(k.kind) || k.param1 >= macroCount) continue;
        if (std::find(out.begin(), out.end(), k.param1) == out.end()) out.push_back(k.param1);
    }
    return out;
}

Code DeviceCode(const KeyAssignment& key, int macroCount, std::span<const int> inUse) {
    Code c = currentOf(key);
    if (!isMacroKind(c.kind)) return c;
    if (c.p1 >= macroCount) return factoryOf(key);
    auto it = std::find(inUse.begin(), inUse.end(), c.p1);
    if (it == inUse.end()) return factoryOf(key);
    c.p1 = static_cast<std::uint8_t>(it - inUse.begin());
    return c;
}

std::vector<std::uint32_t> DeviceKeyCodes(std::span<const KeyAssignment> keys, int macroCount,
                                          std::span<const bool> present) {
    const auto inUse = MacroListInUse(keys, macroCount, present);
    std::vector<std::uint32_t> out;
    out.reserve(keys.size());
    for (const auto& k : keys)
        out.push_back(static_cast<std::uint32_t>(toStored(DeviceCode(k, macroCount, inUse))));
    return out;
}

bool RenumberForDelete(std::vector<KeyAssignment>& keys, int removed) {
    bool changed = false;
    for (auto& k : keys) {
        if (!isMacroKind(k.kind)) continue;
        if (k.param1 == removed) {
            setCurrent(k, factoryOf(k));
            changed = true;
        } else if (k.param1 > removed) {
            --k.param1;
            changed = true;
        }
    }
    return changed;
}

} // namespace zv::keys
