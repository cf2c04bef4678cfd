/*
 * Manages a device's macro folder: an in-memory list of macro names and guids mirrored in the list
 * document, plus one event document per macro found through EventDocumentPath. Changes to the list
 * (append, delete, rename) build a new list, write it through writeList, and adopt it in m_list
 * only when the write succeeds. Import chains validation, append and WriteFileWhole, and writes
 * the earlier list back if copying the event bytes fails. WriteFileWhole writes to a unique
 * temporary file beside the target and renames it over.
 */
#include "macros/MacroFolder.h"

#include "profiles/JsonFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::macros {

bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes) {
    // A name of its own, so that no file beside the target is overwritten on the way.
    std::string tmp = path.string() + ".XXXXXX";
    // mkostemp replaces the XXXXXX in place, so tmp then holds the real temporary name used by
    // rename and unlink.
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkostemp makes the file private: a replaced file keeps its mode, a new one is readable.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    std::size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A zero or failed write stops the loop; a partial write advances done and the rest is
        // retried.
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // fsync and close run even after a failed write so the descriptor is closed; the rename needs
    // every step to succeed, and any failure removes the temporary file, leaving the target
    // untouched.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

void MacroFolder::Load() {
    m_list = ReadMacroInfo(ListDocument());
}

std::vector<std::string> MacroFolder::Names() const {
    std::vector<std::string> out;
    for (const auto& m : m_list) out.push_back(m.name);
    return out;
}

std::filesystem::path MacroFolder::EventDocument(int index) const {
    if (index < 0 || index >= Count()) return {};
    auto p = EventDocumentPath(m_folder, m_list[index].guid);
    return p ? *p : std::filesystem::path();
}

bool MacroFolder::writeList(const std::vector<MacroInfo>& list) {
    if (!WriteMacroInfo(ListDocument(), list)) return false;
    m_list = list;
    return true;
}

std::string MacroFolder::newGuid() const {
    // Two macros added within one millisecond must not share a document.
    std::string guid = zv::json::MakeTimeStamp();
    const std::string base = guid;
    // Adds _1, _2 and so on to the time stamp until it matches no listed guid and no existing .mac
    // file.
    for (int n = 1;
         std::any_of(m_list.begin(), m_list.end(), [&](const MacroInfo& m) { return m.guid == guid; }) ||
         std::filesystem::exists(m_folder / (guid + ".mac"));
         ++n)
        guid = base + "_" + std::to_string(n);
    return guid;
}

std::string MacroFolder::append(const std::string& name) {
    if (Count() >= kMaxMacros) return {};
    // The list on disk may hold entries the panel does not (never fewer): start from it.
    std::vector<MacroInfo> list = ReadMacroInfo(ListDocument());
    // resize keeps only as many disk entries as the panel has, e.g. 5 on disk and 4 in the panel
    // keeps the disk's first 4, then the new macro is appended.
    if (list.size() < m_list.size()) list = m_list;
    list.resize(m_list.size());
    list.push_back({name, newGuid()});
    if (!writeList(list)) return {};
    return name;
}

std::string MacroFolder::Add() {
    return append(NextMacroName(Names()));
}

std::string MacroFolder::AddFromFile(const std::filesystem::path& file) {
    return append(NameFromFile(file, Names()));
}

bool MacroFolder::Delete(int index) {
    if (index < 0 || index >= Count()) return false;
    std::vector<MacroInfo> list = m_list;
    // Taken before the erase, while the index still names this macro.
    const std::filesystem::path doc = EventDocument(index);
    list.erase(list.begin() + index);
    // The list is written first, so a failed write keeps both list and document; a failure to
    // remove the document is ignored.
    if (!writeList(list)) return false;
    if (!doc.empty()) {
        std::error_code ec;
        std::filesystem::remove(doc, ec);
    }
    return true;
}

MacroFolder::RenameResult MacroFolder::Rename(int index, const std::string& name) {
    if (index < 0 || index >= Count()) return RenameResult::NoMacro;
    if (IsBlankMacroName(name)) return RenameResult::Blank;
    if (std::any_of(m_list.begin(), m_list.end(),
                    [&](const MacroInfo& m) { return SameMacroName(m.name, name); }))
        return RenameResult::Duplicate;
    std::vector<MacroInfo> list = m_list;
    list[index].name = name;
    return writeList(list) ? RenameResult::Done : RenameResult::WriteFailed;
}

bool MacroFolder::SaveEvents(int index, const Json::Value& events) {
    const std::filesystem::path doc = EventDocument(index);
    if (doc.empty()) return false;
    Json::Value root(Json::objectValue);
    root["MacroName"] = m_list[index].name;
    root["Guid"] = m_list[index].guid;
    // A non-array events value is saved as an empty array.
    root["Events"] = events.isArray() ? events : Json::Value(Json::arrayValue);
    root["Version"] = kMacroVersion;
    return zv::json::WriteJson(doc, root);
}

bool MacroFolder::Export(int index, const std::filesystem::path& destination) const {
    const std::filesystem::path doc = EventDocument(index);
    if (doc.empty() || destination.empty()) return false;
    std::string bytes = zv::json::readjsonFile(doc);
    // A macro never saved has no document yet: export it empty rather than fail.
    if (bytes.empty()) {
        Json::Value root(Json::objectValue);
        root["MacroName"] = m_list[index].name;
        root["Guid"] = m_list[index].guid;
        root["Events"] = Json::Value(Json::arrayValue);
        root["Version"] = kMacroVersion;
        return zv::json::WriteJson(destination, root);
    }
    // Otherwise the stored bytes are copied unchanged.
    return WriteFileWhole(destination, bytes);
}

int MacroFolder::Import(const std::filesystem::path& source) {
    if (Count() >= kMaxMacros) return kImportFull;
    const std::string bytes = zv::json::readjsonFile(source);
    const Json::Value doc = zv::json::ReadJson(source);
    // The parsed document is only checked; the raw bytes are what gets copied, so the imported
    // document keeps its exact text.
    if (!IsMacroDocument(doc) || !EventsInRange(doc) || bytes.empty()) return kImportNotMacro;
    const std::vector<MacroInfo> before = m_list;
    if (AddFromFile(source).empty()) return kImportWriteFailed;
    // append pushes at the end, so the new macro is the last one.
    const int index = Count() - 1;
    if (!WriteFileWhole(EventDocument(index), bytes)) {
        // Writes the earlier list back; the result of that write is not checked.
        writeList(before);
        return kImportWriteFailed;
    }
    return index;
}

} // namespace zv::macros
