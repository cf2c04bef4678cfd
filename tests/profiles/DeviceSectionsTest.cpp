/*
 * Exercises the section accessors of the mouse, keyboard and headset profile classes against small
 * JSON profiles written into a temporary folder. Each test goes through load, which writes the
 * text as the profile document and loads it with no factory document present. It then reads typed
 * values and checks the JSON that GetRoot returns, which holds the document's first Device
 * element. Reads are checked on wrong-typed or missing fields, writes on which elements they
 * touch, and getters on the rows they add to the document.
 */
#include "profiles/Hs6533Profiledata.h"
#include "profiles/KeyboardProfiledata.h"
#include "profiles/MouseProfiledata.h"

#include "profiles/TestFolder.h"

#include <functional>

#include <gtest/gtest.h>

using zvtest::parse;
using zvtest::TempFolder;

namespace {

// Points `data` at a profile document made of `text` and loads it.
template <class Data> void load(Data& data, const TempFolder& dir, const std::string& text) {
    zvtest::writeText(dir / "p.Json", text);
    data.SetProfilePath(dir / "p.Json");
    // Most tests never create this file, so a load sees only the profile text;
    // EmptyListsWriteNothing writes it later to show the factory document taking over.
    data.SetFactoryPath(dir / "none.Json");
    data.LoadDocument(dir / "p.Json");
}

// Builds `stages` entries under Device[0].DPIStages.StageDPIs, entry i with DPI X and Y of firstX
// + i and red i, and the current stage set to the last index; dpiDocument(6, 10) gives X values 10
// to 15 and current stage 5. Green and blue are left out.
std::string dpiDocument(int stages, int firstX) {
    Json::Value doc;
    doc["Device"][0]["DPIStages"]["StageActive"] = stages - 1;
    for (int i = 0; i < stages; ++i) {
        Json::Value& s = doc["Device"][0]["DPIStages"]["StageDPIs"][i];
        s["StageActive"] = 1;
        s["StageXY"] = 0;
        s["StageDPIX"] = firstX + i;
        s["StageDPIY"] = firstX + i;
        s["StageColorR"] = i;
    }
    return doc.toStyledString();
}

// Switching from a profile with six stages to one with four leaves the four of the new profile:
// stages of the previous profile must not survive into the new one.
TEST(MouseSections, DpiStagesOfALoadedProfileReplaceTheList) {
    TempFolder dir;
    CMouseProfiledata m;
    load(m, dir, dpiDocument(6, 10));
    ASSERT_EQ(m.GetDpiStages().size(), 6u);
    EXPECT_EQ(m.GetCurrentDpiStage(), 5);

    // Reloading the same object with four stages from 100 gives X values 100 to 103 and current
    // stage 3, with nothing left of stages 4 and 5 of the first load.
    load(m, dir, dpiDocument(4, 100));
    const std::vector<DpiStage> stages = m.GetDpiStages();
    ASSERT_EQ(stages.size(), 4u);
    EXPECT_EQ(stages[0].dpiX, 100);
    EXPECT_EQ(stages[3].dpiX, 103);
    EXPECT_EQ(m.GetCurrentDpiStage(), 3);

    // Without the section neither the list nor the current stage changes.
    load(m, dir, R"({"Device": [ {"DPIStages": "x"} ]})");
    // DPIStages is a string here, not an object, so both getters keep the values of the previous
    // load.
    EXPECT_EQ(m.GetDpiStages(), stages);
    EXPECT_EQ(m.GetCurrentDpiStage(), 3);
}

// Setting a shorter list overwrites only the leading elements of StageDPIs: the document keeps all
// five, and element 4 still holds X = 10 + 4 = 14.
TEST(MouseSections, DpiStagesWriteBackKeepsLaterElements) {
    TempFolder dir;
    CMouseProfiledata m;
    load(m, dir, dpiDocument(5, 10));
    std::vector<DpiStage> stages = m.GetDpiStages();
    stages.resize(2);
    // Fields in the order enabled, separateXY, dpiX, dpiY, red, green, blue; 0x1234 is 4660 and
    // 70000 & 0xFFFF is 70000 - 65536 = 4464, the values the JSON comparison expects.
    stages[1] = {0, 1, 0x1234, 70000 & 0xFFFF, 1, 2, 3};
    m.SetDpiStages(stages);
    // This writes DPIStages.StageActive, not the StageActive flag inside each element.
    m.SetCurrentDpiStage(1);
    const Json::Value& d = m.GetRoot()["DPIStages"];
    EXPECT_EQ(d["StageActive"].asInt(), 1);
    EXPECT_EQ(d["StageDPIs"].size(), 5u);
    EXPECT_EQ(d["StageDPIs"][1],
              parse(R"({"StageActive": 0, "StageXY": 1, "StageDPIX": 4660, "StageDPIY": 4464,
        "StageColorR": 1, "StageColorG": 2, "StageColorB": 3})"));
    EXPECT_EQ(d["StageDPIs"][4]["StageDPIX"].asInt(), 14);
}

TEST(MouseSections, SystemSettingsPackSixteenBitHalves) {
    TempFolder dir;
    CMouseProfiledata m;
    load(m, dir, R"({"Device": [ {"SystemStages": {"DoubleClickTime": 70000, "MouseSpeed": 10,
        "PointerPrecision": 1, "ScorllPage": 0, "WheelScorlllinse": 3}} ]})");
    MouseSystemSettings s = m.GetMouseSystemSettings();
    // DoubleClickTime 70000 does not fit 16 bits and reads back as 4464, which is also the low
    // half of word1, with MouseSpeed 10 in its high half.
    EXPECT_EQ(s.doubleClickTime(), 70000 - 65536);
    EXPECT_EQ(s.word1, (10u << 16) | 4464u);
    // word2 is 1 from PointerPrecision 1 and ScorllPage 0; word3 holds WheelScorlllinse 3 in the
    // half beside the report rate.
    EXPECT_EQ(s.word2, 1u);
    EXPECT_EQ(s.word3, 3u); // no "ReportStages": report rate 0

    // pack(5, 2) puts 5 in the wheel half and 2 in the report-rate half, and the setter splits the
    // word back into WheelScorlllinse and ReportStages.StageActive.
    s.word3 = MouseSystemSettings::pack(5, 2);
    m.SetMouseSystemSettings(s);
    EXPECT_EQ(m.GetRoot()["ReportStages"]["StageActive"].asInt(), 2);
    EXPECT_EQ(m.GetRoot()["SystemStages"]["WheelScorlllinse"].asInt(), 5);
    EXPECT_EQ(m.GetMouseSystemSettings(), s);

    // Without SystemStages the result equals a default-constructed struct even though ReportStages
    // holds StageActive 4.
    load(m, dir, R"({"Device": [ {"ReportStages": {"StageActive": 4}} ]})");
    EXPECT_EQ(m.GetMouseSystemSettings(), MouseSystemSettings{});
}

// CorrectPixThresh 258 (0x102) reads back as 2, its low byte; an entry whose only field has the
// wrong type reads as a default entry but keeps its place in the list.
TEST(MouseSections, CorrectListReadsInOrderAndEmptiesWhenMissing) {
    TempFolder dir;
    CMouseProfiledata m;
    load(m, dir, R"({"Device": [ {"CorrectInfo": [
        {"CorrectPixThresh": 258, "CorrectMinSq": 4, "CorrectSelect": 1, "CorrectName": "轻"},
        {"CorrectName": 5} ]} ]})");
    const std::vector<CorrectEntry> list = m.GetCorrectList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (CorrectEntry{2, 4, 1, "轻"}));
    EXPECT_EQ(list[1], CorrectEntry{});
    // A missing CorrectInfo empties the list instead of keeping the previous load's entries.
    load(m, dir, R"({"Device": [ {} ]})");
    EXPECT_TRUE(m.GetCorrectList().empty());
}

// A setter given an empty list has nothing to write and leaves the document alone; in particular
// a profile whose factory document was missing keeps its null root, so a later load still
// recreates it from the factory document once that is back.
TEST(Sections, EmptyListsWriteNothing) {
    TempFolder dir;
    CMouseProfiledata m;
    CKeyboardProfiledata k;
    const std::function<void()> setters[] = {
        [&] { m.SetKeyList({}); },
        [&] { m.SetSecondaryKeyList({}); },
        [&] { m.SetDpiStages({}); },
        [&] { k.SetCustomLightColors({}, 2); },
    };
    for (const auto& set : setters) {
        // An empty profile file with no factory document loads as a null root.
        load(m, dir, "");
        load(k, dir, "");
        ASSERT_TRUE(m.GetRoot().isNull());
        set();
        EXPECT_TRUE(m.GetRoot().isNull());
        EXPECT_TRUE(m.GetSecondaryRoot().isNull());
        EXPECT_TRUE(k.GetRoot().isNull());
    }

    load(m, dir, "");
    m.SetKeyList({});
    // Saving succeeds with the root still null.
    ASSERT_TRUE(m.Save());
    zvtest::writeText(dir / "none.Json", R"({"Device": [ {"KeyList": [ {"Assignment": 7} ]} ]})");
    m.LoadDocument(dir / "p.Json");
    // Because the root stayed null, the reload fills it from the factory document just written and
    // finds its one key.
    EXPECT_EQ(m.GetKeyList().size(), 1u);
}

// Repeat and RepeatDelay share word1 as low and high half, Key6Flag and PollingRate share word2,
// WFlag and WinFlag share word3.
TEST(KeyboardSections, SystemSettingsRoundTrip) {
    TempFolder dir;
    CKeyboardProfiledata k;
    load(k, dir, R"({"Device": [ {"SystemStages": {"Repeat": 20, "RepeatDelay": 2, "Key6Flag": 1,
        "PollingRate": 3, "WFlag": 0, "WinFlag": 1}} ]})");
    const KeyboardSystemSettings s = k.GetKeyboardSystemSettings();
    EXPECT_EQ(s.word1, (2u << 16) | 20u);
    EXPECT_EQ(s.word2, (3u << 16) | 1u);
    EXPECT_EQ(s.word3, 1u << 16);
    // XOR with 1 clears Key6Flag in the low half of word2 and leaves PollingRate in the high half
    // alone.
    k.SetKeyboardSystemSettings(s.word1, s.word2 ^ 1u, s.word3);
    EXPECT_EQ(k.GetRoot()["SystemStages"]["Key6Flag"].asInt(), 0);
    EXPECT_EQ(k.GetRoot()["SystemStages"]["PollingRate"].asInt(), 3);
}

// The colour getter completes the document to `count` entries, so a save persists a whole group.
TEST(KeyboardSections, CustomColoursRepairTheGroup) {
    TempFolder dir;
    CKeyboardProfiledata k;
    load(k, dir, R"({"Device": [ {"CustomLightMode": {"LightColorInfo": [ null,
        [ {"Red": 257, "Green": 2, "Blue": 3, "Alpha": 255}, null, "bad" ] ]}} ]})");

    // Group 0 is null: it reads as three default colours and is written back as three all-zero
    // objects.
    EXPECT_EQ(k.GetCustomLightColors(0, 3), std::vector<KeyColor>(3));
    EXPECT_EQ(k.GetRoot()["CustomLightMode"]["LightColorInfo"][0].size(), 3u);
    EXPECT_EQ(k.GetRoot()["CustomLightMode"]["LightColorInfo"][0][2],
              parse(R"({"Red": 0, "Green": 0, "Blue": 0, "Alpha": 0})"));

    const std::vector<KeyColor> g1 = k.GetCustomLightColors(1, 4);
    ASSERT_EQ(g1.size(), 4u);
    // Red 257 reads back as 1, its low byte; the null and the string read as default colours, and
    // a fourth entry is added to reach the count.
    EXPECT_EQ(g1[0], (KeyColor{1, 2, 3, 255}));
    EXPECT_EQ(g1[3], KeyColor{});
    EXPECT_EQ(k.GetRoot()["CustomLightMode"]["LightColorInfo"][1][1]["Alpha"].asInt(), 0);
    EXPECT_EQ(k.GetRoot()["CustomLightMode"]["LightColorInfo"][1].size(), 4u);

    ASSERT_TRUE(k.Save());
    CKeyboardProfiledata again;
    // A fresh object reading the saved file returns the same four colours, so the completed group
    // was persisted.
    load(again, dir, zvtest::readText(dir / "p.Json"));
    EXPECT_EQ(again.GetCustomLightColors(1, 4), g1);

    // Out-of-range requests change nothing.
    const Json::Value before = k.GetRoot();
    EXPECT_TRUE(k.GetCustomLightColors(-1, 3).empty());
    EXPECT_TRUE(k.GetCustomLightColors(0, 1 << 20).empty());
    EXPECT_EQ(k.GetRoot(), before);
}

// SetCustomLightColors creates group 9 in a document with no CustomLightMode at all.
TEST(KeyboardSections, CustomColoursAndGroupWriteBack) {
    TempFolder dir;
    CKeyboardProfiledata k;
    load(k, dir, R"({"Device": [ {} ]})");
    EXPECT_EQ(k.GetCustomLightGroup(), 0);
    k.SetCustomLightColors({{1, 2, 3, 4}, {5, 6, 7, 8}}, 9);
    k.SetCustomLightGroup(9);
    EXPECT_EQ(k.GetCustomLightColors(9, 2), (std::vector<KeyColor>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
    EXPECT_EQ(k.GetRoot()["CustomLightMode"]["CustomLightModeGroupIndex"].asInt(), 9);

    // A group index that is missing or of the wrong type keeps the stored one.
    load(k, dir, R"({"Device": [ {"CustomLightMode": {"CustomLightModeGroupIndex": "3"}} ]})");
    // The string "3" is ignored and 9, set before this load, is still reported; the integer 4 then
    // replaces it.
    EXPECT_EQ(k.GetCustomLightGroup(), 9);
    load(k, dir, R"({"Device": [ {"CustomLightMode": {"CustomLightModeGroupIndex": 4}} ]})");
    EXPECT_EQ(k.GetCustomLightGroup(), 4);
}

// Presets 1 to 12 keep their number as row, 13 has no row (-1), and 0, 14, 20 and -3 fall back to
// row 1.
TEST(HeadsetSections, EqualiserPresetToRow) {
    const std::pair<int, int> cases[] = {{0, 1},   {1, 1},  {5, 5},  {12, 12},
                                         {13, -1}, {14, 1}, {20, 1}, {-3, 1}};
    for (const auto& [preset, row] : cases) EXPECT_EQ(CHs6533Profiledata::EqRow(preset), row) << preset;
}

TEST(HeadsetSections, EqualiserBandsUseTheRowAndRepairMissingRows) {
    TempFolder dir;
    CHs6533Profiledata h;
    load(h, dir, R"({"Device": [ {} ]})");

    // On an empty document preset 5 reads as ten zeros and grows EQHzValueInfo to six rows, row 5
    // filled with ten {"value": 0} objects.
    EXPECT_EQ(h.GetEqBands(5), std::vector<int>(10, 0));
    const Json::Value& rows = h.GetRoot()["EQHzValueInfo"];
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[5].size(), 10u);
    EXPECT_EQ(rows[5][9], parse(R"({"value": 0})"));

    const std::vector<int> bands{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Preset 20 maps to row 1, the row preset 0 also reads.
    EXPECT_TRUE(h.SetEqBands(20, bands));
    EXPECT_EQ(h.GetEqBands(0), bands);
    EXPECT_EQ(h.GetRoot()["EQHzValueInfo"][1][9]["value"].asInt(), 10);

    // Preset 13 has no row: reads nothing and writes nothing; short lists are refused.
    const Json::Value before = h.GetRoot();
    EXPECT_TRUE(h.GetEqBands(13).empty());
    EXPECT_FALSE(h.SetEqBands(13, bands));
    EXPECT_FALSE(h.SetEqBands(5, {1, 2, 3}));
    EXPECT_FALSE(h.SetCustomEqBands(0, {1, 2, 3}));
    EXPECT_EQ(h.GetRoot(), before);
}

TEST(HeadsetSections, CustomEqualisersNamesAndRows) {
    TempFolder dir;
    CHs6533Profiledata h;
    // Name 3 is not a string and reads as an empty name in its place.
    load(h, dir, R"({"Device": [ {"CustomEQNameInfo": [ {"Name": "Rock"}, {"Name": 3} ]} ]})");
    EXPECT_EQ(h.GetCustomEqNames(), (std::vector<std::string>{"Rock", ""}));

    // Unlike the list setters in EmptyListsWriteNothing, an empty name list is written as an empty
    // array, and the save keeps it.
    h.SetCustomEqNames({});
    EXPECT_TRUE(h.GetRoot()["CustomEQNameInfo"].isArray());
    EXPECT_EQ(h.GetRoot()["CustomEQNameInfo"].size(), 0u);
    ASSERT_TRUE(h.Save());
    EXPECT_EQ(parse(zvtest::readText(dir / "p.Json"))["Device"][0]["CustomEQNameInfo"],
              Json::Value(Json::arrayValue));

    const std::vector<int> a(10, 3), b(10, -4);
    EXPECT_TRUE(h.SetCustomEqBands(0, a));
    EXPECT_TRUE(h.SetCustomEqBands(1, b));
    EXPECT_EQ(h.GetCustomEqBands(1), b);
    // Removing custom row 0 shifts row 1 down, so index 0 then reads b; with one row left, index 5
    // does not exist.
    EXPECT_TRUE(h.RemoveCustomEqBands(0));
    EXPECT_EQ(h.GetCustomEqBands(0), b);
    EXPECT_FALSE(h.RemoveCustomEqBands(5));
}

TEST(HeadsetSections, SettingsInDocumentOrder) {
    TempFolder dir;
    CHs6533Profiledata h;
    load(h, dir, R"({"Device": [ {"SystemSetStages": {"MagicEnable": 1, "MagicType": 4, "EqType": 13,
        "CustomEqSeletIndex": 2, "MicInSelect": 1, "MicInValue": 80, "MicMoniterSelect": 0, "MicMoniterValue": "x"}} ]})");
    const HeadsetSettings s = h.GetHeadsetSettings();
    // Fields follow the document keys: MagicEnable, MagicType, EqType, CustomEqSeletIndex,
    // MicInSelect, MicInValue, MicMoniterSelect, then MicMoniterValue, whose string "x" reads as
    // 0.
    EXPECT_EQ(s, (HeadsetSettings{1, 4, 13, 2, 1, 80, 0, 0}));
    HeadsetSettings t = s;
    t.micMoniterValue = 55;
    h.SetHeadsetSettings(t);
    EXPECT_EQ(h.GetHeadsetSettings(), t);
    load(h, dir, R"({"Device": [ {} ]})");
    // Without SystemSetStages the settings read as default, not as those set before the reload.
    EXPECT_EQ(h.GetHeadsetSettings(), HeadsetSettings{});
}

} // namespace
