/*
 * Reads and writes a folder's macro list and its per-macro event documents with jsoncpp, checks
 * imported event documents, picks names for new macros, and packs macros into a little-endian byte
 * image. BuildFolderImage ties these together: it reads the list, resolves each requested number
 * to its ".mac" document, reads the events, checks the total length against the capacity and only
 * then builds the image. The image is a 16-byte header (two marker bytes, total length, macro
 * count), a 16-bit offset per macro, and for each macro a 4-byte block header holding the event
 * count, followed by 4 bytes per event: delay, type, button.
 */
#include "macros/MacroDocuments.h"

#include <QString>

#include "profiles/JsonFile.h"

#include <algorithm>
#include <cctype>

namespace zv::macros {
namespace g = zv::json::get;

std::vector<MacroInfo> ReadMacroInfo(const std::filesystem::path& listDocument) {
    std::vector<MacroInfo> out;
    const Json::Value root = zv::json::ReadJson(listDocument);
    const Json::Value* arr = g::member(root, "MacroInfo");
    if (!arr || !arr->isArray()) return out;
    for (Json::ArrayIndex i = 0; i < arr->size(); ++i) {
        const Json::Value& e = (*arr)[i];
        // A missing member gives an empty string, so a non-object entry still takes its place in
        // the list.
        out.push_back({g::stringOf(e, "MacroName"), g::stringOf(e, "Guid")});
    }
    return out;
}

bool WriteMacroInfo(const std::filesystem::path& listDocument, const std::vector<MacroInfo>& list) {
    Json::Value root(Json::objectValue);
    Json::Value& arr = root["MacroInfo"] = Json::Value(Json::arrayValue);
    for (const auto& m : list) {
        Json::Value e(Json::objectValue);
        e["MacroName"] = m.name;
        e["Guid"] = m.guid;
        arr.append(e);
    }
    return zv::json::WriteJson(listDocument, root);
}

bool IsSafeGuid(const std::string& guid) {
    if (guid.empty() || guid == "." || guid == "..") return false;
    // The NUL goes in by explicit length, because a plain literal would end the set at it.
    return guid.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::optional<std::filesystem::path> EventDocumentPath(const std::filesystem::path& folder,
                                                       const std::string& guid) {
    if (!IsSafeGuid(guid)) return std::nullopt;
    return folder / (guid + ".mac");
}

std::uint16_t ReadDelay(const Json::Value& delay) {
    if (delay.isString()) {
        const std::string s = delay.asString();
        std::uint32_t v = 0;
        for (char ch : s) {
            if (ch < '0' || ch > '9') break;
            // Only leading digits count: "12ms" reads as 12. Masking each step to 24 bits keeps
            // long digit runs from overflowing, and "70000" ends as 70000 & 0xffff = 4464.
            v = (v * 10 + static_cast<std::uint32_t>(ch - '0')) & 0xffffffu;
        }
        return static_cast<std::uint16_t>(v & 0xffff);
    }
    return static_cast<std::uint16_t>(g::asInt(delay) & 0xffff);
}

std::optional<MacroEvent> PackEvent(const Json::Value& event) {
    if (!event.isObject()) return std::nullopt;
    MacroEvent e;
    // Type keeps 7 bits and the high bit marks "down": Type 3 pressed packs as 0x83.
    e.type = static_cast<std::uint8_t>(g::intOf(event, "Type") & 0x7f);
    if (g::stringOf(event, "Action") == "down") e.type |= 0x80;
    e.button = static_cast<std::uint8_t>(g::intOf(event, "Button") & 0xff);
    const Json::Value* d = g::member(event, "Delay");
    e.delay = d ? ReadDelay(*d) : 0;
    return e;
}

bool IsMacroDocument(const Json::Value& doc) {
    if (!doc.isObject()) return false;
    const Json::Value* events = g::member(doc, "Events");
    if (events && !events->isArray()) return false;
    if (events)
        for (const auto& e : *events)
            if (!e.isObject()) return false;
    for (const char* key : {"MacroName", "Guid"})
        if (const Json::Value* v = g::member(doc, key); v && !v->isString()) return false;
    // A document needs either "Events" or "Version", so a bare object does not pass.
    return events != nullptr || g::member(doc, "Version") != nullptr;
}

bool EventsInRange(const Json::Value& doc) {
    const Json::Value* events = g::member(doc, "Events");
    if (!events) return true;
    // Over kMaxEditorEvents events fails at once, before any event is looked at.
    if (!events->isArray() || events->size() > static_cast<Json::ArrayIndex>(kMaxEditorEvents)) return false;
    for (const auto& e : *events) {
        if (!e.isObject()) return false;
        const Json::Value* type = g::member(e, "Type");
        const Json::Value* button = g::member(e, "Button");
        const Json::Value* action = g::member(e, "Action");
        if (!type || !type->isIntegral() || !button || !button->isIntegral() || !action ||
            !action->isString())
            return false;
        const long long t = type->asInt64();
        // Allowed types are 1-5, 9 and 10.
        if (!((t >= 1 && t <= 5) || t == 9 || t == 10)) return false;
        if (button->asInt64() < 0 || button->asInt64() > 255) return false;
        if (action->asString() != "down" && action->asString() != "up") return false;
        if (const Json::Value* delay = g::member(e, "Delay")) {
            if (delay->isIntegral()) {
                if (delay->asInt64() < 0 || delay->asInt64() > 65535) return false;
            } else if (delay->isString()) {
                const std::string s = delay->asString();
                // The length and digit checks come first, so stol never sees an empty, signed or
                // over-long string; the empty string passes.
                if (s.size() > 5 ||
                    !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                    (!s.empty() && std::stol(s) > 65535))
                    return false;
            } else {
                return false;
            }
        }
    }
    return true;
}

std::vector<MacroEvent> ReadMacroEvents(const std::filesystem::path& document) {
    std::vector<MacroEvent> out;
    const Json::Value doc = zv::json::ReadJson(document);
    const Json::Value* events = g::member(doc, "Events");
    if (!events || !events->isArray()) return out;
    for (const auto& e : *events)
        if (auto p = PackEvent(e)) out.push_back(*p);
    return out;
}

std::size_t CountEvents(const std::filesystem::path& document) {
    return ReadMacroEvents(document).size();
}

namespace {
bool taken(const std::vector<std::string>& names, const std::string& candidate) {
    // Comparison is case-insensitive through SameMacroName.
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return SameMacroName(n, candidate); });
}
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::size_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xff);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xff);
}
} // namespace

bool SameMacroName(const std::string& a, const std::string& b) {
    // QString comparison makes case folding work beyond ASCII.
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

bool IsBlankMacroName(const std::string& name) {
    return QString::fromStdString(name).trimmed().isEmpty();
}

std::string NextMacroName(const std::vector<std::string>& names) {
    // The first free "macro_n" from 1: with "MACRO_1" taken, "macro_2" comes back.
    for (int n = 1;; ++n) {
        std::string c = "macro_" + std::to_string(n);
        if (!taken(names, c)) return c;
    }
}

std::string NameFromFile(const std::filesystem::path& file, const std::vector<std::string>& names) {
    std::string c = file.stem().string();
    for (int n = 2; taken(names, c); ++n) c = std::to_string(n);
    return c;
}

std::size_t ImageLength(const std::vector<std::size_t>& eventCounts) {
    // Each macro costs a 2-byte offset and a 4-byte block header, each event 4 bytes: counts {3,
    // 1} give 16 + 12 + 16 = 44.
    std::size_t len = 16 + 6 * eventCounts.size();
    for (auto n : eventCounts) len += 4 * n;
    return len;
}

int Shortage(std::size_t length, std::size_t capacity) {
    if (length <= capacity) return 0;
    // For example, 7180 bytes against 7168 gives 12 / 4 + 1 = 4.
    return static_cast<int>((length - capacity) / 4 + 1);
}

std::vector<std::uint8_t> BuildImage(const std::vector<std::vector<MacroEvent>>& macros) {
    std::vector<std::size_t> counts;
    for (const auto& m : macros) counts.push_back(m.size());
    const std::size_t len = ImageLength(counts);
    std::vector<std::uint8_t> out(len, 0);
    out[0] = 0xAA;
    out[1] = 0x55;
    // put16 writes low byte first; the length is stored in 16 bits, which is why BuildFolderImage
    // caps capacity at 0xffff.
    put16(out, 2, len);
    put16(out, 4, macros.size());
    // The first block follows the offset table: with two macros it starts at 20, the second at 20
    // + 4 + 4 × first count.
    std::size_t block = 16 + 2 * macros.size();
    for (std::size_t k = 0; k < macros.size(); ++k) {
        put16(out, 16 + 2 * k, block);
        put16(out, block, macros[k].size());
        std::size_t at = block + 4;
        for (const auto& e : macros[k]) {
            put16(out, at, e.delay);
            out[at + 2] = e.type;
            out[at + 3] = e.button;
            at += 4;
        }
        block = at;
    }
    return out;
}

std::vector<std::uint8_t> BuildFolderImage(const std::filesystem::path& folder,
                                           const std::vector<int>& numbers, std::size_t capacity,
                                           int& shortage) {
    shortage = 0;
    const Json::Value root = zv::json::ReadJson(folder / kMacroListFile);
    if (root.isNull() || numbers.empty()) return {};
    const auto list = ReadMacroInfo(folder / kMacroListFile);
    std::vector<std::vector<MacroEvent>> macros;
    for (int n : numbers) {
        std::vector<MacroEvent> events;
        // A number outside the list or with an unsafe identifier still takes a slot, as a macro
        // with no events.
        if (n >= 0 && static_cast<std::size_t>(n) < list.size())
            if (auto p = EventDocumentPath(folder, list[n].guid)) events = ReadMacroEvents(*p);
        macros.push_back(std::move(events));
    }
    std::vector<std::size_t> counts;
    for (const auto& m : macros) counts.push_back(m.size());
    // The device would misread lengths past 16 bits whatever its memory.
    const std::size_t len = ImageLength(counts);
    // A positive shortage returns an empty image, and the caller learns how many events are over.
    shortage = Shortage(len, std::min<std::size_t>(capacity, 0xffff));
    if (shortage > 0) return {};
    return BuildImage(macros);
}

} // namespace zv::macros
