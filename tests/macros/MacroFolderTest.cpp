/*
 * Checks the macro folder against a temporary directory: adding, deleting, renaming, importing and
 * exporting macros. After each change the list document macro.config is read back through
 * ReadMacroInfo and compared with the list in memory. The tests also cover name comparison across
 * scripts, the fifty-macro limit and the documents Import refuses. They also cover identifiers
 * that would lead out of the folder and a list file that cannot be written.
 */
#include "macros/MacroFolder.h"

#include "profiles/JsonFile.h"
#include "profiles/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zv::macros;
using zvtest::TempFolder;

namespace {

// Reads the whole file in binary, so comparisons see the exact bytes.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MacroFolder, AddDeleteAndRenameKeepTheListDocument) {
    TempFolder dir;
    MacroFolder f;
    f.SetFolder(dir.path());
    f.Load();
    EXPECT_EQ(f.Count(), 0);
    // Each Add writes the list at once, so three adds leave three entries in macro.config.
    EXPECT_EQ(f.Add(), "macro_1");
    EXPECT_EQ(f.Add(), "macro_2");
    EXPECT_EQ(f.Add(), "macro_3");
    ASSERT_EQ(ReadMacroInfo(dir / "macro.config").size(), 3u);
    // Identifiers made in the same millisecond still differ.
    EXPECT_NE(f.Macros()[0].guid, f.Macros()[1].guid);

    // Saving events for macro 1 creates its event document. Delete removes that file along with
    // the list entry, which moves macro_3 to index 1. An index past the end makes Delete return
    // false.
    ASSERT_TRUE(f.SaveEvents(1, Json::Value(Json::arrayValue)));
    const fs::path doc1 = f.EventDocument(1);
    ASSERT_TRUE(fs::exists(doc1));
    EXPECT_TRUE(f.Delete(1));
    EXPECT_FALSE(fs::exists(doc1));
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"macro_1", "macro_3"}));
    EXPECT_EQ(ReadMacroInfo(dir / "macro.config"), f.Macros());
    EXPECT_FALSE(f.Delete(5));

    using R = MacroFolder::RenameResult;
    // Blank means white space only. The comparison includes the macro's own current name, so
    // renaming macro_1 to Macro_1 is also a duplicate. An accepted name is stored untrimmed.
    EXPECT_EQ(f.Rename(0, "   "), R::Blank);
    EXPECT_EQ(f.Rename(0, "MACRO_3"), R::Duplicate);
    EXPECT_EQ(f.Rename(0, "Macro_1"), R::Duplicate);
    EXPECT_EQ(f.Rename(0, " Jump "), R::Done);
    EXPECT_EQ(ReadMacroInfo(dir / "macro.config")[0].name, " Jump ");
    EXPECT_EQ(f.Rename(7, "x"), R::NoMacro);
}

// Names in any script: white space of any kind is blank, case is ignored beyond ASCII.
TEST(MacroFolder, NameRulesHoldForEveryScript) {
    TempFolder dir;
    MacroFolder f;
    f.SetFolder(dir.path());
    f.Load();
    f.Add();
    ASSERT_EQ(f.Rename(0, "\xc3\x84rger"), MacroFolder::RenameResult::Done); // "Ärger"
    f.Add();
    using R = MacroFolder::RenameResult;
    struct Case {
        const char* name;
        R result;
    } cases[] = {
        {"\xe3\x80\x80\xe3\x80\x80", R::Blank},                     // ideographic spaces
        {"\xc2\xa0\t", R::Blank},                                   // no-break space and a tab
        {"\xc3\xa4rger", R::Duplicate},                             // "ärger"
        {"\xc3\x84RGER", R::Duplicate},                             // "ÄRGER"
        {"\xce\xa3\xce\xb9\xce\xb3\xce\xbc\xce\xb1", R::Done},      // "Σιγμα"
        {"\xcf\x83\xce\xb9\xce\xb3\xce\xbc\xce\xb1", R::Duplicate}, // "σιγμα"
    };
    // The fifth case renames macro 1, so the lower-case form after it is a duplicate of macro 1's
    // own name.
    for (const Case& c : cases) EXPECT_EQ(f.Rename(1, c.name), c.result) << c.name;
    // New names follow the same comparison.
    EXPECT_EQ(NameFromFile("/home/u/\xc3\xa4rger.mac", f.Names()), "2");
}

TEST(MacroFolder, ListHoldsAtMostFiftyMacros) {
    TempFolder dir;
    MacroFolder f;
    f.SetFolder(dir.path());
    // Add works here without Load. The fifty-first Add returns an empty name and leaves the list
    // at 50 entries.
    for (int i = 0; i < kMaxMacros; ++i) ASSERT_FALSE(f.Add().empty());
    EXPECT_EQ(f.Add(), "");
    EXPECT_EQ(ReadMacroInfo(dir / "macro.config").size(), 50u);
    zvtest::writeText(dir / "x.mac", R"({"Events":[]})");
    // Importing a valid document into the full list gives kImportFull.
    EXPECT_EQ(f.Import(dir / "x.mac"), MacroFolder::kImportFull);
}

TEST(MacroFolder, ImportRefusesWhatIsNotAMacroDocument) {
    TempFolder dir;
    fs::create_directory(dir / "dev");
    MacroFolder f;
    f.SetFolder(dir / "dev");
    f.Add();
    // Kept as bytes so that each refusal can be shown to leave macro.config exactly as it was.
    const std::string listBefore = readAll(dir / "dev" / "macro.config");
    zvtest::writeText(dir / "empty.mac", "");
    zvtest::writeText(dir / "broken.mac", "{\"Events\": [");
    zvtest::writeText(dir / "profile.mac", R"({"Device":[{"KeyList":[]}]})");
    zvtest::writeText(dir / "wrong.mac", R"({"Events":"many"})");
    // Wraps event objects in a document with a Version and an Events array, so each file below
    // differs only in the value under test.
    const auto event = [](const char* body) {
        return std::string(R"({"Version":64,"Events":[)") + body + "]}";
    };
    zvtest::writeText(dir / "type.mac", event(R"({"Action":"down","Button":4,"Type":99,"Delay":"0"})"));
    zvtest::writeText(dir / "button.mac", event(R"({"Action":"down","Button":300,"Type":10,"Delay":"0"})"));
    // Import is stricter than RowFromEvent: a delay of 70000 or -1 is refused, not clamped.
    zvtest::writeText(dir / "delay.mac", event(R"({"Action":"up","Button":4,"Type":10,"Delay":"70000"})"));
    zvtest::writeText(dir / "negative.mac", event(R"({"Action":"up","Button":4,"Type":10,"Delay":-1})"));
    zvtest::writeText(dir / "action.mac", event(R"({"Action":"hold","Button":4,"Type":10,"Delay":"1"})"));
    zvtest::writeText(dir / "text.mac", event(R"({"Action":"up","Button":"A","Type":10,"Delay":"1"})"));
    {
        std::string many;
        // i runs to kMaxEditorEvents inclusive, one event more than the editor holds.
        for (int i = 0; i <= kMaxEditorEvents; ++i)
            many += std::string(i ? "," : "") + R"({"Action":"up","Button":4,"Type":10,"Delay":"1"})";
        zvtest::writeText(dir / "many.mac", event(many.c_str()));
    }
    { std::ofstream(dir / "huge.mac") << "{}"; }
    // Only the size matters: the file ends one byte over kMaxDocumentBytes.
    fs::resize_file(dir / "huge.mac", zv::json::kMaxDocumentBytes + 1);
    for (const char* name :
         {"missing.mac", "empty.mac", "broken.mac", "profile.mac", "wrong.mac", "huge.mac", "type.mac",
          "button.mac", "delay.mac", "negative.mac", "action.mac", "text.mac", "many.mac"}) {
        SCOPED_TRACE(name);
        // missing.mac is never written, so a missing source gets the same result as a malformed
        // one.
        EXPECT_EQ(f.Import(dir / name), MacroFolder::kImportNotMacro);
        EXPECT_EQ(f.Count(), 1);
        EXPECT_EQ(readAll(dir / "dev" / "macro.config"), listBefore);
    }
    // Only macro.config remains in the device folder, so no refused import left an event document
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "dev"), fs::directory_iterator()), 1);
}

TEST(MacroFolder, ImportAndExportCopyTheDocument) {
    TempFolder dir;
    fs::create_directory(dir / "dev");
    MacroFolder f;
    f.SetFolder(dir / "dev");
    ASSERT_EQ(f.Add(), "macro_1");
    f.Rename(0, "jump");
    // The source carries its own Guid and name. Import returns index 1, stores the bytes
    // unchanged, and lists the copy under a name of its own.
    const std::string text = "{\"Guid\":\"elsewhere\",\"MacroName\":\"Jump\",\"Version\":64,\n\"Events\":[{"
                             "\"Action\":\"down\",\"Button\":4,"
                             "\"Type\":10,\"Delay\":\"50\"}]}\n";
    zvtest::writeText(dir / "Jump.mac", text);
    EXPECT_EQ(f.Import(dir / "Jump.mac"), 1);
    EXPECT_EQ(f.Names()[1], "2"); // "jump" is taken, case ignored
    EXPECT_EQ(readAll(f.EventDocument(1)), text);
    EXPECT_EQ(ReadMacroEvents(f.EventDocument(1)).size(), 1u);

    // A file already at the target's .tmp name is left untouched by Export.
    zvtest::writeText(dir / "out.mac.tmp", "someone else's");
    EXPECT_TRUE(f.Export(1, dir / "out.mac"));
    EXPECT_EQ(readAll(dir / "out.mac"), text);
    EXPECT_EQ(readAll(dir / "out.mac.tmp"), "someone else's");
    // A macro never saved exports as an empty macro document.
    EXPECT_TRUE(f.Export(0, dir / "empty.mac"));
    EXPECT_TRUE(IsMacroDocument(zv::json::ReadJson(dir / "empty.mac")));
    // Index 3 does not exist.
    EXPECT_FALSE(f.Export(3, dir / "none.mac"));
}

TEST(MacroFolder, UnsafeIdentifiersNeverTouchFilesOutside) {
    TempFolder dir;
    fs::create_directory(dir / "dev");
    zvtest::writeText(dir / "victim.mac", "keep");
    // The first entry's identifier climbs out of dev toward victim.mac.
    ASSERT_TRUE(WriteMacroInfo(dir / "dev" / "macro.config", {{"evil", "../victim"}, {"ok", "fine"}}));
    MacroFolder f;
    f.SetFolder(dir / "dev");
    f.Load();
    // The unsafe identifier gives an empty path and a failed save, yet Delete still drops the
    // entry, and victim.mac keeps its content.
    EXPECT_TRUE(f.EventDocument(0).empty());
    EXPECT_FALSE(f.SaveEvents(0, Json::Value(Json::arrayValue)));
    EXPECT_TRUE(f.Delete(0));
    EXPECT_EQ(readAll(dir / "victim.mac"), "keep");
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"ok"}));
}

TEST(MacroFolder, FailedWriteChangesNothing) {
    TempFolder dir;
    fs::create_directory(dir / "dev");
    MacroFolder f;
    f.SetFolder(dir / "dev");
    f.Add();
    // The list document cannot be replaced while a folder stands in its place.
    fs::remove(dir / "dev" / "macro.config");
    fs::create_directories(dir / "dev" / "macro.config" / "x");
    // With the list unwritable, Add, Delete and Rename all fail, and the names in memory stay as
    // they were.
    EXPECT_EQ(f.Add(), "");
    EXPECT_FALSE(f.Delete(0));
    EXPECT_EQ(f.Rename(0, "new"), MacroFolder::RenameResult::WriteFailed);
    EXPECT_EQ(f.Names(), (std::vector<std::string>{"macro_1"}));
}

} // namespace
