// The main window's device side on the simulator, in this process: pages and their tables, tab
// bookkeeping (selection, the no-device notice, synchronised lighting), notification interfaces
// and a clean end with devices connected.
#include "app/DeviceManager.h"
#include "app/ControlRegistry.h"
#include "app/ElementCreators.h"
#include "app/MainWnd.h"
#include "app/QtTestApp.h"
#include "controls/DeviceOption.h"
#include "devices/ZentroviUSBDevice.h"
#include "hid/HidBackend.h"
#include "sim/Simulator.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QStackedWidget>

#include <filesystem>
#include <unistd.h>

namespace {

using zv::app::CMainWnd;
using zv::app::DeviceManager;
using zv::sim::Kind;
using zv::sim::Link;

class Devices : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        const auto home =
            std::filesystem::temp_directory_path() / ("zv-devmgr-" + std::to_string(::getpid()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    void SetUp() override {
        char tmpl[] = "/tmp/zv-devmgr-XXXXXX";
        dir = ::mkdtemp(tmpl);
        sim = std::make_unique<zv::sim::Simulator>(dir / "sim.sock");
        zv::hid::UseDevsim((dir / "sim.sock").string());
        zv::app::addElementCreators(wnd);
        devices = new DeviceManager(wnd);
    }
    void start() {
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return devices->FirstPassNotices() == 1; }));
    }
    void TearDown() override {
        if (!wnd.IsClosed()) wnd.Close(zv::ui::IDOK);
        sim.reset();
        zv::hid::SetDefaultBackend(nullptr);
        std::filesystem::remove_all(dir);
    }
    bool shown(int kind) const {
        auto* item = devices->TabItem(kind);
        return item && item->IsItemVisible();
    }

    std::filesystem::path dir;
    std::unique_ptr<zv::sim::Simulator> sim;
    CMainWnd wnd;
    DeviceManager* devices = nullptr;
};

TEST_F(Devices, StartUpPagesCarryTheirKindAndPageRows) {
    start();
    struct Row {
        int kind;
        const char* name;
        int leds, keys;
        bool power;
    } rows[] = {{0, "mouse", 15, 11, true}, {1, "keyboard", 170, 170, false}};
    for (const Row& r : rows) {
        auto* d = devices->Device(r.kind);
        ASSERT_NE(d, nullptr) << r.name;
        EXPECT_EQ(d->KindName(), QString::fromLatin1(r.name));
        EXPECT_EQ(d->LedCount(), r.leds);
        EXPECT_EQ(d->KeyCount(), r.keys);
        EXPECT_EQ(d->HasPowerStatus(), r.power);
        EXPECT_EQ(d->LightFileName(), QStringLiteral("morva_light"));
        EXPECT_EQ(d->KeyButtonCount(), r.keys);
        EXPECT_FALSE(shown(r.kind));
        EXPECT_EQ(devices->TabItem(r.kind)->PowerLayoutName(), QStringLiteral("device_power_switch"));
    }
    EXPECT_EQ(devices->Device(0)->GetDataIndex(), 1);
    EXPECT_EQ(devices->Device(1)->GetDataIndex(), 0);
    EXPECT_EQ(devices->Device(2), nullptr); // mouse pad and headset: on first arrival
    EXPECT_EQ(devices->Device(3), nullptr);
    EXPECT_TRUE(zv::ui::IsVisible(wnd.FindControl(QStringLiteral("No_device_Link"))));
}

TEST_F(Devices, HidingTheSelectedTabSelectsTheNextAndOneTabEndsSynchronisedLighting) {
    const int mouse = sim->plug(Kind::Mouse, Link::Wired);
    sim->plug(Kind::Keyboard, Link::Wired);
    start();
    ASSERT_TRUE(zvtest::waitFor([&] { return shown(0) && shown(1); }));
    EXPECT_FALSE(zv::ui::IsVisible(wnd.FindControl(QStringLiteral("No_device_Link"))));
    devices->ShowTab(0, true);
    ASSERT_TRUE(devices->TabItem(0)->IsSelected());
    auto* pages = wnd.FindControl<QStackedWidget>(QStringLiteral("device_switch"));
    EXPECT_EQ(pages->currentWidget(), devices->Device(0));
    devices->Device(0)->Channel().syncFlag = 1;
    devices->Device(1)->Channel().syncFlag = 1;

    sim->unplug(mouse);
    ASSERT_TRUE(zvtest::waitFor([&] { return !shown(0); }));
    EXPECT_TRUE(devices->TabItem(1)->IsSelected());
    EXPECT_EQ(pages->currentWidget(), devices->Device(1));
    EXPECT_EQ(devices->Device(1)->Channel().syncFlag.load(), 0);
    EXPECT_EQ(wnd.SelectedDeviceTab(), devices->TabItem(1));
}

TEST_F(Devices, NotificationInterfacesOpenWithTheirDeviceAndCloseWithIt) {
    const int mouse = sim->plug(Kind::Mouse, Link::Wired);
    start();
    ASSERT_TRUE(zvtest::waitFor([&] { return shown(0); }));
    auto* d = devices->Device(0);
    // whichever of the two interfaces was found first, the reader runs once both are there
    ASSERT_TRUE(zvtest::waitFor([&] { return d->ReaderRunning(false); }));
    // a sync request from the device re-reads it
    const auto infoReads = sim->requests(mouse, 0x03);
    sim->requestSync(mouse);
    EXPECT_TRUE(zvtest::waitFor([&] { return sim->requests(mouse, 0x03) > infoReads; }));
    sim->unplug(mouse);
    ASSERT_TRUE(zvtest::waitFor([&] { return !shown(0) && !d->ReaderRunning(false); }));
    EXPECT_FALSE(d->CommandChannelOpen());
}

TEST_F(Devices, ClosingTheWindowWithDevicesConnectedStopsEverything) {
    sim->plug(Kind::Mouse, Link::Receiver);
    sim->plug(Kind::Keyboard, Link::Wired);
    sim->plug(Kind::MousePad, Link::Wired);
    sim->plug(Kind::Headset, Link::Wired);
    start();
    ASSERT_TRUE(zvtest::waitFor([&] { return devices->VisibleTabs() == 4; }));
    auto* pad = devices->Device(2);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(zvtest::waitFor([&] { return pad->Engine() && pad->Engine()->IsRunning(); }));
    wnd.Close(zv::ui::IDOK);
    EXPECT_FALSE(pad->Engine()->IsRunning());
    EXPECT_FALSE(pad->ReaderRunning(false));
    EXPECT_FALSE(wnd.Threads().running(zv::app::ThreadSlots::kDiscoverySlot));
}

} // namespace
