/*
 * Tests for CBasicProfiledata against real files in a temporary folder, where each profile
 * document keeps its settings in "Device"[0]. The fixture writes a small factory document and
 * points the factory, profile and light-config paths at the folder before each test. LoadDocument
 * replaces a missing or unreadable profile with the factory profile and keeps the old bytes beside
 * it. Setters change only the in-memory root until Save or StoreSection writes it. Getters turn
 * JSON values into byte-sized records, and further tests pin the byte numbering of LightEffect.
 */
#include "profiles/BasicProfiledata.h"

#include "profiles/TestFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using zvtest::parse;
using zvtest::TempFolder;

namespace {

// Factory profile shared by the tests: SelectItem 3 is what GetLightInfo must report after any
// recreation, and the key entry 1048832 is 0x100100.
const char* const kFactory = R"({"Device": [ {
    "LightInfo": {"SelectItem": 3, "Light": 4},
    "KeyList": [ {"Assignment": 1048832, "DefaultAssignment": 1048832} ] } ]})";

// Every test gets a fresh TempFolder and a fresh CBasicProfiledata, so no file or state carries
// over between tests.
class ProfileTest : public ::testing::Test {
protected:
    // Only paths are set here. No profile is loaded until a test calls load or LoadDocument, and
    // the profile file itself is written by the test.
    void SetUp() override {
        zvtest::writeText(dir / "factory.Json", kFactory);
        data.SetFactoryPath(dir / "factory.Json");
        data.SetProfilePath(dir / "p.Json");
        data.SetLightConfigPath(dir / "morva_light.config");
    }
    // Loads a profile document made of `text`.
    void load(const std::string& text) {
        zvtest::writeText(dir / "p.Json", text);
        data.LoadDocument(dir / "p.Json");
    }

    TempFolder dir;
    CBasicProfiledata data;
};

// Whatever is wrong with the profile, the load recreates it from the factory document and the
// file then holds the factory profile; what else a readable document held is kept, and so are the
// bytes of the file it replaced.
TEST_F(ProfileTest, MissingOrBrokenProfileIsRecreatedFromFactory) {
    // The factory's "Device"[0] is the root that LoadDocument must return after every recreation.
    const Json::Value factoryProfile = parse(kFactory)["Device"][0];
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        const char* keptName;
    };
    // Cases whose document has a readable top level keep their "profilename" ("Mine"). Unparsable
    // or non-object documents keep nothing, so the name reads back as "".
    const Case cases[] = {
        {"missing", nullptr, nullptr},
        {"empty", "", nullptr},
        {"plain text", "hello", nullptr},
        {"empty object", "{}", nullptr},
        {"top-level array", "[1, 2]", nullptr},
        {"Device not an array", R"({"Device": 7, "profilename": "Mine"})", "Mine"},
        {"no element 0", R"({"Device": [], "profilename": "Mine"})", "Mine"},
        {"element 0 not an object", R"({"Device": [5], "profilename": "Mine"})", "Mine"},
        {"element 0 null", R"({"Device": [null]})", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Remove the file left by the previous case, so that the "missing" case really has no file
        // and each case starts from a clean state.
        fs::remove(dir / "p.Json");
        if (c.text) zvtest::writeText(dir / "p.Json", c.text);
        // LoadDocument returns the section in use, which is "Device"[0], not the whole document.
        EXPECT_EQ(data.LoadDocument(dir / "p.Json"), factoryProfile);
        const Json::Value onDisk = parse(zvtest::readText(dir / "p.Json"));
        EXPECT_EQ(onDisk["Device"], parse(kFactory)["Device"]);
        // asString on a missing key gives "", which is what the cases without a kept name compare
        // against.
        EXPECT_EQ(onDisk["profilename"].asString(), c.keptName ? c.keptName : "");
        EXPECT_EQ(data.GetLightInfo().selectItem, 3);
        // Whatever the file held is kept beside it; a missing or empty file leaves no copy.
        const bool held = c.text && *c.text;
        // The "empty" case writes a file with no bytes, so held is false and no ".broken" copy is
        // expected, just as for the missing file.
        EXPECT_EQ(fs::exists(dir / "p.Json.broken"), held);
        if (held) {
            EXPECT_EQ(zvtest::readText(dir / "p.Json.broken"), c.text);
        }
        // Remove the copy so that the next case's existence check cannot see this case's leftover.
        fs::remove(dir / "p.Json.broken");
    }
}

TEST_F(ProfileTest, MissingFactoryLeavesNullRootAndDefaults) {
    data.SetFactoryPath(dir / "gone.Json");
    // With no factory document there is nothing to copy, so the root stays null while the file is
    // still written as {"Device": [null]}.
    EXPECT_TRUE(data.LoadDocument(dir / "p.Json").isNull());
    EXPECT_EQ(parse(zvtest::readText(dir / "p.Json")), parse(R"({"Device": [null]})"));
    // All three getters fall back to default-constructed values when the root is null.
    EXPECT_EQ(data.GetLightInfo(), LightEffect{});
    EXPECT_TRUE(data.GetKeyList().empty());
    EXPECT_EQ(data.GetAudioLightEffect(), AudioLightEffect{});
}

// Saving replaces only "Device"[index]: the name, identifier and further elements stay.
TEST_F(ProfileTest, SaveKeepsTopLevelKeysAndOtherElements) {
    // "Device" holds two elements here, and the light section is edited through element 0.
    load(
        R"({"profilename": "Game", "profileUUID": "2023_07_04", "Device": [ {"LightInfo": {}}, {"other": 1} ]})");
    LightEffect e;
    e.selectItem = 2;
    data.SetLightInfo(e);
    // Save writes the in-memory section back over "Device"[0] only. The name, identifier and
    // "Device"[1] are read back from the file to prove they stay untouched.
    ASSERT_TRUE(data.Save());
    const Json::Value doc = parse(zvtest::readText(dir / "p.Json"));
    EXPECT_EQ(doc["profilename"].asString(), "Game");
    EXPECT_EQ(doc["profileUUID"].asString(), "2023_07_04");
    EXPECT_EQ(doc["Device"][0]["LightInfo"]["SelectItem"].asInt(), 2);
    EXPECT_EQ(doc["Device"][1]["other"].asInt(), 1);
}

// Setters edit only the in-memory root. The file compares byte-equal to its text from before the
// setters ran.
TEST_F(ProfileTest, SetterChangesNothingOnDiskUntilSave) {
    load(R"({"Device": [ {"LightInfo": {"SelectItem": 1}} ]})");
    const std::string before = zvtest::readText(dir / "p.Json");
    data.SetLightInfo(LightEffect{});
    data.SetKeyList({KeyAssignment{}});
    EXPECT_EQ(zvtest::readText(dir / "p.Json"), before);
}

// A file that cannot be parsed is replaced with a new document whose only content is "Device":
// [section].
TEST_F(ProfileTest, StoreSectionMakesFreshDocumentWhenFileIsBroken) {
    zvtest::writeText(dir / "q.Json", "not json");
    ASSERT_TRUE(data.StoreSection(dir / "q.Json", parse(R"({"a": 1})")));
    EXPECT_EQ(parse(zvtest::readText(dir / "q.Json")), parse(R"({"Device": [ {"a": 1} ]})"));
}

TEST_F(ProfileTest, LightInfoKeepsLowEightBitsAndBoolsAsZeroOrOne) {
    // Each key is an edge case: 300 and -1 overflow a byte, "fast" is not a number, 2.7 is
    // fractional, true is a bool, and MultiColor 5 is a flag that is reduced to 1.
    load(R"({"Device": [ {"LightInfo": {"SelectItem": 300, "Light": -1, "Speed": "fast", "Fx": 1,
        "MultiColor": 5, "Red": 511, "Green": 2.7, "Blue": true, "ZZCCLedMode": 3, "CustomGroup": 9,
        "OldLedmode": 7}} ]})");
    const LightEffect e = data.GetLightInfo();
    // Byte by byte: 300 keeps its low eight bits, 44. -1 gives 255 and 511 also gives 255. "fast"
    // gives 0, 2.7 gives 2, true gives 1, and MultiColor 5 gives 1. Bytes 8 to 10 stay 0, and
    // bytes 11 to 13 take ZZCCLedMode, CustomGroup and OldLedmode.
    EXPECT_EQ(e.toBytes(), (std::array<std::uint8_t, 14>{44, 255, 0, 1, 1, 255, 2, 1, 0, 0, 0, 3, 9, 7}));

    // Writing the record back replaces the section with the normalised values. The set writes 11
    // keys, as the size check below shows.
    data.SetLightInfo(e);
    const Json::Value& s = data.GetRoot()["LightInfo"];
    EXPECT_EQ(s["MultiColor"].asInt(), 1);
    EXPECT_EQ(s["SelectItem"].asInt(), 44);
    EXPECT_EQ(s["Speed"].asInt(), 0);
    EXPECT_EQ(s.size(), 11u);

    // A missing section resets the field to the default.
    load(R"({"Device": [ {"KeyList": []} ]})");
    EXPECT_EQ(data.GetLightInfo(), LightEffect{});
}

TEST_F(ProfileTest, AudioLightColourTypeIsSetWheneverTheSectionExists) {
    load(
        R"({"Device": [ {"AudioLightInfo": {"AudioMode": 4, "FgColorR": 9, "7ColorFlags": 2, "ColorTypeFlags": 0}} ]})");
    // Among the keys given, ColorTypeFlags is 0 in the file, yet the getter reports 1, because the
    // section exists.
    AudioLightEffect a = data.GetAudioLightEffect();
    EXPECT_EQ(a.audioMode, 4);
    EXPECT_EQ(a.fgColorR, 9);
    // "7ColorFlags" 2 is reduced to the flag value 1.
    EXPECT_EQ(a.sevenColorFlags, 1);
    EXPECT_EQ(a.colorTypeFlags, 1);

    load(R"({"Device": [ {"AudioLightInfo": 3} ]})"); // wrong type: as missing
    EXPECT_EQ(data.GetAudioLightEffect().colorTypeFlags, 0);
    load(R"({"Device": [ {} ]})");
    EXPECT_EQ(data.GetAudioLightEffect().colorTypeFlags, 0);

    // The forced 1 applies only on reading. A record set with 0 is written as 0.
    a.colorTypeFlags = 0;
    data.SetAudioLightEffect(a);
    EXPECT_EQ(data.GetRoot()["AudioLightInfo"]["ColorTypeFlags"].asInt(), 0);
    // The setter writes the full set of 9 keys, not only the three or four keys the file held.
    EXPECT_EQ(data.GetRoot()["AudioLightInfo"].size(), 9u);
}

TEST_F(ProfileTest, LightListNullEntriesAreAbsent) {
    load(R"({"Device": [ {"LightList": [
        {"LEDREGMode": 4, "LEDBrightness": 3, "LEDSpeed": 2, "LEDDirection": 7, "LEDMultiColor": 0,
         "red": 1, "green": 2, "blue": 3},
        null, 5 ]} ]})");
    // Every array entry yields one zone, including the entries that are not objects.
    const std::vector<LightEffect> zones = data.GetLightList();
    ASSERT_EQ(zones.size(), 3u);
    // Object entries map LEDREGMode, brightness, speed and direction to bytes 0 to 3. LEDDirection
    // 7 reads as 1, the colours follow, and byte 10 is set to 1.
    EXPECT_EQ(zones[0].toBytes(), (std::array<std::uint8_t, 14>{4, 3, 2, 1, 0, 1, 2, 3, 0, 0, 1, 0, 0, 0}));
    // The null and number entries give a default record, whose byte 10 is 0. That byte is what
    // tells an absent zone from a real one.
    EXPECT_EQ(zones[1], LightEffect{});
    EXPECT_EQ(zones[2], LightEffect{});
}

TEST_F(ProfileTest, KeyListUnpacksLowBytesAndShorterSetKeepsTheRest) {
    load(R"({"Device": [ {"KeyList": [
        {"Assignment": 1048832, "DefaultAssignment": 1048832},
        {"Assignment": 16777215, "DefaultAssignment": 305419896},
        {"DefaultAssignment": 1049088},
        null ]} ]})");
    std::vector<KeyAssignment> keys = data.GetKeyList();
    ASSERT_EQ(keys.size(), 4u);
    // 1048832 is 0x100100, so the low three bytes unpack as 0x10, 0x01, 0x00. The leading values
    // equal the entry's position in the list.
    EXPECT_EQ(keys[0], (KeyAssignment{0, 0x10, 0x01, 0x00, 0, 0x10, 0x01, 0x00}));
    // 305419896 is 0x12345678: only the low three bytes 0x34, 0x56, 0x78 are kept, and the top
    // byte 0x12 is dropped.
    EXPECT_EQ(keys[1], (KeyAssignment{1, 0xFF, 0xFF, 0xFF, 1, 0x34, 0x56, 0x78}));
    // A missing "Assignment" unpacks as zeros, while its "DefaultAssignment" 0x100200 still
    // unpacks as 0x10, 0x02, 0x00.
    EXPECT_EQ(keys[2], (KeyAssignment{2, 0, 0, 0, 2, 0x10, 0x02, 0x00}));
    EXPECT_EQ(keys[3], (KeyAssignment{3, 0, 0, 0, 3, 0, 0, 0}));

    // Rewrite only the first two keys: the rest and every "DefaultAssignment" stay.
    keys.resize(2);
    // After the change, entry 0 packs kind 0x13, param1 0x02 and the unchanged 0x00 into 0x130200.
    keys[0].kind = 0x13;
    keys[0].param1 = 0x02;
    data.SetKeyList(keys);
    const Json::Value& list = data.GetRoot()["KeyList"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["Assignment"].asInt(), 0x130200);
    EXPECT_EQ(list[0]["DefaultAssignment"].asInt(), 1048832);
    EXPECT_EQ(list[1]["Assignment"].asInt(), 0xFFFFFF);
    // Entries beyond the shorter vector keep their exact JSON, including the missing "Assignment".
    EXPECT_EQ(list[2], parse(R"({"DefaultAssignment": 1049088})"));
    EXPECT_TRUE(list[3].isNull());

    // A longer list grows the array.
    keys.resize(6);
    // Entries 4 and 5 come from resize, so they are default-constructed, and they are written with
    // "Assignment" 0.
    data.SetKeyList(keys);
    EXPECT_EQ(data.GetRoot()["KeyList"].size(), 6u);
    EXPECT_EQ(data.GetRoot()["KeyList"][5]["Assignment"].asInt(), 0);
}

TEST_F(ProfileTest, SecondaryDocumentIsIndependentOfTheCurrentOne) {
    load(R"({"Device": [ {"KeyList": [ {"Assignment": 1} ]} ]})");
    zvtest::writeText(dir / "other.Json",
                      R"({"Device": [ {"KeyList": [ {"Assignment": 2}, {"Assignment": 3} ]} ]})");
    // The secondary document is loaded separately. Its key list is read and written without
    // touching the current root.
    data.LoadSecondaryDocument(dir / "other.Json");
    EXPECT_EQ(data.GetSecondaryKeyList().size(), 2u);
    std::vector<KeyAssignment> keys = data.GetKeyList();
    // The current entry 0 is "Assignment" 1, which is param2 1. It becomes 9, and packing writes
    // "Assignment" 9.
    keys[0].param2 = 9;
    data.SetSecondaryKeyList(keys);
    ASSERT_TRUE(data.SaveSecondary(dir / "other.Json"));
    const Json::Value other = parse(zvtest::readText(dir / "other.Json"));
    EXPECT_EQ(other["Device"][0]["KeyList"][0]["Assignment"].asInt(), 9);
    // The secondary file had two entries, and the one-entry vector rewrites only the first.
    EXPECT_EQ(other["Device"][0]["KeyList"][1]["Assignment"].asInt(), 3);
    EXPECT_EQ(data.GetRoot()["KeyList"][0]["Assignment"].asInt(), 1);
}

// User effects: the ".light" file named by the entry's "Guid" in the user folder; a name that
// could reach any other file yields no steps.
TEST_F(ProfileTest, LightEffectStepsFromTheUserFolderOnly) {
    // Step data with red 300, to show that step colours keep their low eight bits as 44. The null
    // entry becomes a default step.
    const char* const steps = R"({"LEDEffectList": [
        {"LEDREGMode": 3, "LEDDirection": 1, "LEDBrightness": 4, "LEDSpeed": 2, "LEDMultiColor": 0,
         "red": 300, "green": 2, "blue": 3, "Time": 1000, "Cyle": 2},
        null ]})";
    zvtest::writeText(dir / "fx1.light", steps);
    fs::create_directory(dir / "sub");
    zvtest::writeText(dir / "sub" / "fx2.light", steps);
    // A file next to the temporary folder, reachable only through "..", to prove that a Guid
    // cannot leave the user folder.
    zvtest::writeText(dir.path().parent_path() / (dir.path().filename().string() + "-outside.light"), steps);
    const std::string outside = "../" + dir.path().filename().string() + "-outside";

    struct Case {
        std::string guid;
        std::size_t expected;
    };
    // Only a bare name inside the folder resolves. Empty names, missing files, subfolders with
    // either separator, parent references and absolute paths all give no steps.
    const Case cases[] = {
        {"fx1", 2},
        {"", 0},
        {"missing", 0},
        {"sub/fx2", 0},
        {"sub\\fx2", 0},
        {outside, 0},
        {(dir / "fx1").string(), 0},
        {"..", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guid);
        Json::Value config;
        config["LightInfo"][0][0]["LightName"] = "mine";
        config["LightInfo"][0][0]["Guid"] = c.guid;
        // The light config is rewritten and reloaded for each case, so that only this case's Guid
        // is listed.
        zvtest::writeText(dir / "morva_light.config", config.toStyledString());
        data.LoadLightConfig(dir / "morva_light.config");
        LightEffect e;
        // With the fixture's built-in count, SelectItem 0 picks user entry 0, as the "fx1" case
        // expects.
        e.selectItem = 0;
        data.SetLightInfo(e);
        const std::vector<LightEffectStep> got = data.GetLightEffectSteps();
        ASSERT_EQ(got.size(), c.expected);
        if (c.expected) {
            EXPECT_EQ(got[0], (LightEffectStep{3, 4, 2, 1, 0, 44, 2, 3, 1000, 2}));
            EXPECT_EQ(got[1], LightEffectStep{});
        }
    }
    // The file outside the temporary folder is not removed with the folder, so the test deletes it
    // itself.
    fs::remove(dir.path().parent_path() / (dir.path().filename().string() + "-outside.light"));
}

TEST_F(ProfileTest, UserEffectIndexCountsFromTheBuiltInModes) {
    zvtest::writeText(dir / "b.light", R"({"LEDEffectList": [ {"Time": 5} ]})");
    zvtest::writeText(
        dir / "morva_light.config",
        R"({"LightInfo": [ [ {"LightName": "A", "Guid": "a"}, {"LightName": "B", "Guid": "b"} ] ]})");
    data.LoadLightConfig(dir / "morva_light.config");
    EXPECT_EQ(data.GetUserLightNames(), (std::vector<std::string>{"A", "B"}));
    // With ten built-in modes, SelectItem 10 would be "A" and 11 is "B", the one whose b.light
    // file exists.
    data.SetBuiltinModeCount(10);
    LightEffect e;
    e.selectItem = 11;
    data.SetLightInfo(e);
    // The index is 11 - 10 = 1, which names "B", and b.light holds one step.
    ASSERT_EQ(data.GetLightEffectSteps().size(), 1u);
    e.selectItem = 9; // a built-in mode
    data.SetLightInfo(e);
    EXPECT_TRUE(data.GetLightEffectSteps().empty());
    // 12 - 10 = 2 is past the two entries, so there are no steps rather than an error.
    e.selectItem = 12; // beyond the list
    data.SetLightInfo(e);
    EXPECT_TRUE(data.GetLightEffectSteps().empty());
}

} // namespace

namespace {

// Other parts address the light record by byte number; the numbering must follow the keys.
TEST(LightEffectRecord, BytesFollowTheDocumentedNumbering) {
    LightEffect e;
    // Byte i receives i + 1, so each field reads back as its byte number plus one.
    for (int i = 0; i < LightEffect::kSize; ++i) e.setByte(i, static_cast<std::uint8_t>(i + 1));
    EXPECT_EQ(e.selectItem, 1);
    EXPECT_EQ(e.multiColor, 5);
    EXPECT_EQ(e.blue, 8);
    // Byte 10 is the flag that marks a record as present, as the LightList test shows.
    EXPECT_EQ(e.present, 11);
    EXPECT_EQ(e.zzccLedMode, 12);
    EXPECT_EQ(e.oldLedmode, 14);
    // Writes at kSize or above are ignored, and reads outside 0 to 13 return 0 instead of failing.
    e.setByte(14, 99);
    EXPECT_EQ(e.byte(14), 0);
    EXPECT_EQ(e.byte(-1), 0);
    EXPECT_EQ(e.byte(12), 13);
}

} // namespace
