#pragma once
// The recoil patterns of the mouse's four guns: one document per gun ("ShootData_<g>.Shoot") whose
// "Events" hold six events per bullet, and the image in which the four travel to the mouse. No Qt.

#include "macros/MacroDocuments.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <json/json.h>

namespace zv::macros {

inline constexpr int kGunCount = 4;
inline constexpr int kBulletCount = 30;
inline constexpr int kEventsPerBullet = 6;
inline constexpr int kPatternEvents = kBulletCount * kEventsPerBullet; // 180
// A pattern file is a few kilobytes; anything much larger is not one.
inline constexpr std::size_t kMaxShootFileBytes = 256u * 1024u;

// "ShootData_" + g + ".Shoot".
std::string ShootDocumentName(int gun);

// One bullet as the panel shows it: directions and the corrections and delay as stored.
struct Bullet {
    bool left = false; // horizontal "down"
    bool up = false;   // vertical "down"
    long long x = 0;
    long long y = 0;
    long long delay = 0;
    friend bool operator==(const Bullet&, const Bullet&) = default;
};

// Bullet b of a pattern document; what is missing reads as 0, right and down.
Bullet ReadBullet(const Json::Value& doc, int bullet);
// The six events of a bullet.
Json::Value BulletEvents(const Bullet& b);
// Sets elements 6b ... 6b + 5 of the document's "Events" (the document becomes an object and
// "Events" an array, grown with nulls when shorter; the other members stay).
void SetBullet(Json::Value& doc, int bullet, const Bullet& b);

// True for what a pattern file may hold: an object whose "Events" is an array of at most 180
// event objects (or nulls, bullets never saved) whose fields have the types the mouse takes:
// "Action" text, "Button" and "Type" numbers, "Delay" a number or decimal text.
bool IsShootDocument(const Json::Value& doc);

// The event of one "Events" element as the mouse takes it; anything but an object is four zero
// bytes.
MacroEvent PackShootEvent(const Json::Value& event);
// The image of the four documents' events (one block per gun, the macro image's layout).
std::vector<std::uint8_t> BuildShootImage(const std::array<Json::Value, kGunCount>& documents);
// The image of the user copies in `folder`; empty when its length would not fit the 16-bit
// length field (hand-edited documents far beyond 30 bullets).
std::vector<std::uint8_t> BuildShootFolderImage(const std::filesystem::path& folder);

// Copy results of import, export and reset: nothing is half-written in any case.
enum class CopyResult { Done, SourceUnreadable, NotPattern, WriteFailed };
// The factory copy of gun g over the user copy; a factory copy that cannot be read leaves the
// user copy as it is.
CopyResult ResetShootDocument(const std::filesystem::path& factoryFolder,
                              const std::filesystem::path& userFolder, int gun);
// A pattern file over the user copy of gun g; a file that is too large, broken or not a pattern
// document changes nothing.
CopyResult ImportShootDocument(const std::filesystem::path& source, const std::filesystem::path& userFolder,
                               int gun);
// The user copy of gun g to `destination` (an empty file when there is no user copy).
CopyResult ExportShootDocument(const std::filesystem::path& userFolder, int gun,
                               const std::filesystem::path& destination);

} // namespace zv::macros
