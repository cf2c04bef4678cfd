#pragma once
// Key assignment codes: the three bytes kind, p1, p2 that tell the mouse or keyboard what a key
// does, the built-in code tables with their display names (language keys), and the conversions
// between the bytes, the stored integer and the key-assignment panel's state. No Qt.

#include "profiles/ProfileRecords.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zv::keys {

// Function kinds (byte 0).
enum Kind : std::uint8_t {
    kKindNone = 0x00,
    kKindMouseButton = 0x10,
    kKindTilt = 0x11,
    kKindWheel = 0x12,
    kKindDpi = 0x13,
    kKindRapidFire = 0x14,
    kKindDpiShift = 0x16,
    kKindKeyboard = 0x20,
    kKindEditShortcut = 0x22,
    kKindShowWindow = 0x23,
    kKindConsumer = 0x30,
    kKindSystem = 0x40,
    kKindMacroMode = 0x70,
    kKindMacroRepeat = 0x71,
    kKindGun = 0x72,
    kKindSpecial = 0xa0,
    kKindShortcutPage = 0xb0,
    kKindMacroKey = 0xd0,
};

// The name of a kind the system does not know: a fixed text, shown as it is.
inline constexpr char kUnknownKindName[] = "关闭";

struct Code {
    std::uint8_t kind = 0;
    std::uint8_t p1 = 0;
    std::uint8_t p2 = 0;
    friend constexpr bool operator==(const Code&, const Code&) = default;
};

// The stored integer: kind x 65536 + p1 x 256 + p2. Values outside 24 bits keep their low 24 bits.
constexpr std::int32_t toStored(Code c) {
    return packAssignment(c.kind, c.p1, c.p2);
}
constexpr Code fromStored(std::int64_t v) {
    return {static_cast<std::uint8_t>((v >> 16) & 0xff), static_cast<std::uint8_t>((v >> 8) & 0xff),
            static_cast<std::uint8_t>(v & 0xff)};
}
constexpr Code currentOf(const KeyAssignment& k) {
    return {k.kind, k.param1, k.param2};
}
constexpr Code factoryOf(const KeyAssignment& k) {
    return {k.defaultKind, k.defaultParam1, k.defaultParam2};
}
constexpr void setCurrent(KeyAssignment& k, Code c) {
    k.kind = c.kind;
    k.param1 = c.p1;
    k.param2 = c.p2;
}
constexpr bool isMacroKind(std::uint8_t kind) {
    return kind == kKindMacroMode || kind == kKindMacroRepeat;
}

// One entry of a built-in table: a 16-bit value (virtual-key code for the keyboard table, else the
// index), the code, and the entry's language key.
struct TableEntry {
    std::uint16_t value = 0;
    Code code;
    const char* name = "";
};

// Key-capture entry, parallel to keyboard entries 0-112.
struct CaptureEntry {
    std::uint16_t vk = 0;
    std::uint8_t scan = 0;
    std::uint8_t extended = 0;
};

std::span<const TableEntry> KeyboardTable();      // 142 entries
std::span<const CaptureEntry> CaptureTable();     // 113 entries
std::span<const TableEntry> MouseButtonTable();   // "keyset_mousekey_combo" order
std::span<const TableEntry> DpiTable();           // "keyset_mousedpi_combo" order
std::span<const TableEntry> MediaTable();         // "keyset_media_combo" order
std::span<const TableEntry> SystemTable();        // "keyset_system_combo" order
std::span<const TableEntry> ShortcutTable();      // "keyset_combokey_combo" order
std::span<const char* const> EditShortcutNames(); // kind 0x22 by p2
std::span<const char* const> GunNames();          // kind 0x72 by p1
// Every language key a code can show (for the language files).
std::vector<std::string> AllNameKeys();

// Index of the first entry with this code, or -1.
int findEntry(std::span<const TableEntry> table, Code c);

// The name of a code in the key list and on the key buttons, as its parts: language keys (a
// modifier with a key has one per part, shown joined with "+"), the macro's own name for the macro
// kinds, or the fixed text for kinds the system does not know. Empty when the code has no name.
std::vector<std::string> DisplayName(Code c, std::span<const std::string> macroNames);

// ---- The key-assignment panel's state, free of controls ----
// A list selection of -1 is none. The panel copies this to and from its controls.
struct PanelState {
    int function = 0;       // 0 none/factory, 1-11; -1 when no function fits
    int mouseButton = -1;   // "keyset_mousekey_combo"
    int swingDirection = 0; // "keyset_mouseswing_combo"
    std::string swingAmount, swingDelay, swingSpeed;
    int wheelDirection = 0; // "keyset_mousewheel_combo"
    std::string wheelAmount, wheelDelay, wheelSpeed;
    int dpi = -1;
    std::string fireInterval, fireCount;
    std::string keyText;   // "keyset_keyboard_text_edit" (language key of the key, or empty)
    int capturedUsage = 0; // the usage behind keyText
    int modifierBox = -1;  // 0 none, 1 Ctrl, 2 Shift, 3 Alt, 4 Win; -1 none selected
    int media = -1, system = -1;
    int macro = -1;            // "keyset_macro_combo"
    int macroMode = -1;        // "keyset_macro_over_combo"; 4 = repeat count
    bool cycleVisible = false; // "keyset_macro_cycle_layout"
    std::string repeatCount;   // "keyset_macro_cycle_edit"
    int gun = -1;
    int shortcut = -1; // "keyset_combokey_combo"
};

// Decimal leading digits ("12ab" is 12); anything else is 0.
long long readNumber(const std::string& text);

// Shows a code: fills the state from it. `edited` is the edited current half; showing a keyboard
// code with an unknown key resets it as the panel does. `macroCount` is the macro list's size.
void ShowCode(PanelState& s, Code& edited, int macroCount);
// Builds the code from the state; `edited` is the code kept when nothing can be taken, `factory`
// is used for functions without a code.
Code BuildCode(const PanelState& s, Code edited, Code factory, int macroCount);
// Key capture: updates the state (modifier box, key text) and returns the captured code, or
// nothing when the key is not in the capture table.
std::optional<Code> CaptureKey(PanelState& s, Code edited, Code factory, int macroCount, std::uint8_t scan,
                               bool extended);

// ---- Device key table ----
// Macro numbers in use, in key order, each once (p1 of macro kinds below `macroCount`).
// `present` tells whether a key index has a slot on the device (all keys when empty).
std::vector<int> MacroListInUse(std::span<const KeyAssignment> keys, int macroCount,
                                std::span<const bool> present = {});
// The code a key gets in the device's key table: macro numbers replaced by their position in
// `inUse`; numbers at or past `macroCount` (or not in the list) give the factory code.
Code DeviceCode(const KeyAssignment& key, int macroCount, std::span<const int> inUse);
// The stored codes of every key as written to the device (one integer per key); `present` as for
// MacroListInUse.
std::vector<std::uint32_t> DeviceKeyCodes(std::span<const KeyAssignment> keys, int macroCount,
                                          std::span<const bool> present = {});
// Macro `removed` is deleted: keys on it take their factory code, keys on later ones move down.
// True when the list changed.
bool RenumberForDelete(std::vector<KeyAssignment>& keys, int removed);

} // namespace zv::keys
