// The mouse: its settings record and DPI scale worked out by hand, and the device on the simulator
// by cable and through the receiver (reads, writes, a sleeping mouse, replies that fail half way,
// notifications, the page's DPI controls).
#include "devices/MouseDevice.h"
#include "devices/DeviceTestSupport.h"
#include "macros/MacroDocuments.h"
#include "profiles/JsonFile.h"
#include "sim/Firmware.h"
#include "ui/Builder.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include "controls/DeviceKeyButton.h"
#include "controls/LightControl.h"
#include "controls/SelectPanel.h"
#include "profiles/KeySetControl.h"
#include "ui/ColorPalette.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <atomic>

#include <fstream>

namespace {

using namespace zv::devices;
using mouse::DpiScale;
using zv::sim::Area;
using zv::sim::Kind;
using zv::sim::Link;
namespace cmd = zv::sim::cmd;

// ---- Bytes worked out by hand ------------------------------------------------------------------

TEST(MouseDpi, SliderAndTypedValuesFollowTheShownFormula) {
    const DpiScale twoRange{0x3325, 50, 115, 50};
    const DpiScale linear{0x1234, 100, 60, 100};
    struct Case {
        DpiScale scale;
        int slider;
        int dpi;
    };
    for (const Case& c :
         {Case{twoRange, 0, 50}, Case{twoRange, 48, 2450}, Case{twoRange, 49, 2650}, Case{twoRange, 68, 6450},
          Case{twoRange, 115, 15850}, Case{linear, 10, 1100}, Case{linear, 0, 100}}) {
        EXPECT_EQ(c.scale.SliderToDpi(c.slider), c.dpi) << c.slider;
        EXPECT_EQ(c.scale.DpiToSlider(c.dpi), c.slider) << c.dpi;
    }
    struct Typed {
        DpiScale scale;
        int typed;
        int slider;
    };
    // Between the two ranges a typed value takes the largest slider not above it, and values off
    // the scale take its ends.
    for (const Typed& t :
         {Typed{linear, 1150, 10}, Typed{linear, 50, 0}, Typed{linear, 999999, 60}, Typed{twoRange, 2449, 47},
          Typed{twoRange, 2500, 48}, Typed{twoRange, 3000, 50}, Typed{twoRange, 5100, 61},
          Typed{twoRange, 6000, 65}, Typed{twoRange, -5, 0}, Typed{twoRange, 20000, 115}})
        EXPECT_EQ(t.scale.DpiToSlider(t.typed), t.slider) << t.typed;
    // Every slider position shows a DPI that converts back to it.
    for (const DpiScale& s : {twoRange, linear})
        for (int v = 0; v <= s.highest; ++v) ASSERT_EQ(s.DpiToSlider(s.SliderToDpi(v)), v) << v;
    // The scale as the information record gives it (bytes 9-15).
    std::array<std::uint8_t, 34> info{};
    info[9] = 0x25, info[10] = 0x33, info[11] = 50, info[12] = 115, info[13] = 0, info[14] = 50, info[15] = 0;
    const DpiScale read = DpiScale::FromInfo(info.data());
    EXPECT_TRUE(read.twoRange());
    EXPECT_EQ(read.highest, 115);
    EXPECT_EQ(read.base, 50);
}

TEST(MouseRecord, BytesOfTheSettingsRecord) {
    mouse::RecordSource src;
    src.light = LightEffect{5, 3, 1, 1, 1, 0x11, 0x22, 0x33};
    src.modeValues = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    src.system.word3 = MouseSystemSettings::pack(3, 7); // report rate 7 goes out unchanged
    src.currentStage = 2;
    src.stages = {{1, 0, 7, 7, 255, 0, 0}, {1, 1, 0x0134, 0x0201, 1, 2, 3}, {0, 0, 300, 300, 9, 8, 7}};
    src.corrections = {{10, 20, 0, "a"}, {30, 40, 1, "b"}, {50, 60, 1, "c"}};
    const mouse::Record r = mouse::BuildRecord(src, 0, 1, 1920, 1080);
    mouse::Record want{};
    const std::uint8_t head[] = {0, 5, 3, 3, 1, 1, 0x11, 0x22, 0x33, 0, 0, 7, 2, 0};
    std::copy(std::begin(head), std::end(head), want.begin());
    const std::uint8_t stages[] = {1, 0, 7,    0, 7,    0, 255, 0, 0, //
                                   1, 1, 0x34, 1, 0x01, 2, 1,   2, 3, //
                                   0, 0, 0x2C, 1, 0x2C, 1, 9,   8, 7};
    std::copy(std::begin(stages), std::end(stages), want.begin() + 14);
    // stages 3 and 4 are not in the profile: zeros
    want[59] = 1;
    want[60] = 0x80, want[61] = 0x07, want[62] = 0x38, want[63] = 0x04;
    want[64] = 40, want[65] = 30; // the first selected correction entry
    EXPECT_EQ(r, want);

    // A mode past the mouse's ten takes mode 0's code; a speed past 4 does not wrap.
    src.light.selectItem = 12;
    src.light.speed = 9;
    src.modeValues = {4, 1};
    const mouse::Record odd = mouse::BuildRecord(src, 0, 1, 0, 0);
    EXPECT_EQ(odd[1], 4);
    EXPECT_EQ(odd[3], 0);
}

TEST(MouseRecord, NotificationsAndButtonSlots) {
    struct Case {
        int code;
        int profile; // -1: not a switch
        int stage;
    };
    for (const Case& c :
         {Case{0x1123, 3, 2}, Case{0x1005, 5, -1}, Case{0x1205, -1, -1}, Case{1025, -1, -1},
          Case{1027, -1, -1}, Case{0x10FF, 15, -1}, Case{0x111F, 15, 1}, Case{0x11005, -1, -1}}) {
        const auto s = mouse::ParseSwitch(c.code);
        ASSERT_EQ(s.has_value(), c.profile >= 0) << std::hex << c.code;
        if (!s) continue;
        EXPECT_EQ(s->profile, c.profile);
        EXPECT_EQ(s->stage, c.stage);
    }
    // Slots in another order, the fire key missing, and a code in a slot past N.
    std::array<std::uint8_t, 512> table{};
    const int order[] = {2, 0, 1, 4, 3, 5, 6, 7, 9, 8};
    for (int k = 0; k < 10; ++k)
        std::copy_n(mouse::kFactoryCodes[static_cast<std::size_t>(order[k])].begin(), 3,
                    table.begin() + 3 * k);
    std::copy_n(mouse::kFactoryCodes[10].begin(), 3, table.begin() + 3 * 12);
    const auto map = mouse::ButtonMap(table.data(), 11);
    EXPECT_EQ(map, (std::array<int, 11>{1, 2, 0, 4, 3, 5, 6, 7, 9, 8, mouse::kNoSlot}));
    EXPECT_EQ(mouse::ButtonMap(table.data(), 500)[10], 12); // N is held to 170
}

// ---- The device on the simulator -----------------------------------------------------------------

void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

class MouseOnSim : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        zvtest::qtApp();
        zv::ui::CResourceManager::Instance().SetResourcePath(QStringLiteral(ZENTROVI_SOURCE_DIR "/skin"));
    }
    void SetUp() override { qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path.string())); }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // A mouse device on the profile document "p" (a copy of the factory document unless given).
    std::unique_ptr<CZentroviMouseDevice> makeDevice(const std::string& profile = {}) {
        auto d = std::make_unique<CZentroviMouseDevice>();
        d->SetKindName(QStringLiteral("mouse"));
        d->SetKindIndex(0);
        d->SetDataIndex(1);
        d->SetLedCount(15);
        d->SetKeyCount(11);
        d->SetProfileFileName(QStringLiteral("p"));
        const auto folder = d->UserFolder();
        if (profile.empty())
            std::filesystem::copy_file(d->DefaultDataDocument(), d->ProfileDocument(),
                                       std::filesystem::copy_options::overwrite_existing);
        else
            writeText(d->ProfileDocument(), profile);
        return d;
    }
    bool open(CZentroviMouseDevice& d, Link link) {
        const bool rx = link == Link::Receiver;
        zv::hid::InterfaceRecord rec{};
        rec.connectionType = rx ? zv::hid::kConnMouseReceiver : zv::hid::kConnMouseWired;
        d.SetInterfaceRecord(rec);
        d.Channel().SetConnectionMode(rx ? 2 : 1);
        return d.Channel().OpenInterface(rx ? 2 : 1, bench.path(rx ? 0x7c20 : 0x7c1f, 4));
    }
    std::vector<std::uint8_t> memory(int dev, int address, int length) {
        return bench.sim.read(dev, Area::Memory, static_cast<std::size_t>(address),
                              static_cast<std::size_t>(length));
    }

    zvtest::SimFolder data;
    zvtest::SimBench bench;
};

TEST_F(MouseOnSim, LoadsAndWritesTheRecordByCableAndThroughTheReceiver) {
    struct Case {
        Link link;
        std::uint64_t chunks; // 66 bytes in 56- or 24-byte requests
    };
    for (const Case& c : {Case{Link::Wired, 2}, Case{Link::Receiver, 3}}) {
        SCOPED_TRACE(c.link == Link::Wired ? "cable" : "receiver");
        const int dev = bench.sim.plug(Kind::Mouse, c.link);
        auto d = makeDevice();
        ASSERT_TRUE(open(*d, c.link));
        d->LoadFromDevice();
        EXPECT_EQ(d->Scale().SliderToDpi(48), 2450);
        EXPECT_EQ(d->ButtonSlots(), (std::array<int, 11>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        ASSERT_EQ(d->DpiStages().size(), 5u);

        auto stages = d->DpiStages();
        stages[1].dpiX = 49;
        d->ProfileData().SetDpiStages(stages);
        d->LoadProfile(); // not saved: the document still has the factory stages
        EXPECT_EQ(d->DpiStages()[1].dpiX, 15);

        const auto before = bench.sim.requests(dev, cmd::WriteMemory);
        EXPECT_EQ(d->WriteProfileSettings(2, 0, 1, 2560, 1440), 1);
        ASSERT_TRUE(zvtest::writesDone(*d));
        EXPECT_EQ(bench.sim.requests(dev, cmd::WriteMemory) - before, c.chunks);
        const auto want = d->BuildSettingsRecord(0, 1, 2560, 1440);
        EXPECT_EQ(memory(dev, 2 * 128, 66), std::vector<std::uint8_t>(want.begin(), want.begin() + 66));
        EXPECT_EQ(memory(dev, 2 * 128 + 25, 4), (std::vector<std::uint8_t>{15, 0, 15, 0})); // stage 1 X, Y
        EXPECT_FALSE(bench.sim.inConfig(dev));
        d->Shutdown();
        bench.sim.unplug(dev);
    }
}

TEST_F(MouseOnSim, ASleepingMouseBehindTheReceiverHearsNothing) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Receiver);
    auto d = makeDevice();
    ASSERT_TRUE(open(*d, Link::Receiver));
    d->LoadFromDevice();
    const auto info = d->DeviceInfo();
    bench.sim.setLinkUp(dev, false);
    const auto memoryBefore = memory(dev, 0, 128);
    auto sent = [&] {
        std::uint64_t n = 0;
        for (int c : {cmd::BeginConfig, cmd::WriteMemory, cmd::WriteConfigBlock, cmd::WriteMacroData,
                      cmd::ReadMemory, cmd::ReadConfigBlock, cmd::ReadStatus, cmd::ReadDeviceInfo})
            n += bench.sim.requests(dev, c);
        return n;
    };
    // What reaches the receiver for the mouse: only link questions may.
    std::atomic<int> forTheMouse{0};
    bench.sim.setObserver([&](const zv::sim::TrafficEvent& e) {
        if (e.type == zv::sim::TrafficEvent::Type::Request && e.device == dev && e.bytes.size() > 3 &&
            e.bytes[3] != cmd::QueryLink)
            ++forTheMouse;
    });
    const auto before = sent();
    d->WriteProfileSettings(0, 0, 1, 1920, 1080);
    ASSERT_TRUE(zvtest::writesDone(*d));
    auto* notice = d->window()->findChild<QLabel*>(QStringLiteral("notice"));
    ASSERT_NE(notice, nullptr) << "the refused write is not told";
    EXPECT_FALSE(notice->text().isEmpty());
    EXPECT_EQ(d->WriteCurrentKeyTable(), 0);
    EXPECT_EQ(d->WriteMacros({0}), 0);
    d->LoadFromDevice();
    d->SyncFromDevice();
    d->PollStatus();
    bench.sim.setObserver(nullptr);
    EXPECT_EQ(sent(), before);
    EXPECT_EQ(forTheMouse.load(), 0);
    EXPECT_EQ(memory(dev, 0, 128), memoryBefore);
    EXPECT_EQ(d->DeviceInfo(), info);
    d->Shutdown();
}

TEST_F(MouseOnSim, RepliesThatFailHalfWayKeepThePreviousCopies) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Wired);
    auto d = makeDevice();
    ASSERT_TRUE(open(*d, Link::Wired));
    d->LoadFromDevice();
    const auto slotsBefore = d->ButtonSlots();
    const auto info = d->DeviceInfo();
    ASSERT_EQ(info[5], 11);
    struct Case {
        const char* what;
        std::function<void()> fault;
    };
    const std::uint8_t manySlots[] = {171};
    const std::uint8_t elevenSlots[] = {11};
    for (const Case& c :
         {Case{"key table read refused",
               [&] {
                   bench.sim.addFault(dev, {zv::sim::Fault::StatusFF, 1, {}, cmd::ReadConfigBlock});
               }},
          Case{"key table read unanswered",
               [&] {
                   bench.sim.addFault(dev, {zv::sim::Fault::NoAnswer, 1, {}, cmd::ReadConfigBlock});
               }},
          Case{"information garbled",
               [&] {
                   bench.sim.addFault(dev, {zv::sim::Fault::Garbage, 1, {}, cmd::ReadDeviceInfo});
               }},
          Case{"more than 170 slots", [&] { bench.sim.write(dev, Area::Info, 5, manySlots); }}}) {
        SCOPED_TRACE(c.what);
        // A key table that differs, so that a read that went through would show.
        std::vector<std::uint8_t> table(33, 0x55);
        bench.sim.write(dev, Area::KeyTable, 0, table);
        c.fault();
        d->LoadFromDevice();
        EXPECT_EQ(d->ButtonSlots(), slotsBefore);
        EXPECT_EQ(d->DeviceInfo(), info);
        EXPECT_FALSE(bench.sim.inConfig(dev));
        bench.sim.clearFaults(dev);
        bench.sim.write(dev, Area::Info, 5, elevenSlots);
        // the factory table back
        std::vector<std::uint8_t> factory;
        for (const auto& code : mouse::kFactoryCodes) factory.insert(factory.end(), code.begin(), code.end());
        bench.sim.write(dev, Area::KeyTable, 0, factory);
    }
    // A sync whose record read fails changes nothing.
    const auto light = d->LightSettingsBytes();
    bench.sim.addFault(dev, {zv::sim::Fault::StatusFE, 1, {}, cmd::ReadMemory});
    d->SyncFromDevice();
    EXPECT_EQ(d->LightSettingsBytes(), light);
    d->Shutdown();
}

TEST_F(MouseOnSim, KeyTableGoesToTheButtonsSlotsWithMacrosCompacted) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Wired);
    // Four macros; button 0 on macro 2, button 1 on macro 9 (not in the list), button 3 on macro 2
    // again, button 4 on macro 0.
    auto d = makeDevice(R"({"Device":[{"KeyList":[
        {"Assignment":7340544,"DefaultAssignment":1048832},{"Assignment":7342336,"DefaultAssignment":1049088},
        {"Assignment":1049600,"DefaultAssignment":1049600},{"Assignment":7340544,"DefaultAssignment":1052672},
        {"Assignment":7340032,"DefaultAssignment":1050624}]}]})");
    ASSERT_TRUE(zv::macros::WriteMacroInfo(d->MacroListDocument(),
                                           {{"a", "m0"}, {"b", "m1"}, {"c", "m2"}, {"d", "m3"}}));
    ASSERT_TRUE(open(*d, Link::Wired));
    d->LoadFromDevice();
    EXPECT_EQ(d->WriteCurrentKeyTable(), 1);
    const auto t = bench.sim.read(dev, Area::KeyTable, 0, 33);
    EXPECT_EQ(std::vector<std::uint8_t>(t.begin(), t.begin() + 15),
              (std::vector<std::uint8_t>{0x70, 0, 0, 0x10, 0x02, 0, 0x10, 0x04, 0, 0x70, 0, 0, 0x70, 1, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(t.begin() + 30, t.end()),
              (std::vector<std::uint8_t>{0x14, 0x78, 0x02}));
    // Written again after the table changed: the buttons keep their slots.
    EXPECT_EQ(d->WriteKeyTable({0x100100, 0x100100}), 1);
    EXPECT_EQ(bench.sim.read(dev, Area::KeyTable, 0, 6), (std::vector<std::uint8_t>{0x10, 1, 0, 0x10, 1, 0}));
    d->Shutdown();
}

TEST_F(MouseOnSim, ProfileSwitchedOnTheMouseAndSyncRequests) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Wired);
    auto d = makeDevice();
    ASSERT_TRUE(open(*d, Link::Wired));
    d->LoadFromDevice();
    d->HandleEvent(0x1123);
    EXPECT_EQ(d->CurrentProfileIndex(), 3);
    EXPECT_EQ(d->CurrentDpiStage(), 2);
    d->HandleEvent(0x1005);
    EXPECT_EQ(d->CurrentProfileIndex(), 5);
    EXPECT_EQ(d->CurrentDpiStage(), 2);
    d->HandleEvent(0x1205);
    EXPECT_EQ(d->CurrentProfileIndex(), 5);

    // Onboard profile 2 in static blue at speed 1, stage 4: a sync takes it (direction stays).
    const std::uint8_t rec[] = {0, 3, 2, 3, 0, 0, 0, 0, 255};
    bench.sim.write(dev, Area::Memory, 2 * 128, rec);
    const std::uint8_t stage[] = {4};
    bench.sim.write(dev, Area::Memory, 2 * 128 + 12, stage);
    const std::uint8_t index[] = {2};
    bench.sim.write(dev, Area::Memory, 0, index);
    const std::uint8_t direction = d->LightSettingsBytes()[3];
    d->Channel().syncFlag = 1;
    d->SyncFromDevice();
    EXPECT_EQ(d->Channel().syncFlag.load(), 0);
    EXPECT_EQ(d->CurrentProfileIndex(), 2);
    const auto& l = d->LightSettingsBytes();
    EXPECT_EQ((std::vector<int>{l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7]}),
              (std::vector<int>{3, 2, 1, direction, 0, 0, 0, 255}));
    EXPECT_EQ(d->ProfileData().GetCurrentDpiStage(), 4);

    // A profile number past the mouse's memory: its record cannot be read, nothing changes.
    const auto light = d->LightSettingsBytes();
    const std::uint8_t farIndex[] = {200};
    bench.sim.write(dev, Area::Memory, 0, farIndex);
    d->SyncFromDevice();
    EXPECT_EQ(d->CurrentProfileIndex(), 2);
    EXPECT_EQ(d->LightSettingsBytes(), light);
    d->Shutdown();
}

// ---- The page ---------------------------------------------------------------------------------------

// A stage the mouse switched to itself is the stage of the next record the page writes, and the
// one the page cannot switch off.
TEST_F(MouseOnSim, AStageReportedByTheMouseIsTheOneWrittenNext) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Wired);
    auto d = makeDevice();
    ASSERT_TRUE(open(*d, Link::Wired));
    d->LoadFromDevice();
    ASSERT_NE(d->ProfileData().GetCurrentDpiStage(), 3);
    d->HandleEvent(0x1130); // profile 0, stage 3
    EXPECT_EQ(d->CurrentDpiStage(), 3);
    EXPECT_EQ(d->WriteProfileSettings(0, 0, 1, 1920, 1080), 1);
    ASSERT_TRUE(zvtest::writesDone(*d));
    EXPECT_EQ(memory(dev, 12, 1)[0], 3);
    EXPECT_FALSE(d->EnableDpiStage(3, false));
    d->HandleEvent(0x1190); // a stage the mouse does not have: the current one stays
    EXPECT_EQ(d->CurrentDpiStage(), 3);
    d->Shutdown();
}

// The click that starts the reactive fade counts from the cable's notification interface only.
TEST_F(MouseOnSim, OnlyTheCablesClickStartsTheFade) {
    bench.sim.plug(Kind::Mouse, Link::Wired);
    auto d = makeDevice();
    ASSERT_TRUE(open(*d, Link::Wired));
    d->LoadFromDevice();
    d->Engine()->Stop();
    d->SetLightSettings(6u | (4u << 8), 0, 0, 0); // reactive fade
    d->Engine()->RunIteration();
    struct Case {
        bool fromReceiver;
        bool fades;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.fromReceiver);
        d->HandleEvent(zv::devices::mouse::kEventClick, c.fromReceiver);
        d->Engine()->RunIteration();
        const auto& st = d->Engine()->state().keyState;
        EXPECT_EQ(std::any_of(st.begin(), st.begin() + 15, [](std::uint8_t v) { return v != 0; }), c.fades);
    }
    d->Shutdown();
}

class Elements : public zv::ui::IDialogBuilderCallback {
public:
    QWidget* CreateControl(const QString& cls) override {
        if (cls == QLatin1String("ZentroviMouseDevice")) return new CZentroviMouseDevice;
        if (cls == QLatin1String("SelectPanel")) return new zv::controls::CSelectPanelUI;
        if (cls == QLatin1String("DeviceKeyButton")) return new zv::controls::CDeviceKeyButtonUI;
        if (cls == QLatin1String("KeySetControl")) return new zv::profiles::CKeySetControlUI;
        if (cls == QLatin1String("CLightControlUI")) return new zv::controls::CLightControlUI;
        if (cls == QLatin1String("CColorPaletteUI")) return new zv::ui::CColorPaletteUI;
        if (cls == QLatin1String("DeviceProfile")) return new QWidget;
        return nullptr;
    }
};

// The mouse's page as its skin builds it, on the profile document "p" (the factory's).
std::unique_ptr<CZentroviMouseDevice> mousePage() {
    Elements elements;
    zv::ui::CDialogBuilder builder;
    std::unique_ptr<QWidget> root(
        builder.Create(QStringLiteral("XML\\DeviceXml\\mousedevice.xml"), &elements));
    std::unique_ptr<CZentroviMouseDevice> d(qobject_cast<CZentroviMouseDevice*>(root.get()));
    if (!d) {
        ADD_FAILURE() << builder.LastError().toStdString();
        return d;
    }
    root.release();
    d->SetKindName(QStringLiteral("mouse"));
    d->SetKindIndex(0);
    d->SetDataIndex(1);
    d->SetKeyCount(11);
    d->SetLedCount(15);
    d->SetLogoLedIndex(14);
    d->SetPageXmlName(QStringLiteral("mousedevice.xml"));
    d->SetProfileFileName(QStringLiteral("p"));
    std::filesystem::copy_file(d->DefaultDataDocument(), d->ProfileDocument(),
                               std::filesystem::copy_options::overwrite_existing);
    d->BuildPage();
    return d;
}

TEST_F(MouseOnSim, PageDpiControlsStoreAndWriteOnlySoundValues) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Wired);
    const std::unique_ptr<CZentroviMouseDevice> page = mousePage();
    ASSERT_NE(page, nullptr);
    CZentroviMouseDevice* d = page.get();
    // Every control the mouse's logic and routes look up.
    QStringList names = {QStringLiteral("mouse_device_seting_layout"),
                         QStringLiteral("mouse_option_layout"),
                         QStringLiteral("device_tishi_info"),
                         QStringLiteral("pointer_speed_slider"),
                         QStringLiteral("pointer_precision_check"),
                         QStringLiteral("scroll_speed_slider"),
                         QStringLiteral("scrolls_page_check"),
                         QStringLiteral("double_click_slider"),
                         QStringLiteral("windowdeviceset_0"),
                         QStringLiteral("morva_DPI_slider_0"),
                         QStringLiteral("morva_DPI_edit_0"),
                         QStringLiteral("mouse_device_seting_option_0"),
                         QStringLiteral("mouse_device_seting_option_1"),
                         QStringLiteral("KeySetControlItem"),
                         QStringLiteral("LightControlItem"),
                         QStringLiteral("DeviceProfileItem")};
    for (int i = 0; i < 5; ++i)
        for (const char* prefix : {"DPI_layout_", "DPI_slider_", "DPI_edit_", "DPI_color_option_",
                                   "DPI_select_check_", "DPI_enable_check_", "polling_rate_option_"})
            names << QString::fromLatin1(prefix) + QString::number(i);
    for (const QString& name : names)
        EXPECT_NE(zv::ui::FindSubControlByName(d, name), nullptr) << name.toStdString();
    EXPECT_NE(d->LogoControl(), nullptr);
    for (int i = 0; i < 15; ++i) EXPECT_NE(d->LedControl(i), nullptr) << i;
    ASSERT_TRUE(open(*d, Link::Wired));
    d->LoadFromDevice();

    auto find = [&](const QString& name) { return zv::ui::FindSubControlByName(d, name); };
    QWidget* edit = find(QStringLiteral("DPI_edit_1"));
    QWidget* slider = find(QStringLiteral("DPI_slider_1"));
    ASSERT_TRUE(edit && slider);
    EXPECT_EQ(zv::ui::GetText(edit), QStringLiteral("800"));
    EXPECT_EQ(zv::ui::GetMaxValue(slider), 115);

    struct Typed {
        const char* text;
        bool stored;
        int slider;
        const char* shown;
    };
    for (const Typed& t : {Typed{"2650", true, 49, "2650"}, Typed{"abc", false, 49, "2650"},
                           Typed{"", false, 49, "2650"}, Typed{"99999999999999", true, 115, "15850"},
                           Typed{"3000", true, 50, "2850"}, Typed{"10", true, 0, "50"}}) {
        SCOPED_TRACE(t.text);
        zv::ui::SetPlainText(edit, QString::fromLatin1(t.text));
        EXPECT_EQ(d->TakeDpiEdit(1), t.stored);
        EXPECT_EQ(zv::ui::GetValue(slider), t.slider);
        EXPECT_EQ(zv::ui::GetText(edit), QString::fromLatin1(t.shown));
        EXPECT_EQ(d->DpiStages()[1].dpiX, t.slider);
    }

    // The slider by itself: stored in the profile document and, once committed, in the mouse.
    zv::ui::SetValue(slider, 49, false);
    EXPECT_TRUE(d->TakeDpiSlider(1));
    d->CommitSettings(QSize(1920, 1080));
    ASSERT_TRUE(zvtest::writesDone(*d));
    EXPECT_EQ(memory(dev, 14 + 9 + 2, 2), (std::vector<std::uint8_t>{49, 0}));
    const Json::Value doc = zv::json::ReadJson(d->ProfileDocument());
    EXPECT_EQ(doc["Device"][0]["DPIStages"]["StageDPIs"][1]["StageDPIX"].asInt(), 49);

    // Disabling: the current stage and the last enabled one stay on.
    EXPECT_EQ(d->CurrentDpiStage(), 1);
    EXPECT_FALSE(d->EnableDpiStage(1, false));
    for (int i : {0, 2, 3}) EXPECT_TRUE(d->EnableDpiStage(i, false)) << i;
    EXPECT_FALSE(zv::ui::IsEnabled(find(QStringLiteral("DPI_layout_3"))));
    EXPECT_FALSE(d->EnableDpiStage(4, false) && d->EnableDpiStage(1, false));
    EXPECT_FALSE(zv::ui::IsEnabled(find(QStringLiteral("DPI_enable_check_1"))));
    EXPECT_FALSE(d->SelectDpiStage(3)); // a stage that is off cannot be the current one
    EXPECT_TRUE(d->EnableDpiStage(3, true));
    EXPECT_TRUE(d->SelectDpiStage(3));
    EXPECT_TRUE(zv::ui::IsSelected(find(QStringLiteral("DPI_select_check_3"))));
    EXPECT_FALSE(zv::ui::IsSelected(find(QStringLiteral("DPI_select_check_1"))));

    // Report rate: option n is byte 11; an index of 7 in the profile selects option 0 and stays 7.
    EXPECT_TRUE(d->SelectReportRate(2));
    d->CommitSettings(QSize(1920, 1080));
    ASSERT_TRUE(zvtest::writesDone(*d));
    EXPECT_EQ(memory(dev, 11, 1), (std::vector<std::uint8_t>{2}));
    d->ProfileData().SetMouseSystemSettings(0, 0, MouseSystemSettings::pack(3, 7));
    d->SaveProfile();
    d->LoadProfile();
    d->RefreshPage();
    EXPECT_TRUE(zv::ui::IsSelected(find(QStringLiteral("polling_rate_option_0"))));
    EXPECT_EQ(d->BuildSettingsRecord(0, 1, 0, 0)[11], 7);
    EXPECT_FALSE(d->SelectReportRate(5));

    // The logo is found by its tool tip's key also when the tip shows another language.
    zv::ui::SetToolTip(d->LogoControl(), QStringLiteral("logo"));
    d->LogoControl()->setToolTip(QStringLiteral("标志"));
    d->BuildPage();
    EXPECT_NE(d->LogoControl(), nullptr);
    d->Shutdown();
}

TEST_F(MouseOnSim, TheOnboardProfileLabelIsAResolvedTextInEveryLanguage) {
    auto& res = zv::ui::CResourceManager::Instance();
    ASSERT_TRUE(res.LoadLanguage(QStringLiteral("lan_en.xml")));
    const std::unique_ptr<CZentroviMouseDevice> page = mousePage(); // nothing read from the mouse yet
    ASSERT_NE(page, nullptr);
    CZentroviMouseDevice* d = page.get();
    QWidget* label = zv::ui::FindSubControlByName(d, QStringLiteral("mouse_onboard_profile"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(zv::ui::GetText(label), QStringLiteral("Mouse profile 1"));
    d->HandleEvent(0x1123); // the mouse moved to its profile 3
    EXPECT_EQ(zv::ui::GetText(label), QStringLiteral("Mouse profile 4"));
    ASSERT_TRUE(res.LoadLanguage(QStringLiteral("lan_cn.xml")));
    res.ReloadText();
    EXPECT_EQ(zv::ui::GetText(label), QStringLiteral("板载配置 4"));
    ASSERT_TRUE(res.LoadLanguage(QStringLiteral("lan_en.xml")));
    res.ReloadText();
    d->Shutdown();
}

TEST_F(MouseOnSim, AProfileWithFewerStagesReplacesTheStageList) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Wired);
    auto d = makeDevice();
    ASSERT_TRUE(open(*d, Link::Wired));
    d->LoadFromDevice();
    ASSERT_EQ(d->DpiStages().size(), 5u);
    writeText(d->UserFolder() / "q.Json", R"({"Device":[{"DPIStages":{"StageActive":0,"StageDPIs":[
        {"StageActive":1,"StageXY":0,"StageDPIX":20,"StageDPIY":20,"StageColorR":1,"StageColorG":2,"StageColorB":3},
        {"StageActive":1,"StageXY":0,"StageDPIX":40,"StageDPIY":40,"StageColorR":4,"StageColorG":5,"StageColorB":6}]}}]})");
    d->SetProfileFileName(QStringLiteral("q"));
    d->LoadProfile();
    ASSERT_EQ(d->DpiStages().size(), 2u);
    EXPECT_EQ(d->WriteProfileSettings(0, 0, 1, 1920, 1080), 1);
    ASSERT_TRUE(zvtest::writesDone(*d));
    // stages 2-4 of the earlier profile are not written into this one
    EXPECT_EQ(memory(dev, 14 + 18, 27), std::vector<std::uint8_t>(27, 0));
    EXPECT_EQ(memory(dev, 14, 3), (std::vector<std::uint8_t>{1, 0, 20}));
    d->Shutdown();
}

// A settings record the mouse does not take, by cable and through the receiver: the call returns
// while the write is still out, the window says the mouse did not take it, the page and the profile
// show again what the mouse holds, and the mouse is not left configuring.
TEST_F(MouseOnSim, ASettingsRecordTheMouseDoesNotTakeIsToldAndUndone) {
    using zv::sim::Fault;
    struct Case {
        const char* name;
        Link link;
        Fault fault;
        bool executed; // the mouse took the bytes though its answer was lost
    };
    for (const Case& c : {Case{"cable, no answer", Link::Wired, Fault::NoAnswer, false},
                          Case{"cable, refused", Link::Wired, Fault::StatusFE, false},
                          Case{"cable, garbage", Link::Wired, Fault::Garbage, true},
                          Case{"cable, late", Link::Wired, Fault::Late, true},
                          Case{"receiver, unknown", Link::Receiver, Fault::StatusFF, false},
                          Case{"receiver, no answer", Link::Receiver, Fault::NoAnswer, false}}) {
        SCOPED_TRACE(c.name);
        const int dev = bench.sim.plug(Kind::Mouse, c.link);
        const std::unique_ptr<CZentroviMouseDevice> d = mousePage();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(open(*d, c.link));
        d->LoadFromDevice();
        ASSERT_TRUE(zvtest::writesDone(*d));
        QWidget* slider = zv::ui::FindSubControlByName(d.get(), QStringLiteral("DPI_slider_1"));
        ASSERT_NE(slider, nullptr);
        ASSERT_EQ(zv::ui::GetValue(slider), 15);

        bench.sim.addFault(dev, {c.fault, -1, std::chrono::milliseconds(6000), cmd::WriteMemory});
        zv::ui::SetValue(slider, 49, false);
        ASSERT_TRUE(d->TakeDpiSlider(1));
        d->CommitSettings(QSize(1920, 1080));
        EXPECT_TRUE(d->WritesPending()); // the window went on meanwhile
        ASSERT_TRUE(zvtest::waitFor([&] { return !d->WritesPending(); }, 20000));

        auto* notice = d->findChild<QLabel*>(QStringLiteral("notice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->text().contains(QLatin1String("mouse"), Qt::CaseInsensitive))
            << notice->text().toStdString();
        EXPECT_EQ(zv::ui::GetValue(slider), 15);
        EXPECT_EQ(d->DpiStages()[1].dpiX, 15);
        const Json::Value doc = zv::json::ReadJson(d->ProfileDocument());
        EXPECT_EQ(doc["Device"][0]["DPIStages"]["StageDPIs"][1]["StageDPIX"].asInt(), 15);
        if (!c.executed) {
            EXPECT_EQ(memory(dev, 14 + 9 + 2, 2), (std::vector<std::uint8_t>{15, 0}));
        }
        EXPECT_FALSE(bench.sim.inConfig(dev));
        bench.sim.clearFaults(dev);
        d->Shutdown();
        bench.sim.unplug(dev);
    }
}

// The link drops between BeginConfig and EndConfig: the mouse is ended out of its configuration
// as soon as the link watch finds it again.
TEST_F(MouseOnSim, AConfigurationALostLinkLeftOpenIsEndedWhenTheLinkReturns) {
    const int dev = bench.sim.plug(Kind::Mouse, Link::Receiver);
    auto d = makeDevice();
    ASSERT_TRUE(open(*d, Link::Receiver));
    d->LoadFromDevice();
    bench.sim.addFault(dev, {zv::sim::Fault::Late, 1, std::chrono::milliseconds(3000), cmd::WriteMemory});
    d->WriteProfileSettings(0, 0, 1, 1920, 1080);
    ASSERT_TRUE(bench.sim.waitUntil([&] { return bench.sim.inConfig(dev); }, std::chrono::seconds(10)));
    bench.sim.setLinkUp(dev, false);
    ASSERT_TRUE(zvtest::waitFor([&] { return !d->WritesPending(); }, 20000));
    ASSERT_TRUE(bench.sim.inConfig(dev)); // nothing got through while the mouse was away
    bench.sim.setLinkUp(dev, true);
    EXPECT_TRUE(d->IsLinkUp()); // what the link watch asks every few seconds
    EXPECT_FALSE(bench.sim.inConfig(dev));
    d->Shutdown();
}

} // namespace
