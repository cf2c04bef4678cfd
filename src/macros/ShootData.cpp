/*
 * Reads and writes bullets inside a gun's pattern document, where bullet b owns "Events" elements
 * 6b to 6b+5 and only elements 6b+2 and 6b+3 carry its values. IsShootDocument screens files
 * before import, and BuildShootImage packs the four documents in gun order into one image. Reset,
 * import and export copy file bytes as they are rather than re-serializing parsed JSON, and each
 * reports a CopyResult.
 */
#include "macros/ShootData.h"

#include "macros/MacroFolder.h"
#include "profiles/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace zv::macros {

namespace g = zv::json::get;

namespace {

// Case-insensitive, so "DOWN" counts; any other text, an empty string included, means up or right.
bool isDown(const std::string& action) {
    if (action.size() != 4) return false;
    std::string l = action;
    std::transform(l.begin(), l.end(), l.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return l == "down";
}

// Decimal text goes through strtoll ("15" gives 15, "abc" gives 0); a missing member gives 0.
long long numberOf(const Json::Value* v) {
    if (!v) return 0;
    if (v->isString()) return std::strtoll(v->asCString(), nullptr, 10);
    return g::asInt(*v);
}

// Action is stored as text and the numbers as 64-bit integers, the shapes that isShootEvent
// accepts.
Json::Value event(bool down, long long button, long long delay, int type) {
    Json::Value e(Json::objectValue);
    e["Action"] = down ? "down" : "up";
    e["Button"] = static_cast<Json::Int64>(button);
    e["Delay"] = static_cast<Json::Int64>(delay);
    e["Type"] = type;
    return e;
}

// An event field the mouse can take: "Action" text, "Button" and "Type" numbers, "Delay" a number
// or its decimal text (how macro documents keep it). Missing and null fields read as 0.
bool isShootEvent(const Json::Value& e) {
    if (e.isNull()) return true; // a bullet never saved
    if (!e.isObject()) return false;
    const auto number = [](const Json::Value* v) { return !v || v->isNumeric(); };
    const Json::Value* action = g::member(e, "Action");
    const Json::Value* delay = g::member(e, "Delay");
    const std::string delayText = delay && delay->isString() ? delay->asString() : std::string();
    // Text delays must be digits only: "25" passes, while "", "-5" and " 5" fail.
    const bool delayOk = number(delay) || (!delayText.empty() &&
                                           std::all_of(delayText.begin(), delayText.end(),
                                                       [](unsigned char c) { return std::isdigit(c) != 0; }));
    // Missing fields pass, since they read as 0.
    return (!action || action->isString()) && number(g::member(e, "Button")) &&
           number(g::member(e, "Type")) && delayOk;
}

} // namespace

// No range check: gun 2 gives "ShootData_2.Shoot", and any int is formatted the same way.
std::string ShootDocumentName(int gun) {
    return "ShootData_" + std::to_string(gun) + ".Shoot";
}

// Example: bullet 3 reads elements 20 (horizontal) and 21 (vertical); the delay comes only from
// the vertical event. A negative bullet or a missing element leaves the defaults.
Bullet ReadBullet(const Json::Value& doc, int bullet) {
    Bullet b;
    const Json::Value* events = g::member(doc, "Events");
    if (!events || !events->isArray() || bullet < 0) return b;
    const auto at = static_cast<Json::ArrayIndex>(bullet * kEventsPerBullet);
    const Json::Value* h = g::element(*events, at + 2);
    const Json::Value* v = g::element(*events, at + 3);
    if (h && h->isObject()) {
        b.left = isDown(g::stringOf(*h, "Action"));
        b.x = numberOf(g::member(*h, "Button"));
    }
    if (v && v->isObject()) {
        b.up = isDown(g::stringOf(*v, "Action"));
        b.y = numberOf(g::member(*v, "Button"));
        b.delay = numberOf(g::member(*v, "Delay"));
    }
    return b;
}

// The order must keep the horizontal and vertical events at positions 2 and 3, where ReadBullet
// looks. The horizontal delay is fixed at 5, and the final pair repeats the directions with zero
// amounts.
Json::Value BulletEvents(const Bullet& b) {
    Json::Value out(Json::arrayValue);
    out.append(event(true, 1, 10, 1));
    out.append(event(false, 1, 0, 1));
    out.append(event(b.left, b.x, 5, 4));
    out.append(event(b.up, b.y, b.delay, 5));
    out.append(event(b.left, 0, 0, 4));
    out.append(event(b.up, 0, 0, 5));
    return out;
}

void SetBullet(Json::Value& doc, int bullet, const Bullet& b) {
    if (bullet < 0) return;
    Json::Value& events = zv::json::asArray(zv::json::asObject(doc)["Events"]);
    const auto at = static_cast<Json::ArrayIndex>(bullet * kEventsPerBullet);
    // The array only grows and is never trimmed: saving bullet 29 into an empty array makes 180
    // elements, with 0 to 173 null.
    if (events.size() < at + Json::ArrayIndex{kEventsPerBullet})
        events.resize(at + Json::ArrayIndex{kEventsPerBullet});
    const Json::Value six = BulletEvents(b);
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex{kEventsPerBullet}; ++i) events[at + i] = six[i];
}

bool IsShootDocument(const Json::Value& doc) {
    const Json::Value* events = g::member(doc, "Events");
    // The size check runs before the per-element scan. An empty "Events" array passes.
    if (!doc.isObject() || !events || !events->isArray() || events->size() > Json::ArrayIndex{kPatternEvents})
        return false;
    return std::all_of(events->begin(), events->end(), isShootEvent);
}

MacroEvent PackShootEvent(const Json::Value& event) {
    // PackEvent yields no value for what it cannot pack, and that becomes a default MacroEvent.
    return PackEvent(event).value_or(MacroEvent{});
}

std::vector<std::uint8_t> BuildShootImage(const std::array<Json::Value, kGunCount>& documents) {
    std::vector<std::vector<MacroEvent>> blocks;
    std::vector<std::size_t> counts;
    // Every document adds one block and one count in gun order; a document without an "Events"
    // array adds an empty block with count 0.
    for (const Json::Value& doc : documents) {
        std::vector<MacroEvent> events;
        if (const Json::Value* list = g::member(doc, "Events"); list && list->isArray())
            for (const auto& e : *list) events.push_back(PackShootEvent(e));
        counts.push_back(events.size());
        blocks.push_back(std::move(events));
    }
    // The image announces its length and each count in 16 bits: a longer one would be misread.
    if (ImageLength(counts) > 0xffff) return {};
    return BuildImage(blocks);
}

std::vector<std::uint8_t> BuildShootFolderImage(const std::filesystem::path& folder) {
    std::array<Json::Value, kGunCount> documents;
    for (int gun = 0; gun < kGunCount; ++gun)
        documents[gun] = zv::json::ReadJson(folder / ShootDocumentName(gun));
    return BuildShootImage(documents);
}

CopyResult ResetShootDocument(const std::filesystem::path& factoryFolder,
                              const std::filesystem::path& userFolder, int gun) {
    bool ok = false;
    // The read is bounded by kMaxShootFileBytes, so an oversized factory file counts as
    // unreadable.
    const std::string bytes =
        zv::json::ReadFileBounded(factoryFolder / ShootDocumentName(gun), kMaxShootFileBytes, ok);
    // Without its factory copy the user's pattern is still better than an empty one.
    if (!ok || bytes.empty()) return CopyResult::SourceUnreadable;
    // The user copy is written only after the whole factory file has been read successfully.
    return WriteFileWhole(userFolder / ShootDocumentName(gun), bytes) ? CopyResult::Done
                                                                      : CopyResult::WriteFailed;
}

CopyResult ImportShootDocument(const std::filesystem::path& source, const std::filesystem::path& userFolder,
                               int gun) {
    bool ok = false;
    const std::string bytes = zv::json::ReadFileBounded(source, kMaxShootFileBytes, ok);
    if (!ok) return CopyResult::SourceUnreadable;
    // The parse is used only for validation; the original bytes are what get written.
    if (!IsShootDocument(zv::json::ParseJson(bytes))) return CopyResult::NotPattern;
    return WriteFileWhole(userFolder / ShootDocumentName(gun), bytes) ? CopyResult::Done
                                                                      : CopyResult::WriteFailed;
}

CopyResult ExportShootDocument(const std::filesystem::path& userFolder, int gun,
                               const std::filesystem::path& destination) {
    if (destination.empty()) return CopyResult::WriteFailed;
    bool ok = false;
    // This read uses the general document bound, not kMaxShootFileBytes.
    std::string bytes =
        zv::json::ReadFileBounded(userFolder / ShootDocumentName(gun), zv::json::kMaxDocumentBytes, ok);
    // A missing user copy exports as an empty file.
    if (!ok) bytes.clear();
    return WriteFileWhole(destination, bytes) ? CopyResult::Done : CopyResult::WriteFailed;
}

} // namespace zv::macros
