#pragma once
// Macro documents on disk ("macro.config" and one ".mac" event document per macro), the naming
// rules of new macros, and the byte image in which macros travel to the device. No Qt.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

namespace zv::macros {

inline constexpr int kMaxMacros = 50;
inline constexpr int kMaxEditorEvents = 250;
inline constexpr int kMacroVersion = 64;
inline constexpr std::size_t kKeyboardMacroBytes = 7168;
inline constexpr const char* kMacroListFile = "macro.config";

struct MacroInfo {
    std::string name; // "MacroName"
    std::string guid; // "Guid"
    friend bool operator==(const MacroInfo&, const MacroInfo&) = default;
};

// One event in its packed form: type byte ("Type" | 0x80 when pressed), button byte, delay.
struct MacroEvent {
    std::uint8_t type = 0;
    std::uint8_t button = 0;
    std::uint16_t delay = 0;
    friend bool operator==(const MacroEvent&, const MacroEvent&) = default;
};

// "MacroInfo" of a folder's "macro.config"; missing, broken or wrong-type documents are an empty
// list, entries that are not objects count as macros without name or identifier (the numbers of
// later macros stay as the keys know them).
std::vector<MacroInfo> ReadMacroInfo(const std::filesystem::path& listDocument);
bool WriteMacroInfo(const std::filesystem::path& listDocument, const std::vector<MacroInfo>& list);

// An identifier names a file in the device folder only when it is a plain file name: not empty,
// no path separator, not "." or "..", no NUL.
bool IsSafeGuid(const std::string& guid);
// folder / (guid + ".mac"), or nothing for an unsafe identifier.
std::optional<std::filesystem::path> EventDocumentPath(const std::filesystem::path& folder,
                                                       const std::string& guid);

// A "Delay" as the device takes it: decimal text (leading digits) or a number, low 16 bits.
std::uint16_t ReadDelay(const Json::Value& delay);
// One event object packed; nothing when it is not an object.
std::optional<MacroEvent> PackEvent(const Json::Value& event);
// The events of a ".mac" document; a missing or broken document (or one that is not a macro
// document) has none.
std::vector<MacroEvent> ReadMacroEvents(const std::filesystem::path& document);
// Number of "Events" entries of a document (what the image length counts).
std::size_t CountEvents(const std::filesystem::path& document);
// True when the parsed value looks like a macro event document: an object whose "Events" is an
// array (missing "Events" is allowed: an empty macro) and whose other members have their types.
bool IsMacroDocument(const Json::Value& doc);
// True when every event is one the editor and the device know: at most 250 events, "Type" 1-5, 9
// or 10, "Button" 0-255, "Action" "down" or "up", "Delay" 0-65535 (digits or a number, or none).
bool EventsInRange(const Json::Value& doc);

// The name rules: two names are the same when they differ only in case (in any script); a name of
// nothing but white space (of any kind) is blank.
bool SameMacroName(const std::string& a, const std::string& b);
bool IsBlankMacroName(const std::string& name);

// Names of new macros (case-insensitive against the existing names).
std::string NextMacroName(const std::vector<std::string>& names);
std::string NameFromFile(const std::filesystem::path& file, const std::vector<std::string>& names);

// The image length for these event counts: 16 + 6 m + 4 (all events).
std::size_t ImageLength(const std::vector<std::size_t>& eventCounts);
// Events to drop so that `length` fits `capacity` (0 when it fits).
int Shortage(std::size_t length, std::size_t capacity);
// The image of these macros in order.
std::vector<std::uint8_t> BuildImage(const std::vector<std::vector<MacroEvent>>& macros);

// The image of the macros `numbers` of a device folder. `shortage` gets the excess (0 when it fits);
// the image is empty when nothing is to be sent (no list, no numbers, or too long).
std::vector<std::uint8_t> BuildFolderImage(const std::filesystem::path& folder,
                                           const std::vector<int>& numbers, std::size_t capacity,
                                           int& shortage);

} // namespace zv::macros
