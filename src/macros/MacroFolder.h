#pragma once
// The document operations of a device's macro folder: the macro list in "macro.config" and one
// event document per macro. The macro panel shows this list; every change is written at once.

#include "macros/MacroDocuments.h"

#include <filesystem>
#include <string>
#include <vector>

namespace zv::macros {

class MacroFolder {
public:
    // Remembers the folder; call Load to read its list.
    void SetFolder(const std::filesystem::path& folder) { m_folder = folder; }
    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path ListDocument() const { return m_folder / kMacroListFile; }
    void Load();

    const std::vector<MacroInfo>& Macros() const { return m_list; }
    std::vector<std::string> Names() const;
    int Count() const { return static_cast<int>(m_list.size()); }
    // The event document of macro `index`; empty for an index past the list or an unsafe identifier.
    std::filesystem::path EventDocument(int index) const;

    // Appends "macro_<n>"; the new name, or empty when the list is full or the list could not be
    // written (nothing changes then).
    std::string Add();
    // Appends a macro named after the file.
    std::string AddFromFile(const std::filesystem::path& file);
    // Removes macro `index` and its event document; false when there is no such macro.
    bool Delete(int index);
    // Rename results.
    enum class RenameResult { Done, Blank, Duplicate, NoMacro, WriteFailed };
    RenameResult Rename(int index, const std::string& name);
    // Writes macro `index`'s event document from its event objects.
    bool SaveEvents(int index, const Json::Value& events);
    // Copies macro `index`'s event document to `destination`.
    bool Export(int index, const std::filesystem::path& destination) const;
    // Import results: the new macro's index, or one of the refusals (nothing changes then).
    enum ImportError { kImportFull = -1, kImportNotMacro = -2, kImportWriteFailed = -3 };
    int Import(const std::filesystem::path& source);

private:
    std::string append(const std::string& name);
    std::string newGuid() const;
    bool writeList(const std::vector<MacroInfo>& list);

    std::filesystem::path m_folder;
    std::vector<MacroInfo> m_list;
};

// Writes bytes to a file whole or not at all (temporary file in the same folder, renamed over).
bool WriteFileWhole(const std::filesystem::path& path, const std::string& bytes);

} // namespace zv::macros
