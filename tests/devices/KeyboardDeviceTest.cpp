// The keyboard on the simulator: key-slot and LED maps, the profile record's bytes, the typing
// settings, the custom colour groups, notifications and what the keyboard does with bad replies.
#include "devices/KeyboardDevice.h"
#include "devices/DeviceTestSupport.h"
#include "profiles/DeviceProfileUI.h"
#include "profiles/JsonFile.h"
#include "profiles/KeyboardProfiledata.h"
#include "sim/Firmware.h"
#include "ui/Builder.h"

#include <QLabel>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using namespace zv::devices;
using zv::sim::Area;
namespace cmd = zv::sim::cmd;

// ---- Maps and record bytes, worked out by hand --------------------------------------------------

TEST(KeyboardMaps, SlotsAreFoundByTheirFactoryCode) {
    // Slot 0 Escape, slot 1 F1 remapped to A (so A's position finds it), slot 2 the blank code, slot 3 blank
    // again, slot 4 FN, slot 5 right Windows.
    const std::vector<std::uint8_t> table{0x20, 0, 0x29, 0x20, 0, 0x04, 0x20, 0,    0,
                                          0x20, 0, 0,    0xA0, 1, 0,    0x20, 0x80, 0};
    const std::vector<std::uint8_t> leds{5, 6, 7, 8, 9, 40};
    const KeyboardMaps m = BuildKeyboardMaps(table, leds);
    struct Case {
        int position, slot, led;
    };
    for (const Case& c : {Case{0, 0, 5}, Case{1, 255, 255}, Case{64, 1, 6}, Case{104, 2, 7}, Case{126, 2, 7},
                          Case{169, 2, 7}, Case{110, 4, 9}, Case{125, 5, 40}, Case{16, 255, 255}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(m.slot[static_cast<std::size_t>(c.position)], c.slot);
        EXPECT_EQ(m.led[static_cast<std::size_t>(c.position)], c.led);
    }
    // A LED map shorter than the table leaves the slot mapped and the LED unknown.
    const KeyboardMaps shortLeds = BuildKeyboardMaps(table, {5});
    EXPECT_EQ(shortLeds.slot[110], 4);
    EXPECT_EQ(shortLeds.led[110], 255);
}

TEST(KeyboardMaps, FactoryCodesOfTheTable) {
    struct Case {
        int position;
        KeyCode3 code;
    };
    for (const Case& c : {Case{0, {0x20, 0, 0x29}}, Case{15, {0x20, 0, 0x48}}, Case{16, {0xA0, 0x1B, 0}},
                          Case{20, {0x30, 0x92, 0x01}}, Case{21, {0x20, 0, 0x35}}, Case{83, {0x20, 0, 0x88}},
                          Case{84, {0x20, 0x02, 0}}, Case{94, {0x20, 0, 0x38}}, Case{95, {0x20, 0x20, 0}},
                          Case{103, {0x20, 0, 0x85}}, Case{106, {0x20, 0x08, 0}}, Case{108, {0x20, 0, 0x2C}},
                          Case{119, {0x20, 0, 0x57}}, Case{120, {0xD0, 0xA2, 1}}, Case{124, {0xD0, 0xA2, 5}},
                          Case{125, {0x20, 0x80, 0}}, Case{126, {0x20, 0, 0}}, Case{169, {0x20, 0, 0}}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(KeyboardFactoryCode(c.position), c.code);
    }
}

TEST(KeyboardRecord, PackedAndUnpackedAsTheByteTable) {
    LightEffect fx;
    fx.selectItem = 29;
    fx.light = 3;
    fx.speed = 1;
    fx.fx = 1;
    fx.multiColor = 0;
    fx.red = 10, fx.green = 20, fx.blue = 30;
    fx.zzccLedMode = 2;
    fx.customGroup = 7;
    KeyboardSystemSettings s;
    s.word1 = KeyboardSystemSettings::pack(20, 1);
    s.word2 = KeyboardSystemSettings::pack(1, 2); // six-key on, polling index 2
    s.word3 = KeyboardSystemSettings::pack(1, 0); // WFlag on, Windows key free
    const std::array<std::uint8_t, 26> expected{0, 0xFE, 3, 3, 1, 0, 10, 20, 30, 0, 0, 0, 0,
                                                0, 0,    0, 0, 0, 2, 1,  1,  0,  2, 0, 0, 7};
    EXPECT_EQ(PackKeyboardRecord(0, fx, s, 29), expected);
    EXPECT_EQ(PackKeyboardRecord(0, fx, s, 30)[1], 0xFE);
    EXPECT_EQ(PackKeyboardRecord(4, fx, s, 7)[0], 4);
    EXPECT_EQ(PackKeyboardRecord(4, fx, s, 7)[1], 7);

    const std::vector<int> codes{0, 1, 2, 3, 4, 5, 6, 0x47};
    struct Case {
        std::uint8_t code;
        int modeBefore, modeAfter;
    };
    // 0xFE keeps the mode; a code in the list gives its position; one not in it the raw byte.
    for (const Case& c : {Case{0xFE, 29, 29}, Case{0x47, 3, 7}, Case{0x33, 3, 0x33}, Case{5, 0, 5}}) {
        SCOPED_TRACE(c.code);
        auto r = expected;
        r[1] = c.code;
        r[20] = 0;
        r[21] = 1;
        LightEffect out;
        out.selectItem = static_cast<std::uint8_t>(c.modeBefore);
        KeyboardSystemSettings t;
        t.word1 = KeyboardSystemSettings::pack(33, 3);
        t.word2 = KeyboardSystemSettings::pack(1, 1);
        UnpackKeyboardRecord(r, codes, out, t);
        EXPECT_EQ(out.selectItem, c.modeAfter);
        EXPECT_EQ(out.speed, 1);
        EXPECT_EQ(out.light, 3);
        EXPECT_EQ((std::array<int, 5>{out.red, out.green, out.blue, out.zzccLedMode, out.customGroup}),
                  (std::array<int, 5>{10, 20, 30, 2, 7}));
        // Repeat, repeat delay and polling rate are the host's: kept.
        EXPECT_EQ(t.repeat(), 33);
        EXPECT_EQ(t.repeatDelay(), 3);
        EXPECT_EQ(t.pollingRate(), 1);
        EXPECT_EQ((std::array<int, 3>{t.key6Flag(), t.wFlag(), t.winFlag()}), (std::array<int, 3>{0, 1, 1}));
    }
}

// ---- The keyboard on the simulator --------------------------------------------------------------

class KeyboardDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("ZENTROVI_DATA_DIR", ZENTROVI_SOURCE_DIR);
        zvtest::qtApp();
    }
    void SetUp() override {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path.string()));
        dev = bench.sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
        kb = std::make_unique<CZentroviKeyboardDevice>();
        kb->SetKindName(QStringLiteral("keyboard"));
        kb->SetKindIndex(1);
        kb->SetProfileFileName(QStringLiteral("p"));
        kb->SetKeyCount(170);
        kb->SetLedCount(170);
        // The profile document as the profile list makes it: a copy of the factory document.
        std::filesystem::create_directories(kb->UserFolder());
        std::filesystem::copy_file(kb->DefaultDataDocument(), kb->ProfileDocument(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void TearDown() override {
        kb.reset();
        qunsetenv("XDG_DATA_HOME");
    }
    bool open() { return kb->Channel().OpenInterface(1, bench.path(0x505b, 4)); }
    std::vector<std::uint8_t> record(int profile) {
        return bench.sim.read(dev, Area::Memory, static_cast<std::size_t>(profile) * 26, 26);
    }
    Json::Value profile() { return zv::json::ReadJson(kb->ProfileDocument())["Device"][0]; }

    zvtest::SimFolder data;
    zvtest::SimBench bench;
    int dev = 0;
    std::unique_ptr<CZentroviKeyboardDevice> kb;
};

TEST_F(KeyboardDevice, LoadFromDeviceBuildsTheMapsAndTakesTheProfileRecord) {
    const std::uint8_t rec[] = {2, 7, 3, 1, 1, 0, 1, 2, 3};
    bench.sim.write(dev, Area::Memory, 2 * 26, rec);
    const std::uint8_t flags[] = {1, 1, 1, 2}; // bytes 19-22: WFlag, six-key, Windows lock, polling
    bench.sim.write(dev, Area::Memory, 2 * 26 + 19, flags);
    const std::uint8_t two[] = {2};
    bench.sim.write(dev, Area::Memory, 0, two);
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    // The simulated keyboard's slot s is key position s (126 slots, one LED each).
    EXPECT_EQ(kb->SlotMap()[0], 0);
    EXPECT_EQ(kb->SlotMap()[125], 125);
    EXPECT_EQ(kb->PositionLedMap()[110], 110);
    EXPECT_EQ(kb->SlotMap()[126], 104); // the blank code's first slot
    EXPECT_EQ(kb->ProfileNumber(), 2);
    const LightEffect fx = LightEffect::fromBytes([&] {
        std::array<std::uint8_t, 14> b{};
        std::copy_n(kb->LightSettingsBytes().begin(), 14, b.begin());
        return b;
    }());
    EXPECT_EQ((std::array<int, 7>{fx.selectItem, fx.light, fx.speed, fx.fx, fx.red, fx.green, fx.blue}),
              (std::array<int, 7>{7, 3, 3, 1, 1, 2, 3}));
    const auto& s = kb->SystemSettings();
    EXPECT_EQ((std::array<int, 4>{s.wFlag(), s.key6Flag(), s.winFlag(), s.pollingRate()}),
              (std::array<int, 4>{1, 1, 1, 3})); // the polling rate is not read back
    // The profile document holds what the keyboard holds.
    EXPECT_EQ(profile()["LightInfo"]["SelectItem"].asInt(), 7);
    EXPECT_EQ(profile()["SystemStages"]["WinFlag"].asInt(), 1);
    EXPECT_FALSE(bench.sim.inConfig(dev));
}

TEST_F(KeyboardDevice, BadRepliesKeepThePreviousCopies) {
    ASSERT_TRUE(open());
    ASSERT_EQ(kb->ReadKeyTable(), 1);
    kb->BuildKeyMaps();
    const auto table = kb->KeyTableCopy();
    ASSERT_EQ(table.size(), 378u);
    struct Case {
        const char* name;
        std::uint8_t n;     // info byte 5
        int faultCommand;   // -1: none
        bool readsAnything; // any key-table request reaches the device
    };
    for (const Case& c : {Case{"N = 171: 513 bytes, more than the block", 171, -1, false},
                          Case{"LED map refused half way", 126, cmd::ReadLedMap, true},
                          Case{"key table refused", 126, cmd::ReadConfigBlock, true}}) {
        SCOPED_TRACE(c.name);
        const std::uint8_t n[] = {c.n};
        bench.sim.write(dev, Area::Info, 5, n);
        // A remapped first slot would show if anything were taken.
        const std::uint8_t remapped[] = {0x20, 0, 0x04};
        bench.sim.write(dev, Area::KeyTable, 0, remapped);
        if (c.faultCommand >= 0)
            bench.sim.addFault(dev,
                               {zv::sim::Fault::StatusFE, 1, std::chrono::milliseconds(0), c.faultCommand});
        const auto before = bench.sim.requests(dev, cmd::ReadConfigBlock);
        EXPECT_EQ(kb->ReadKeyTable(), 0);
        EXPECT_EQ(bench.sim.requests(dev, cmd::ReadConfigBlock) > before, c.readsAnything);
        kb->BuildKeyMaps();
        EXPECT_EQ(kb->KeyTableCopy(), table);
        EXPECT_EQ(kb->SlotMap()[0], 0);
        EXPECT_FALSE(bench.sim.inConfig(dev));
        bench.sim.clearFaults(dev);
        const std::uint8_t escape[] = {0x20, 0, 0x29};
        bench.sim.write(dev, Area::KeyTable, 0, escape);
    }
}

// A key-table write the keyboard refuses half way reports 0 and leaves the keyboard out of its
// configuration mode.
TEST_F(KeyboardDevice, AKeyTableWriteThatFailsHalfWayReportsNothingWritten) {
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    bench.sim.addFault(dev,
                       {zv::sim::Fault::StatusFE, 1, std::chrono::milliseconds(0), cmd::WriteConfigBlock});
    EXPECT_EQ(kb->WriteCurrentKeyTable(), 0);
    EXPECT_FALSE(bench.sim.inConfig(dev));
    bench.sim.clearFaults(dev);
    EXPECT_EQ(kb->WriteCurrentKeyTable(), 1);
    kb->Channel().CloseInterfaces();
    EXPECT_EQ(kb->WriteCurrentKeyTable(), 0);
}

TEST_F(KeyboardDevice, AProfileNumberPastTheMemoryKeepsTheLastRecord) {
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    const auto last = kb->ProfileRecord();
    for (std::uint8_t p : {std::uint8_t{20}, std::uint8_t{255}}) {
        SCOPED_TRACE(p);
        const std::uint8_t number[] = {p};
        bench.sim.write(dev, Area::Memory, 0, number);
        EXPECT_EQ(kb->ReadProfileRecord(), 0);
        EXPECT_EQ(kb->ProfileRecord(), last);
    }
}

TEST_F(KeyboardDevice, TypingSettingsReachTheRightBytes) {
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    struct Case {
        const char* name;
        void (*change)(CZentroviKeyboardDevice&);
        int byte, value;
    };
    for (const Case& c :
         {Case{"six-key", [](CZentroviKeyboardDevice& d) { d.SetKey6Flag(true); }, 20, 1},
          Case{"Windows lock", [](CZentroviKeyboardDevice& d) { d.SetWinLock(true); }, 21, 1},
          Case{"WFlag", [](CZentroviKeyboardDevice& d) { d.SetWFlag(true); }, 19, 1},
          Case{"polling 1", [](CZentroviKeyboardDevice& d) { d.SetPollingRate(1); }, 22, 1},
          Case{"six-key off", [](CZentroviKeyboardDevice& d) { d.SetKey6Flag(false); }, 20, 0}}) {
        SCOPED_TRACE(c.name);
        c.change(*kb);
        ASSERT_TRUE(zvtest::writesDone(*kb));
        EXPECT_EQ(record(0)[static_cast<std::size_t>(c.byte)], c.value);
        EXPECT_EQ(record(0)[1], 1); // the wave's code stays
    }
    EXPECT_EQ(profile()["SystemStages"]["PollingRate"].asInt(), 1);
    EXPECT_EQ(profile()["SystemStages"]["WinFlag"].asInt(), 1);
    // Repeat settings stay in the host: nothing is sent.
    const auto writes = bench.sim.requests(dev, cmd::WriteMemory);
    auto* label = new QLabel(kb.get());
    label->setObjectName(QStringLiteral("repeat_delay_time_label1"));
    kb->SetRepeatDelay(2);
    kb->SetRepeat(12);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("750ms")));
    EXPECT_EQ(bench.sim.requests(dev, cmd::WriteMemory), writes);
    EXPECT_EQ(profile()["SystemStages"]["RepeatDelay"].asInt(), 2);
    EXPECT_EQ(profile()["SystemStages"]["Repeat"].asInt(), 12);
    kb->SetRepeatDelay(9); // not an option: nothing changes
    EXPECT_EQ(kb->SystemSettings().repeatDelay(), 2);
}

TEST_F(KeyboardDevice, NotificationsSwitchTheProfileAndIgnoreUnmappedSlots) {
    // F1's slot holds another code: position 1 is unmapped (255 in the slot map).
    const std::uint8_t letterB[] = {0x20, 0, 0x05};
    bench.sim.write(dev, Area::KeyTable, 3, letterB);
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    ASSERT_EQ(kb->SlotMap()[1], 255);
    const std::uint8_t rec[] = {3, 5, 2};
    bench.sim.write(dev, Area::Memory, 3 * 26, rec);
    // Address 0 still names profile 1 when the notification for profile 3 arrives.
    const std::uint8_t one[] = {1};
    bench.sim.write(dev, Area::Memory, 0, one);
    kb->HandleEvent(0x1103);
    EXPECT_EQ(kb->ProfileNumber(), 3);
    EXPECT_EQ(kb->LightSettingsBytes()[0], 5);
    EXPECT_EQ(kb->LightSettingsBytes()[1], 2);

    // Key events in the reactive mode 7 light the key of their slot, and only a slot of the
    // keyboard's (N = 126) finds a key.
    kb->Engine()->Stop();
    kb->SetLightSettings(7u | (4u << 8), 0xFF000000u, 0, 0);
    kb->Engine()->RunIteration();
    struct Case {
        int code;
        int position; // -1: no key may change
    };
    for (const Case& c : {Case{1280 + 5, 5}, Case{1536 + 5, 5}, Case{1280 + 255, -1}, Case{1536 + 255, -1},
                          Case{1280 + 200, -1}, Case{1280 + 169, -1}}) {
        SCOPED_TRACE(c.code);
        const auto before = kb->Engine()->state().keyState;
        kb->HandleEvent(c.code);
        kb->Engine()->RunIteration();
        const auto& after = kb->Engine()->state().keyState;
        for (int i = 0; i < 170; ++i) {
            if (i != c.position) {
                EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]) << i;
            }
        }
        if (c.position >= 0) {
            EXPECT_EQ(after[static_cast<std::size_t>(c.position)], c.code < 1536 ? 1 : 2);
        }
    }
    // Closed: nothing happens.
    kb->Channel().CloseInterfaces();
    kb->HandleEvent(0x1101);
    EXPECT_EQ(kb->ProfileNumber(), 3);
}

// The profile-changed request brings the profile list panel and the document it names back.
TEST_F(KeyboardDevice, AProfileChangeOnTheKeyboardReloadsTheProfileList) {
    if (!zv::ui::ControlFactory::Instance().IsRegistered("CDeviceProfileUI"))
        zv::ui::RegisterControl<zv::profiles::CDeviceProfileUI>("CDeviceProfileUI");
    zv::ui::CDialogBuilder builder;
    auto* panel = qobject_cast<zv::profiles::CDeviceProfileUI*>(
        builder.Create(QStringLiteral("XML\\CustomControlXML\\DeviceProfile.xml")));
    ASSERT_NE(panel, nullptr);
    panel->setParent(kb.get());
    panel->SetDeviceKind(zv::profiles::CDeviceProfileUI::kKindKeyboard);
    panel->SetProfileFolders(kb->UserFolder(), kb->DefaultDataDocument());
    panel->LoadProfileList();
    ASSERT_TRUE(panel->NewProfile()); // two profiles; the page shows the second
    panel->SelectProfile(1, false);
    ASSERT_EQ(panel->GetSelectedProfile(), 1);
    kb->SetProfileFileName(panel->GetCurrentProfileUuid());
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    // Meanwhile the list on disk selects the first profile again.
    Json::Value list = zv::json::ReadJson(panel->ListPath());
    list["profileselect"] = 0;
    ASSERT_TRUE(zv::json::WriteJson(panel->ListPath(), list));
    const QString first = QString::fromStdString(list["profilelist"][0]["profileUUID"].asString());
    kb->HandleEvent(1026);
    kb->SyncFromDevice();
    EXPECT_EQ(panel->GetSelectedProfile(), 0);
    EXPECT_EQ(kb->ProfileFileName(), first);
}

// A record the keyboard refuses: the window says so and the page and the profile keep what the
// keyboard holds.
TEST_F(KeyboardDevice, ARecordTheKeyboardRefusesIsToldAndUndone) {
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    ASSERT_TRUE(zvtest::writesDone(*kb));
    const int held = kb->SystemSettings().pollingRate();
    ASSERT_NE(held, 1);
    bench.sim.addFault(dev, {zv::sim::Fault::StatusFE, -1, {}, cmd::WriteMemory});
    kb->SetPollingRate(1);
    ASSERT_TRUE(zvtest::writesDone(*kb));
    auto* notice = kb->findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains(QLatin1String("keyboard"), Qt::CaseInsensitive))
        << notice->text().toStdString();
    EXPECT_EQ(kb->SystemSettings().pollingRate(), held);
    EXPECT_EQ(profile()["SystemStages"]["PollingRate"].asInt(), held);
    EXPECT_EQ(record(0)[22], held);
    EXPECT_FALSE(bench.sim.inConfig(dev));
}

// The factory state is one truth: the simulated keyboard's colour pages are the factory profile's
// custom groups, key by key through the maps.
TEST_F(KeyboardDevice, FactoryColourPagesAgreeWithTheFactoryDocument) {
    ASSERT_TRUE(open());
    ASSERT_EQ(kb->ReadKeyTable(), 1);
    kb->BuildKeyMaps();
    CKeyboardProfiledata factory;
    factory.GetRoot() = zv::json::ReadJson(kb->DefaultDataDocument())["Device"][0];
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g);
        const auto colours = factory.GetCustomLightColors(g, 170);
        const auto page = bench.sim.read(dev, Area::Pages, static_cast<std::size_t>(g) * 512, 378);
        for (int j = 0; j < 170; ++j) {
            const int l = kb->PositionLedMap()[static_cast<std::size_t>(j)];
            // Positions 126-169 share the blank code's slot (104) and so its LED: 104 holds it.
            if (l == 255 || j >= 126) continue;
            const KeyColor& c = colours[static_cast<std::size_t>(j)];
            ASSERT_EQ((std::array<int, 3>{c.red, c.green, c.blue}),
                      (std::array<int, 3>{page[3 * l], page[3 * l + 1], page[3 * l + 2]}))
                << "position " << j;
        }
    }
}

TEST_F(KeyboardDevice, CustomGroupsComeFromTheDeviceAndPaintedKeysGoBack) {
    // Group 3 on the device: position 0 (LED 0) red, position 110 (LED 110) blue.
    const std::uint8_t red[] = {200, 0, 0};
    const std::uint8_t blue[] = {0, 0, 250};
    bench.sim.write(dev, Area::Pages, 3 * 512, red);
    bench.sim.write(dev, Area::Pages, 3 * 512 + 3 * 110, blue);
    // The keyboard is in the custom mode (code 20) with group 3.
    const std::uint8_t rec[] = {0, 20, 4, 2, 0, 0, 9, 8, 7};
    bench.sim.write(dev, Area::Memory, 0, rec);
    const std::uint8_t group[] = {3};
    bench.sim.write(dev, Area::Memory, 25, group);
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    ASSERT_TRUE(zvtest::writesDone(*kb));
    const auto colours = profile()["CustomLightMode"]["LightColorInfo"][3];
    EXPECT_EQ(colours[0]["Red"].asInt(), 200);
    EXPECT_EQ(colours[110]["Blue"].asInt(), 250);
    EXPECT_EQ(colours[0]["Alpha"].asInt(), 254); // brightness level 4: 255 x 255 >> 8
    EXPECT_EQ(kb->ledLightState().get(0).r, 200);

    // Without a light panel no group is selected: only the LED state changes.
    const auto writes = bench.sim.requests(dev, cmd::WritePage);
    kb->PaintCustomKey(5);
    EXPECT_EQ(kb->ledLightState().get(5).r, 9);
    EXPECT_EQ(bench.sim.requests(dev, cmd::WritePage), writes);
    // Positions past the LED state are refused.
    kb->PaintCustomKey(170);
    kb->PaintCustomKey(-1);
    kb->PaintCustomKeys({-3, 400});
}

// The colour page the keyboard holds is what it keeps: connecting and syncing again and again at
// brightness level 2 neither darkens the page nor the profile's colours.
TEST_F(KeyboardDevice, CustomColoursKeepTheirValueOverConnectsAndSyncs) {
    const std::uint8_t grey[] = {200, 200, 200};
    bench.sim.write(dev, Area::Pages, 3 * 512, grey);
    const std::uint8_t rec[] = {0, 20, 2, 2, 0, 0, 9, 8, 7}; // custom mode, brightness level 2
    bench.sim.write(dev, Area::Memory, 0, rec);
    const std::uint8_t group[] = {3};
    bench.sim.write(dev, Area::Memory, 25, group);
    ASSERT_TRUE(open());
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        if (round % 2)
            kb->SyncFromDevice();
        else
            kb->LoadFromDevice();
        EXPECT_EQ(bench.sim.read(dev, Area::Pages, 3 * 512, 3), std::vector<std::uint8_t>(3, 200));
        const auto colour = profile()["CustomLightMode"]["LightColorInfo"][3][0];
        EXPECT_EQ(colour["Red"].asInt(), 200);
        EXPECT_EQ(colour["Alpha"].asInt(), 134); // level 2: 135 x 255 >> 8
    }
    // The profile applied again (a profile switch) writes the colours as they are.
    bench.sim.write(dev, Area::Pages, 3 * 512, std::vector<std::uint8_t>(3, 0));
    kb->LoadProfile();
    EXPECT_EQ(bench.sim.read(dev, Area::Pages, 3 * 512, 3), std::vector<std::uint8_t>(3, 200));
}

// What the keyboard is sent in the streamed modes: key position i's colour at its LED index,
// scaled by its brightness.
TEST_F(KeyboardDevice, StreamedFramesPutEachKeyAtItsLedScaled) {
    // Slot 0 (Escape) lights LED 40, slot 40 LED 0.
    const std::uint8_t led40[] = {40};
    const std::uint8_t led0[] = {0};
    bench.sim.write(dev, Area::LedMap, 0, led40);
    bench.sim.write(dev, Area::LedMap, 40, led0);
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    kb->Engine()->Stop();                           // the test paints the LEDs itself
    kb->SetLightSettings(30u | (4u << 8), 0, 0, 0); // host colour: streamed
    kb->SetLedColour(0, 0x80C86432u);               // brightness 128: (200, 100, 50)
    kb->SetLedColour(40, 0xFF0A141Eu);              // brightness 255: (10, 20, 30)
    kb->SendLightState();
    ASSERT_TRUE(
        bench.sim.waitUntil([&] { return bench.sim.lightFrames(dev).count > 0; }, std::chrono::seconds(5)));
    const auto frame = bench.sim.lightFrames(dev).last;
    ASSERT_GE(frame.size(), 3u * 126);
    EXPECT_EQ((std::vector<int>{frame[120], frame[121], frame[122]}), (std::vector<int>{100, 50, 25}));
    EXPECT_EQ((std::vector<int>{frame[0], frame[1], frame[2]}), (std::vector<int>{9, 19, 29}));
}

// The page's preview cells: only a cell whose LED changed is painted again; the keys the keyboard
// lacks and every cell off the lighting tab show dark.
TEST_F(KeyboardDevice, PreviewPaintsChangedCellsOnly) {
    zvtest::fillPage(kb.get(), 0, 170);
    kb->SetPageXmlName(QStringLiteral("keyboard"));
    kb->BuildPage();
    kb->show();
    // F1's slot holds another code: F1 has no key on this keyboard.
    const std::uint8_t letterB[] = {0x20, 0, 0x05};
    bench.sim.write(dev, Area::KeyTable, 3, letterB);
    ASSERT_TRUE(open());
    kb->LoadFromDevice();
    ASSERT_EQ(kb->SlotMap()[1], 255);
    kb->SetLightControl(1);
    kb->SetWindowActive(true);
    kb->Engine()->Stop(); // the test paints the LEDs itself
    for (int i = 0; i < 170; ++i) kb->SetLedColour(i, 0xFF102030u);
    ASSERT_NE(kb->LedButton(7), nullptr);
    // The page's plain cells carry what they show as properties.
    const auto shown = [&](int i, std::uint32_t rgb) {
        QWidget* b = kb->LedButton(i);
        return b && b->property("ledcolour").toUInt() == rgb;
    };
    const auto until = [&](const std::function<bool()>& done) {
        for (int n = 0; n < 2000 && !done(); ++n) {
            kb->SendLightState();
            QThread::msleep(2);
        }
        return done();
    };
    ASSERT_TRUE(until([&] { return shown(7, 0x102030); }));
    EXPECT_TRUE(shown(1, 0));
    const auto painted = kb->PreviewRepaints();
    for (int n = 0; n < 20; ++n) {
        kb->SendLightState();
        QThread::msleep(2);
    }
    EXPECT_EQ(kb->PreviewRepaints(), painted); // nothing changed
    kb->SetLedColour(7, 0xFF405060u);
    ASSERT_TRUE(until([&] { return shown(7, 0x405060); }));
    EXPECT_EQ(kb->PreviewRepaints(), painted + 1);
    // A window the user is not looking at repaints nothing; active again, it shows what changed.
    kb->SetWindowActive(false);
    kb->SetLedColour(7, 0xFF708090u);
    for (int n = 0; n < 20; ++n) {
        kb->SendLightState();
        QThread::msleep(2);
    }
    EXPECT_EQ(kb->PreviewRepaints(), painted + 1);
    EXPECT_TRUE(shown(7, 0x405060));
    kb->SetWindowActive(true);
    ASSERT_TRUE(until([&] { return shown(7, 0x708090); }));
    kb->ShowFunctionPage(2);
    EXPECT_TRUE(
        until([&] { return shown(7, 0) && kb->LedButton(7)->property("ledbrightness").toInt() == 0; }));
}

// A profile without custom groups does not keep the groups of the profile before it.
TEST_F(KeyboardDevice, AMissingCustomGroupIsReplacedOnLoad) {
    ASSERT_TRUE(open());
    Json::Value doc = zv::json::ReadJson(kb->ProfileDocument());
    doc["Device"][0]["LightInfo"]["SelectItem"] = 20;
    for (auto& c : doc["Device"][0]["CustomLightMode"]["LightColorInfo"][0]) {
        c["Red"] = 1;
        c["Green"] = 2;
        c["Blue"] = 3;
    }
    ASSERT_TRUE(zv::json::WriteJson(kb->ProfileDocument(), doc));
    kb->LoadProfile();
    EXPECT_EQ(kb->ledLightState().get(40).b, 3);
    doc["Device"][0].removeMember("CustomLightMode");
    ASSERT_TRUE(zv::json::WriteJson(kb->UserFolder() / "q.Json", doc));
    kb->SetProfileFileName(QStringLiteral("q"));
    kb->LoadProfile();
    EXPECT_EQ(kb->ledLightState().get(40).b, 0);
}

} // namespace
