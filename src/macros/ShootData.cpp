#include "macros/ShootData.h"

#include "macros/MacroFolder.h"
#include "profiles/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::macros {

namespace g = zv::json::get;

namespace {

bool isDown(const std::string& action) {
    if (action.size() != 4) return false;
    std::string l = action;
    std::transform(l.begin(), l.end(), l.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return l == "down";
}

long long numberOf(const Json::Value* v) {
    if (!v) return 0;
    if (v->isString()) return std::strtoll(v->asCString(), nullptr, 10);
    return g::asInt(*v);
}

Json::Value event(bool down, long long button, long long delay, int type) {
    Json::Value e(Json::objectValue);
    e["Action"] = down ? "down" : "up";
    e["Button"] = static_cast<Json::Int64>(button);
    e["Delay"] = static_cast<Json::Int64>(delay);
    e["Type"] = type;
    return e;
}

// The whole file when it is a regular file of at most `limit` bytes; `ok` false otherwise.
std::string readBounded(const std::filesystem::path& path, std::size_t limit, bool& ok) {
    ok = false;
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= limit) {
        out.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        ok = true;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n <= 0) {
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // A file that grew meanwhile is not the one that was measured.
        char extra = 0;
        if (ok && ::read(fd, &extra, 1) != 0) ok = false;
    }
    ::close(fd);
    if (!ok) out.clear();
    return out;
}

Json::Value parse(const std::string& text) {
    Json::CharReaderBuilder b;
    b["collectComments"] = false;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    Json::Value v;
    std::string errors;
    std::size_t skip = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    if (!r->parse(text.data() + skip, text.data() + text.size(), &v, &errors)) return Json::Value();
    return v;
}

} // namespace

std::string ShootDocumentName(int gun) {
    return "ShootData_" + std::to_string(gun) + ".Shoot";
}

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
    if (events.size() < at + Json::ArrayIndex{kEventsPerBullet})
        events.resize(at + Json::ArrayIndex{kEventsPerBullet});
    const Json::Value six = BulletEvents(b);
    for (Json::ArrayIndex i = 0; i < Json::ArrayIndex{kEventsPerBullet}; ++i) events[at + i] = six[i];
}

bool IsShootDocument(const Json::Value& doc) {
    const Json::Value* events = g::member(doc, "Events");
    if (!doc.isObject() || !events || !events->isArray() || events->size() > Json::ArrayIndex{kPatternEvents})
        return false;
    return std::all_of(events->begin(), events->end(),
                       [](const Json::Value& e) { return e.isObject() || e.isNull(); });
}

MacroEvent PackShootEvent(const Json::Value& event) {
    return PackEvent(event).value_or(MacroEvent{});
}

std::vector<std::uint8_t> BuildShootImage(const std::array<Json::Value, kGunCount>& documents) {
    std::vector<std::vector<MacroEvent>> blocks;
    std::vector<std::size_t> counts;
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
    const std::string bytes = readBounded(factoryFolder / ShootDocumentName(gun), kMaxShootFileBytes, ok);
    // Without its factory copy the user's pattern is still better than an empty one.
    if (!ok || bytes.empty()) return CopyResult::SourceUnreadable;
    return WriteFileWhole(userFolder / ShootDocumentName(gun), bytes) ? CopyResult::Done
                                                                      : CopyResult::WriteFailed;
}

CopyResult ImportShootDocument(const std::filesystem::path& source, const std::filesystem::path& userFolder,
                               int gun) {
    bool ok = false;
    const std::string bytes = readBounded(source, kMaxShootFileBytes, ok);
    if (!ok) return CopyResult::SourceUnreadable;
    if (!IsShootDocument(parse(bytes))) return CopyResult::NotPattern;
    return WriteFileWhole(userFolder / ShootDocumentName(gun), bytes) ? CopyResult::Done
                                                                      : CopyResult::WriteFailed;
}

CopyResult ExportShootDocument(const std::filesystem::path& userFolder, int gun,
                               const std::filesystem::path& destination) {
    if (destination.empty()) return CopyResult::WriteFailed;
    bool ok = false;
    std::string bytes = readBounded(userFolder / ShootDocumentName(gun), zv::json::kMaxDocumentBytes, ok);
    // A missing user copy exports as an empty file.
    if (!ok) bytes.clear();
    return WriteFileWhole(destination, bytes) ? CopyResult::Done : CopyResult::WriteFailed;
}

} // namespace zv::macros
