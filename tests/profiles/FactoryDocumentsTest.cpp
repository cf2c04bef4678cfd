// The factory documents in DefaultData: complete, and consistent with the device tables.

#include "profiles/Hs6533Profiledata.h"
#include "profiles/KeyboardProfiledata.h"
#include "profiles/LightDocuments.h"
#include "profiles/MouseProfiledata.h"
#include "profiles/ProfilePaths.h"

#include "profiles/TestFolder.h"
#include "sim/Firmware.h"

#include <set>

#include <gtest/gtest.h>

using namespace zv::profiles;

namespace {

// Loads the kind's factory document with the profile path in an empty folder, so no saved profile
// exists; the ASSERT only returns from this helper, and the calling test goes on.
template <class Data> void loadFactory(Data& data, const char* kind, const zvtest::TempFolder& dir) {
    data.SetFactoryPath(factoryDocumentPath(kind));
    data.SetProfilePath(dir / "p.Json");
    ASSERT_TRUE(data.LoadDocument(dir / "p.Json").isObject()) << kind;
}

// A factory key list has the given number of keys, each still holding its factory default code.
void expectFactoryKeys(const std::vector<KeyAssignment>& keys, std::size_t count) {
    ASSERT_EQ(keys.size(), count);
    for (const KeyAssignment& k : keys) EXPECT_EQ(k.code(), k.defaultCode()) << k.keyIndex;
}

TEST(FactoryDocuments, MouseButtonsStagesAndPresets) {
    zvtest::TempFolder dir;
    CMouseProfiledata m;
    loadFactory(m, "mouse", dir);
    const std::vector<KeyAssignment> keys = m.GetKeyList();
    expectFactoryKeys(keys, 11);
    // Expected codes of the eleven mouse buttons, in key-list order.
    const std::int32_t codes[11] = {0x100100, 0x100200, 0x100400, 0x101000, 0x100800, 0x130100,
                                    0x130200, 0x130300, 0xA01B00, 0x169001, 0x147802};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(keys[i].code(), codes[i]) << i;

    // Stages in slider units within the mouse's range (highest slider value 115).
    const std::vector<DpiStage> stages = m.GetDpiStages();
    ASSERT_EQ(stages.size(), 5u);
    for (const DpiStage& s : stages) {
        EXPECT_EQ(s.enabled, 1);
        EXPECT_LE(s.dpiX, 115);
        EXPECT_LE(s.dpiY, 115);
    }
    EXPECT_LT(m.GetCurrentDpiStage(), 5);
    EXPECT_LE(m.GetMouseSystemSettings().reportRate(), 4);

    int selected = 0;
    for (const CorrectEntry& c : m.GetCorrectList()) selected += c.selected;
    // Summing the selected fields checks that exactly one correction entry is marked.
    EXPECT_EQ(selected, 1);
}

TEST(FactoryDocuments, KeyboardKeysSettingsAndColourGroups) {
    zvtest::TempFolder dir;
    CKeyboardProfiledata k;
    loadFactory(k, "keyboard", dir);
    const std::vector<KeyAssignment> keys = k.GetKeyList();
    expectFactoryKeys(keys, 170);
    // Key positions with their expected codes, sampled across the 170-key list up to 169, the
    // last.
    const std::pair<int, std::int32_t> spots[] = {
        {0, 0x200029},   {16, 0xA01B00},  {17, 0x30E900},  {20, 0x309201},  {21, 0x200035},  {83, 0x200088},
        {84, 0x200200},  {95, 0x202000},  {104, 0x200000}, {105, 0x200100}, {110, 0xA00100}, {119, 0x200057},
        {120, 0xD0A201}, {124, 0xD0A205}, {125, 0x208000}, {169, 0x200000},
    };
    for (const auto& [pos, code] : spots) EXPECT_EQ(keys[pos].code(), code) << pos;

    EXPECT_LE(k.GetKeyboardSystemSettings().repeatDelay(), 3);
    // The colour getter writes back any group it has to complete, so an unchanged root after
    // reading 170 colours from each of the ten groups shows every group is already whole.
    for (int g = 0; g < 10; ++g) {
        const Json::Value before = k.GetRoot();
        EXPECT_EQ(k.GetCustomLightColors(g, 170).size(), 170u);
        EXPECT_EQ(k.GetRoot(), before) << "group " << g << " is incomplete";
    }
    // The group index of CustomLightMode must agree with the custom group in the lighting info.
    EXPECT_EQ(k.GetCustomLightGroup(), k.GetLightInfo().customGroup);
    EXPECT_EQ(k.GetAudioLightEffect().colorTypeFlags, 1);
}

TEST(FactoryDocuments, HeadsetHoldsTheTwelvePresets) {
    zvtest::TempFolder dir;
    CHs6533Profiledata h;
    loadFactory(h, "HD", dir);
    const std::vector<int> presets[12] = {
        {7, 11, 2, -3, -1, 4, 9, 12, 9, 5},   {7, 11, 6, -3, -11, -1, 6, 13, 6, 13},
        {10, 4, 0, -3, -4, -3, -2, -1, 0, 0}, {2, 1, -2, -3, -5, -7, 0, 4, 9, 8},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},       {7, 14, -13, -6, -1, 8, 13, 7, 2, 6},
        {14, 10, 4, 0, -4, -3, -1, 1, 2, 3},  {2, 1, -2, -3, -5, -1, 7, 11, 15, 13},
        {8, 2, -4, -8, 1, 3, 8, 11, 14, 16},  {-3, 4, 10, 0, -11, 3, 9, 13, 6, 0},
        {18, 14, 8, 2, -3, -6, -1, 2, 5, 6},  {2, 1, -2, -4, -8, 4, 12, 16, 18, 15},
    };
    const Json::Value before = h.GetRoot();
    // Presets 1 to 12 map to rows 1 to 12; the root must stay unchanged, since GetEqBands adds any
    // missing row or band.
    for (int p = 1; p <= 12; ++p) EXPECT_EQ(h.GetEqBands(p), presets[p - 1]) << p;
    EXPECT_EQ(h.GetRoot(), before);
    const HeadsetSettings s = h.GetHeadsetSettings();
    EXPECT_TRUE(s.eqType >= 1 && s.eqType <= 12);
    EXPECT_TRUE(s.magicType >= 1 && s.magicType <= 4);
    EXPECT_TRUE(h.GetCustomEqNames().empty());
}

TEST(FactoryDocuments, PadHasLightingOnly) {
    zvtest::TempFolder dir;
    CBasicProfiledata p;
    // The pad is loaded through the basic profile class; a selectItem of at most 8 fits the pad's
    // nine light modes counted in LightModeListsPerDataIndex.
    loadFactory(p, "MousePad", dir);
    EXPECT_LE(p.GetLightInfo().selectItem, 8);
    EXPECT_LE(p.GetLightInfo().light, 4);
    EXPECT_TRUE(p.GetKeyList().empty());
}

// A device fresh from the factory and the factory profile describe one state: a profile reset to
// the factory document writes back what the device already holds. Offsets are those of each
// kind's profile record (profile 0's at address 0).
TEST(FactoryDocuments, AgreeWithTheDevicesAsTheyLeaveTheFactory) {
    using zv::sim::Area;
    using zv::sim::Kind;
    // Each device kind with its folder of factory documents and its data index into the light name
    // lists.
    struct Device {
        Kind kind;
        const char* folder;
        int dataIndex;
    };
    const Device devices[] = {{Kind::Mouse, "mouse", 1},
                              {Kind::Keyboard, "keyboard", 0},
                              {Kind::MousePad, "MousePad", 2},
                              {Kind::Headset, "HD", 3}};
    for (const Device& dev : devices) {
        SCOPED_TRACE(dev.folder);
        const zv::sim::Firmware fw(dev.kind);
        const std::vector<std::uint8_t>& record = fw.area(Area::Memory);
        zvtest::TempFolder dir;
        CMouseProfiledata doc; // reads the mouse's sections, the common ones of every kind
        loadFactory(doc, dev.folder, dir);
        CKeyboardProfiledata kb;
        // A second object reads the keyboard sections from the same factory document.
        loadFactory(kb, dev.folder, dir);

        const LightEffect e = doc.GetLightInfo();
        // Offset and expected byte pairs for the lighting fields; the speed byte is stored
        // inverted, so a speed of 1 is expected as 3.
        std::vector<std::pair<std::size_t, int>> expected = {
            {2, e.light}, {3, 4 - e.speed}, {4, e.fx},  {5, e.multiColor},
            {6, e.red},   {7, e.green},     {8, e.blue}};
        const LightNameLists lists = LoadLightNameLists(defaultLightPath(), dev.dataIndex);
        ASSERT_LT(e.selectItem, lists.modes.size());
        // Byte 1 holds the device code of the selected mode, looked up by selectItem in the kind's
        // light name list, not selectItem itself.
        expected.push_back({1, lists.modes[e.selectItem].value});
        if (dev.kind == Kind::Mouse) {
            expected.push_back({11, doc.GetMouseSystemSettings().reportRate()});
            const std::vector<DpiStage> stages = doc.GetDpiStages();
            expected.push_back({12, doc.GetCurrentDpiStage()});
            for (std::size_t i = 0; i < stages.size(); ++i) {
                const DpiStage& s = stages[i];
                // Each stage takes nine bytes from offset 14, with X and Y as little-endian 16-bit
                // values; stage 1 covers bytes 23 to 31, and a dpiX of 300 (0x12C) would be
                // expected as 44 then 1.
                const int bytes[9] = {s.enabled,   s.separateXY, s.dpiX & 0xFF, s.dpiX >> 8, s.dpiY & 0xFF,
                                      s.dpiY >> 8, s.red,        s.green,       s.blue};
                for (std::size_t b = 0; b < 9; ++b) expected.push_back({14 + 9 * i + b, bytes[b]});
            }
        }
        if (dev.kind == Kind::Keyboard) {
            const KeyboardSystemSettings s = kb.GetKeyboardSystemSettings();
            // Bytes 19 to 22 come from the keyboard system settings; bytes 18 and 25 take lighting
            // fields.
            expected.insert(expected.end(), {{18, e.zzccLedMode},
                                             {19, s.wFlag()},
                                             {20, s.key6Flag()},
                                             {21, s.winFlag()},
                                             {22, s.pollingRate()},
                                             {25, e.customGroup}});
        }
        for (const auto& [offset, value] : expected)
            EXPECT_EQ(int{record.at(offset)}, value) << "byte " << offset;

        // Every key of the factory key list is found in the device's key table by its factory code.
        const std::vector<std::uint8_t>& table = fw.area(Area::KeyTable);
        // Byte 5 of the information area gives the number of three-byte slots in the key table,
        // each holding kind, then two parameters.
        const int slots = fw.area(Area::Info).at(5);
        for (const KeyAssignment& k : doc.GetKeyList()) {
            bool found = false;
            for (int s = 0; s < slots && !found; ++s)
                found = table.at(3 * s) == k.defaultKind && table.at(3 * s + 1) == k.defaultParam1 &&
                        table.at(3 * s + 2) == k.defaultParam2;
            EXPECT_TRUE(found) << "key " << k.keyIndex;
        }
    }

    // The mouse's stages lie within the slider range its information record gives.
    const zv::sim::Firmware mouse(Kind::Mouse);
    const std::vector<std::uint8_t>& info = mouse.area(Area::Info);
    // The highest slider value is the little-endian 16-bit value at bytes 12 and 13 of the mouse's
    // information area.
    const int highest = info.at(12) | (info.at(13) << 8);
    zvtest::TempFolder dir;
    CMouseProfiledata m;
    loadFactory(m, "mouse", dir);
    for (const DpiStage& s : m.GetDpiStages()) {
        EXPECT_LE(s.dpiX, highest);
        EXPECT_LE(s.dpiY, highest);
    }
}

// A profile identifier from the (editable) profile list names a file in the kind's folder only.
TEST(ProfilePaths, IdentifierNeverLeavesTheKindFolder) {
    // An identifier in MakeTimeStamp's form becomes <identifier>.Json inside the kind's folder.
    const std::filesystem::path good = profileDocumentPath("mouse", "2023_07_04_09_05_03_007");
    EXPECT_EQ(good.filename(), "2023_07_04_09_05_03_007.Json");
    EXPECT_EQ(good.parent_path().filename(), "mouse");
    const std::string_view bads[] = {
        "", "..", "../keyboard/x", "a/b", "/etc/x", "a\\b", std::string_view("a\0b", 3)};
    for (std::string_view bad : bads) EXPECT_TRUE(profileDocumentPath("mouse", bad).empty()) << bad;
}

// Per data index (keyboard 0, mouse 1, pad 2, headset 3): a mode for every mode number the device
// knows, each with a language key and a distinct device code, and at least one zone name.
TEST(FactoryDocuments, LightModeListsPerDataIndex) {
    // Light mode counts for data indices 0 to 3, in the same order as the folders below.
    const std::size_t modeCounts[4] = {31, 10, 9, 9};
    const char* kinds[4] = {"keyboard", "mouse", "MousePad", "HD"};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const LightNameLists lists = LoadLightNameLists(defaultLightPath(), index);
        ASSERT_EQ(lists.modes.size(), modeCounts[index]);
        std::set<int> codes;
        for (const LightModeEntry& m : lists.modes) {
            EXPECT_FALSE(m.name.empty());
            // insert's second member is false for a device code already seen.
            EXPECT_TRUE(codes.insert(m.value).second) << m.name;
        }
        EXPECT_FALSE(lists.areas.empty());

        // The factory profile's mode is one the list offers.
        zvtest::TempFolder dir;
        CBasicProfiledata p;
        loadFactory(p, kinds[index], dir);
        const LightEffect e = p.GetLightInfo();
        ASSERT_LT(e.selectItem, lists.modes.size());
        EXPECT_TRUE(lists.modes[e.selectItem].visible);
    }
    // Data index 4 lies past the four kinds and yields no modes.
    EXPECT_TRUE(LoadLightNameLists(defaultLightPath(), 4).modes.empty());
}

} // namespace
