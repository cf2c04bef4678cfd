// The profile panel against real files: names the operations give, the selection and
// "profileselect" after each of them, bad list files and bad imports.

#include "profiles/DeviceProfileUI.h"
#include "app/QtTestApp.h"
#include "profiles/JsonFile.h"
#include "profiles/TestFolder.h"
#include "ui/Builder.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace fs = std::filesystem;
using zv::profiles::CDeviceProfileUI;

namespace {

// One table row: which name function to call, its source name, the names already in use, and the
// expected result.
struct NameCase {
    const char* operation;
    QString source;
    QStringList used;
    QString expected;
};

class ProfileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileNames, AreTheFirstFreeOnesIgnoringCase) {
    const NameCase& c = GetParam();
    const QString op = QString::fromLatin1(c.operation);
    // The operation string picks the function. Any value other than "add" or "copy" is treated as
    // "import".
    const QString got = op == "add"    ? CDeviceProfileUI::NextNewName(c.used)
                        : op == "copy" ? CDeviceProfileUI::CopyName(c.source, c.used)
                                       : CDeviceProfileUI::ImportName(c.source, c.used);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileNames,
    ::testing::Values(NameCase{"add", {}, {}, "profile1"},
                      NameCase{"add", {}, {"profile1", "profile3"}, "profile2"},
                      NameCase{"add", {}, {"Profile1"}, "profile2"},
                      NameCase{"add", {}, {"profile2", "PROFILE1", "profile3"}, "profile4"},
                      NameCase{"copy", "Game", {"Game"}, "Game copy"},
                      NameCase{"copy", "Game", {"Game", "Game copy"}, "Game copy copy"},
                      NameCase{
                          "copy", "Game", {"Game", "GAME COPY", "game copy copy"}, "Game copy copy copy"},
                      NameCase{"import", "x", {}, "x"}, NameCase{"import", "x", {"X"}, "x(1)"},
                      NameCase{"import", "x", {"x", "x(1)"}, "x(1)(2)"}));

// A panel built from its skin over a private user folder and a small factory document.
class ProfilePanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The Qt application must exist before any widget is built.
        zvtest::qtApp();
        // The control factory is a single instance kept across tests, so the panel type is
        // registered only once.
        if (!zv::ui::ControlFactory::Instance().IsRegistered("CDeviceProfileUI"))
            zv::ui::RegisterControl<CDeviceProfileUI>("CDeviceProfileUI");
        user = tmp.path() / "HD";
        factory = tmp / "factory.Json";
        Json::Value doc;
        // A minimal factory: LightInfo "Mode" 1 marks a factory reset or fresh profile, and the
        // empty EQ arrays show which EQ data a reset keeps.
        doc["Device"][0]["LightInfo"]["Mode"] = 1;
        doc["Device"][0]["CustomEQNameInfo"] = Json::Value(Json::arrayValue);
        doc["Device"][0]["CustomEQHzValueInfo"] = Json::Value(Json::arrayValue);
        zv::json::WriteJson(factory, doc);
    }

    // Builds the panel from its XML skin and returns null if the skin fails. Kind and folders are
    // set before LoadProfileList reads or creates the list in the user folder.
    std::unique_ptr<CDeviceProfileUI> open(int kind = CDeviceProfileUI::kKindMouse) {
        zv::ui::CDialogBuilder builder;
        std::unique_ptr<CDeviceProfileUI> p(
            qobject_cast<CDeviceProfileUI*>(builder.Create("XML\\CustomControlXML\\DeviceProfile.xml")));
        EXPECT_TRUE(p) << builder.LastError().toStdString();
        if (!p) return p;
        p->SetDeviceKind(kind);
        p->SetProfileFolders(user, factory);
        p->LoadProfileList();
        return p;
    }

    Json::Value list() const { return zv::json::ReadJson(user / "ProfileList.ini"); }
    int profileSelect() const { return list()["profileselect"].asInt(); }
    std::string uuid(int i) const { return list()["profilelist"][i]["profileUUID"].asString(); }
    // Profile documents are named by their identifier, never by their display name.
    Json::Value doc(int i) const { return zv::json::ReadJson(user / (uuid(i) + ".Json")); }

    zvtest::TempFolder tmp;
    fs::path user, factory;
};

TEST_F(ProfilePanel, UnusableListsStartOverWithOneFactoryProfileAndKeepTheOldBytes) {
    struct Case {
        const char* what;
        std::string text;
        bool keptAside;
    };
    const std::vector<Case> cases = {
        {"missing", {}, false},
        {"empty", "", false},
        {"broken", "{\"profilelist\": [", true},
        {"wrong type", "{\"profilelist\": \"profile1\", \"profileselect\": \"x\"}", true},
        {"no entries", "{\"profilelist\": []}", true},
        {"20 MB", "{\"profilelist\": [\"" + std::string(20u << 20, 'a') + "\"]}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole user folder is removed for each case, so no list or document is left over from
        // the case before.
        fs::remove_all(user);
        fs::create_directories(user);
        // The "missing" case writes no file, while "empty" writes a file with zero bytes. Neither
        // is kept aside.
        if (std::string(c.what) != "missing") zvtest::writeText(user / "ProfileList.ini", c.text);
        auto p = open();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->GetComboCount(), 1);
        EXPECT_EQ(p->GetSelectedProfile(), 0);
        EXPECT_EQ(list()["profilelist"][0]["profilename"].asString(), "profile1");
        EXPECT_EQ(p->GetCurrentProfileUuid().toStdString(), uuid(0));
        EXPECT_EQ(doc(0)["profilename"].asString(), "profile1");
        EXPECT_EQ(doc(0)["Device"][0]["LightInfo"]["Mode"].asInt(), 1);
        // Only files that held bytes are moved to ".broken", and the check below confirms that
        // their bytes are kept unchanged.
        EXPECT_EQ(fs::exists(user / "ProfileList.ini.broken"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(zvtest::readText(user / "ProfileList.ini.broken"), c.text);
        }
    }
}

TEST_F(ProfilePanel, SelectionAndProfileSelectFollowEachOperation) {
    auto p = open();
    ASSERT_TRUE(p);
    // add: the combo stays, the list remembers the new profile for the next start
    ASSERT_TRUE(p->NewProfile());
    EXPECT_EQ(p->GetSelectedProfile(), 0);
    EXPECT_EQ(profileSelect(), 1);
    EXPECT_EQ(p->GetCurrentProfileUuid().toStdString(), uuid(0));
    {
        // A second panel reading the same folder starts on the profile that "profileselect" names.
        auto restarted = open();
        EXPECT_EQ(restarted->GetSelectedProfile(), 1);
        EXPECT_EQ(restarted->GetCurrentProfileUuid().toStdString(), uuid(1));
        EXPECT_EQ(restarted->GetNameEditText(), "profile2");
    }
    // Selecting writes the chosen index back to "profileselect".
    p->SelectProfile(0, false);
    EXPECT_EQ(profileSelect(), 0);
    // copy, rename and import leave "profileselect" alone
    ASSERT_TRUE(p->CopyProfile());
    EXPECT_EQ(list()["profilelist"][2]["profilename"].asString(), "profile1 copy");
    EXPECT_EQ(profileSelect(), 0);
    // Renaming to a case variant of its own name succeeds. "Profile2" clashes with "profile2"
    // without regard to case, and a name of only whitespace counts as blank.
    EXPECT_EQ(p->RenameProfile("PROFILE1"), CDeviceProfileUI::RenameDone);
    EXPECT_EQ(p->RenameProfile("Profile2"), CDeviceProfileUI::RenameDuplicate);
    EXPECT_EQ(p->RenameProfile("  \t "), CDeviceProfileUI::RenameBlank);
    EXPECT_EQ(list()["profilelist"][0]["profilename"].asString(), "PROFILE1");
    EXPECT_EQ(doc(0)["profilename"].asString(), "PROFILE1");
    EXPECT_EQ(profileSelect(), 0);
    // a name no file system would take is only a name: files are named by the identifier
    EXPECT_EQ(p->RenameProfile("a/b:c*?<>|\\"), CDeviceProfileUI::RenameDone);
    EXPECT_EQ(doc(0)["profilename"].asString(), "a/b:c*?<>|\\");
    // delete the first: "profileselect" 0, its document goes, the others stay
    const std::string first = uuid(0), second = uuid(1), third = uuid(2);
    ASSERT_TRUE(p->DeleteProfile());
    EXPECT_EQ(profileSelect(), 0);
    EXPECT_EQ(p->GetComboCount(), 2);
    EXPECT_FALSE(fs::exists(user / (first + ".Json")));
    EXPECT_TRUE(fs::exists(user / (second + ".Json")));
    EXPECT_TRUE(fs::exists(user / (third + ".Json")));
    // deleting the last one left is refused
    ASSERT_TRUE(p->DeleteProfile());
    EXPECT_FALSE(p->DeleteProfile());
    EXPECT_EQ(p->GetComboCount(), 1);
}

TEST_F(ProfilePanel, AProfileSelectOutsideTheListFallsBackToTheFirst) {
    // With two profiles the valid indices are 0 and 1, so 7, -3 and 2 are all out of range.
    for (int select : {7, -3, 2}) {
        SCOPED_TRACE(select);
        fs::remove_all(user);
        // A fresh folder with a second profile gives a list that holds two entries.
        open()->NewProfile();
        Json::Value l = list();
        l["profileselect"] = select;
        zv::json::WriteJson(user / "ProfileList.ini", l);
        auto p = open();
        EXPECT_EQ(p->GetSelectedProfile(), 0);
        // The fallback is also written back to the file as 0.
        EXPECT_EQ(profileSelect(), 0);
    }
}

TEST_F(ProfilePanel, ExportAndImportMakeANewProfileWithItsOwnIdentifier) {
    auto p = open();
    Json::Value d = doc(0);
    d["Device"][0]["LightInfo"]["Mode"] = 9;
    zv::json::WriteJson(user / (uuid(0) + ".Json"), d);
    const fs::path out = tmp / "game";
    // The export is written to the exact path given, here "game", and carries the source's
    // identifier.
    ASSERT_TRUE(p->ExportProfile(out)); // no extension added
    EXPECT_EQ(zv::json::ReadJson(out)["profileUUID"].asString(), uuid(0));

    const fs::path named = tmp / "x.json";
    Json::Value foreign = zv::json::ReadJson(out);
    foreign["profilename"] = "something else";
    // The name and identifier inside the import are ignored. A path-like identifier must not
    // decide where the document is written.
    foreign["profileUUID"] = "../../outside";
    zv::json::WriteJson(named, foreign);
    ASSERT_TRUE(CDeviceProfileUI::IsImportable(named));
    ASSERT_TRUE(p->ImportProfile(named));
    ASSERT_TRUE(p->ImportProfile(out));
    EXPECT_EQ(p->GetComboCount(), 3);
    // An imported profile is named after the file name without its extension: "x.json" gives "x"
    // and "game" gives "game".
    EXPECT_EQ(list()["profilelist"][1]["profilename"].asString(), "x");
    EXPECT_EQ(list()["profilelist"][2]["profilename"].asString(), "game");
    for (int i : {1, 2}) {
        EXPECT_NE(uuid(i), uuid(0));
        EXPECT_EQ(doc(i)["profileUUID"].asString(), uuid(i));
        EXPECT_EQ(doc(i)["Device"][0]["LightInfo"]["Mode"].asInt(), 9);
    }
    EXPECT_NE(uuid(1), uuid(2));
    // "../../outside" was never used as a path, so nothing appears above the folder.
    EXPECT_FALSE(fs::exists(tmp.path().parent_path() / "outside.Json"));
    EXPECT_EQ(profileSelect(), 0);
    EXPECT_EQ(p->GetSelectedProfile(), 0);
}

TEST_F(ProfilePanel, FilesThatAreNoProfileAreNotImported) {
    auto p = open();
    // Each file fails a different check: parsing, a missing or null name, a missing identifier, a
    // top level that is not an object, or a size of 17 MiB.
    const std::vector<std::pair<const char*, std::string>> files = {
        {"not JSON", "profile, but not JSON"},
        {"no name", R"({"profileUUID": "1", "Device": []})"},
        {"no identifier", R"({"profilename": "a", "Device": []})"},
        {"null name", R"({"profilename": null, "profileUUID": "1"})"},
        {"array", R"([{"profilename": "a", "profileUUID": "1"}])"},
        {"huge",
         "{\"profilename\": \"a\", \"profileUUID\": \"1\", \"x\": \"" + std::string(17u << 20, 'a') + "\"}"},
    };
    // Refused imports leave the list byte-equal.
    const std::string before = zvtest::readText(user / "ProfileList.ini");
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        const fs::path f = tmp / "in.json";
        zvtest::writeText(f, text);
        EXPECT_FALSE(CDeviceProfileUI::IsImportable(f));
        EXPECT_FALSE(p->ImportProfile(f));
    }
    EXPECT_EQ(zvtest::readText(user / "ProfileList.ini"), before);
    EXPECT_EQ(p->GetComboCount(), 1);
}

// Values no device takes are brought into range one by one before the profile is stored; a value
// that is no number refuses the whole file and names the setting.
TEST_F(ProfilePanel, ImportedSettingsAreBroughtIntoRangeOrRefused) {
    struct Case {
        int kind;
        const char* section;
        const char* key; // under "StageDPIs"[1] when section is "StageDPIs"
        Json::Value value;
        int expected;
    };
    // The four kind constants select which range table applies to the imported settings.
    const int mouse = CDeviceProfileUI::kKindMouse, keyboard = CDeviceProfileUI::kKindKeyboard,
              headset = CDeviceProfileUI::kKindHeadset, pad = CDeviceProfileUI::kKindMousePad;
    // Each row puts one out-of-range value into an exported document, imports it and expects the
    // stored value after clamping.
    const std::vector<Case> cases = {
        {mouse, "ReportStages", "StageActive", 159, 4},
        {mouse, "StageDPIs", "StageDPIY", 65533, 115}, // the mouse's highest slider value
        {mouse, "StageDPIs", "StageDPIX", -3, 0},
        {mouse, "StageDPIs", "StageDPIX", 114.7, 114},
        {mouse, "DPIStages", "StageActive", 77, 4},
        {mouse, "LightInfo", "Light", 200, 4},
        {pad, "LightInfo", "Speed", 9, 4},
        {keyboard, "LightInfo", "CustomGroup", 12, 9},
        {keyboard, "SystemStages", "PollingRate", 8, 3},
        {keyboard, "CustomLightMode", "CustomLightModeGroupIndex", 10, 9},
        {headset, "SystemSetStages", "MicInValue", 250, 100},
        {headset, "SystemSetStages", "EqType", 40, 13},
        {mouse, "LightInfo", "Red", 255, 255}, // in range: as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        // Each case starts from a fresh folder, so the imported profile is always entry 1, after
        // the factory profile at 0.
        fs::remove_all(user);
        auto p = open(c.kind);
        Json::Value d = doc(0);
        // DPI stage values sit one level deeper, under "DPIStages"/"StageDPIs"[1].
        Json::Value& place = std::string(c.section) == "StageDPIs"
                                 ? d["Device"][0]["DPIStages"]["StageDPIs"][1]
                                 : d["Device"][0][c.section];
        place[c.key] = c.value;
        const fs::path f = tmp / "in.json";
        zv::json::WriteJson(f, d);
        const auto result = p->ImportProfile(f, 115);
        ASSERT_TRUE(result);
        // Clamped counts only the values that were changed, so an in-range value reports 0.
        EXPECT_EQ(result.clamped, c.value.asInt() == c.expected ? 0 : 1);
        const Json::Value stored = doc(1)["Device"][0];
        const Json::Value& got =
            std::string(c.section) == "StageDPIs" ? stored["DPIStages"]["StageDPIs"][1] : stored[c.section];
        EXPECT_EQ(got[c.key].asInt(), c.expected);
    }

    fs::remove_all(user);
    auto p = open(CDeviceProfileUI::kKindMouse);
    Json::Value d = doc(0);
    // Light 200 could be clamped, but the non-numeric DPI value elsewhere refuses the whole file,
    // and the result names that value's path.
    d["Device"][0]["LightInfo"]["Light"] = 200;
    d["Device"][0]["DPIStages"]["StageDPIs"][2]["StageDPIY"] = "fast";
    const fs::path f = tmp / "in.json";
    zv::json::WriteJson(f, d);
    const std::string before = zvtest::readText(user / "ProfileList.ini");
    const auto refused = p->ImportProfile(f, 115);
    EXPECT_EQ(refused.outcome, CDeviceProfileUI::ImportResult::NotNumber);
    EXPECT_EQ(refused.field, "DPIStages/StageDPIs/2/StageDPIY");
    // An empty "Device" array has no element 0, so the file is not a profile at all.
    d["Device"] = Json::Value(Json::arrayValue);
    zv::json::WriteJson(f, d);
    EXPECT_EQ(p->ImportProfile(f).outcome, CDeviceProfileUI::ImportResult::NotProfile);
    EXPECT_EQ(zvtest::readText(user / "ProfileList.ini"), before);
    EXPECT_EQ(p->GetComboCount(), 1);
}

TEST_F(ProfilePanel, AnAddThatCannotWriteTheListLeavesNoDocumentBehind) {
    auto p = open();
    const fs::path f = tmp / "in.json";
    ASSERT_TRUE(p->ExportProfile(f));
    // the list cannot be replaced (a folder stands in its place)
    fs::remove(user / "ProfileList.ini");
    fs::create_directory(user / "ProfileList.ini");
    // Import, copy and add all fail, and none leaves a new profile document behind when the list
    // cannot be written.
    EXPECT_FALSE(p->ImportProfile(f));
    EXPECT_FALSE(p->CopyProfile());
    EXPECT_FALSE(p->NewProfile());
    EXPECT_EQ(p->GetComboCount(), 1);
    int documents = 0;
    // Counts ".Json" documents only. The list, now a folder, has no such extension.
    for (const auto& e : fs::directory_iterator(user)) documents += e.path().extension() == ".Json";
    EXPECT_EQ(documents, 1);
}

TEST_F(ProfilePanel, FiftyProfilesStopAddButNotCopyOrImport) {
    auto p = open();
    while (p->GetComboCount() < CDeviceProfileUI::kMaxAddedProfiles) ASSERT_TRUE(p->NewProfile());
    EXPECT_EQ(list()["profilelist"][49]["profilename"].asString(), "profile50");
    EXPECT_FALSE(p->NewProfile());
    EXPECT_TRUE(p->CopyProfile());
    const fs::path f = tmp / "extra.json";
    ASSERT_TRUE(p->ExportProfile(f));
    EXPECT_TRUE(p->ImportProfile(f));
    // 50 added, plus one copy and one import, gives 52 entries in both the combo and the list.
    EXPECT_EQ(p->GetComboCount(), 52);
    EXPECT_EQ(p->GetProfileCount(), 52);
    // every profile has a document of its own
    std::set<std::string> ids;
    for (int i = 0; i < 52; ++i) ids.insert(uuid(i));
    EXPECT_EQ(ids.size(), 52u);
}

TEST_F(ProfilePanel, ResetReturnsToTheFactoryButAHeadsetKeepsItsOwnEqualiser) {
    for (int kind : {CDeviceProfileUI::kKindHeadset, CDeviceProfileUI::kKindMouse}) {
        SCOPED_TRACE(kind);
        fs::remove_all(user);
        auto p = open(kind);
        // The name and identifier must survive the reset, so the name is changed first and checked
        // afterwards.
        p->RenameProfile("Music");
        Json::Value d = doc(0);
        d["Device"][0]["LightInfo"]["Mode"] = 5;
        // One EQ entry is put in both arrays, so that keeping or replacing them shows as a size of
        // 1 or 0.
        d["Device"][0]["CustomEQNameInfo"][0] = "Bass";
        d["Device"][0]["CustomEQHzValueInfo"][0][0] = 12;
        zv::json::WriteJson(user / (uuid(0) + ".Json"), d);
        ASSERT_TRUE(p->ResetProfile());
        const Json::Value r = doc(0);
        EXPECT_EQ(r["Device"][0]["LightInfo"]["Mode"].asInt(), 1);
        EXPECT_EQ(r["profilename"].asString(), "Music");
        EXPECT_EQ(r["profileUUID"].asString(), uuid(0));
        // Only the headset keeps its own EQ arrays. The mouse takes the factory's empty arrays.
        const bool kept = kind == CDeviceProfileUI::kKindHeadset;
        EXPECT_EQ(r["Device"][0]["CustomEQNameInfo"].size(), kept ? 1u : 0u);
        EXPECT_EQ(r["Device"][0]["CustomEQHzValueInfo"].size(), kept ? 1u : 0u);
    }
}

TEST_F(ProfilePanel, HandEditedIdentifiersNeverReachOutsideTheFolder) {
    auto p = open();
    p->NewProfile();
    const fs::path outside = tmp / "victim.Json";
    zvtest::writeText(outside, "{}");
    Json::Value l = list();
    // A list entry edited by hand so that its identifier points one folder up, at a file outside.
    l["profilelist"][0]["profileUUID"] = "../victim";
    zv::json::WriteJson(user / "ProfileList.ini", l);
    auto q = open();
    q->SelectProfile(0, false);
    // An identifier that would leave the folder gives no document path at all.
    EXPECT_TRUE(q->GetProfileDocumentPath(0).empty());
    EXPECT_FALSE(q->ResetProfile());
    // Deleting the entry still succeeds, but the file outside is left untouched.
    EXPECT_TRUE(q->DeleteProfile());
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(ProfilePanel, FunctionTabsFollowTheKind) {
    struct Case {
        int kind;
        std::vector<bool> visible; // tabs 1-8
    };
    // Each kind shows its own set of the eight tabs, and the first tab is visible for every kind
    // tested.
    for (const Case& c : {Case{1, {1, 1, 1, 1, 0, 0, 0, 0}}, Case{2, {1, 1, 1, 1, 1, 0, 0, 0}},
                          Case{3, {1, 0, 0, 0, 0, 0, 0, 0}}, Case{7, {1, 0, 0, 0, 0, 1, 1, 0}}}) {
        SCOPED_TRACE(c.kind);
        auto p = open(c.kind);
        // Tabs are counted from 1 here, so tab 3 is the one at index 2 below.
        p->SelectFunctionTab(3);
        const char* names[] = {"deng_Op_tab",   "key_Op_tab",        "macro_Op_tab", "system_Op_tab",
                               "cursor_Op_tab", "6533_voice_Op_tab", "magic_Op_tab", "Virtual7.1_Op_tab"};
        for (int i = 0; i < 8; ++i) {
            QWidget* t = zv::ui::FindSubControlByName(p.get(), names[i]);
            ASSERT_TRUE(t) << names[i];
            EXPECT_EQ(zv::ui::IsVisible(t), c.visible[i]) << names[i];
            EXPECT_EQ(zv::ui::IsSelected(t), i == 2) << names[i];
        }
    }
}

TEST(WriteLeftovers, OnlyTheTemporaryFilesOfDocumentsGo) {
    zvtest::TempFolder tmp;
    // A leftover is "." plus a document name ending in .Json, .ini or .config, plus "." and six
    // letters or digits. The other entries miss one part each: the dot, the extension, a name or
    // the sixth character.
    const std::vector<std::pair<std::string, bool>> files = {
        {".2026_01_01_00_00_00_000.Json.a1B2c3", true},
        {".ProfileList.ini.XyZ123", true},
        {".macro.config.000000", true},
        {"2026_01_01_00_00_00_000.Json", false},
        {".notes.txt.a1B2c3", false},
        {".Json.a1b2c3", false},
        {".p.Json.a1b2c", false},
        {".hidden", false},
    };
    for (const auto& [name, gone] : files) zvtest::writeText(tmp / name, "x");
    // The return value counts the files removed, here the three marked true.
    EXPECT_EQ(zv::json::RemoveWriteLeftovers(tmp.path()), 3);
    for (const auto& [name, gone] : files) EXPECT_EQ(fs::exists(tmp / name), !gone) << name;
}

TEST(BrokenCopies, AnOlderCopyIsNeverOverwritten) {
    zvtest::TempFolder tmp;
    const fs::path p = tmp / "p.Json";
    zvtest::writeText(p, "user's text {");
    // The first copy takes the plain ".broken" name.
    EXPECT_EQ(zv::json::KeepBrokenCopy(p), tmp / "p.Json.broken");
    // the document recreated without a factory profile, unreadable again: the user's text moves on
    zvtest::writeText(p, "{\"Device\": [null]");
    // Different bytes take ".broken" again, and the older copy moves to ".broken.1" instead of
    // being lost.
    EXPECT_EQ(zv::json::KeepBrokenCopy(p), tmp / "p.Json.broken");
    EXPECT_EQ(zvtest::readText(tmp / "p.Json.broken.1"), "user's text {");
    // the same bytes at the next load: no further copy, nothing moves
    EXPECT_TRUE(zv::json::KeepBrokenCopy(p).empty());
    EXPECT_FALSE(fs::exists(tmp / "p.Json.broken.2"));
    EXPECT_EQ(zvtest::readText(tmp / "p.Json.broken.1"), "user's text {");
}

} // namespace
