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

// The window is created only in start(), so a test can plug simulated devices first and have them
// found in the manager's first pass. Each test gets its own simulator socket, and the HID layer is
// routed to it before the manager is built.
class Devices : public ::testing::Test {
protected:
    // The data and config folders are named by the process id and set once for the suite, so every
    // test of the suite shares the same documents.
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
    // Blocks until FirstPassNotices reaches one, so the tabs are looked at only after the
    // manager's first pass.
    void start() {
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor([&] { return devices->FirstPassNotices() == 1; }));
    }
    // IsClosed guards the window closing, because one test closes the window itself. The simulator
    // is then destroyed, the default HID backend is cleared and the temporary folder is removed.
    void TearDown() override {
        if (!wnd.IsClosed()) wnd.Close(zv::ui::IDOK);
        sim.reset();
        zv::hid::SetDefaultBackend(nullptr);
        std::filesystem::remove_all(dir);
    }
    // A kind without a tab item counts as hidden.
    bool shown(int kind) const {
        auto* item = devices->TabItem(kind);
        return item && item->IsItemVisible();
    }

    std::filesystem::path dir;
    std::unique_ptr<zv::sim::Simulator> sim;
    CMainWnd wnd;
    DeviceManager* devices = nullptr;
};

// With nothing plugged in, the mouse and keyboard pages already exist with their table values and
// hidden tabs, the no-device link is visible, and the mouse has data index 1 while the keyboard
// has 0.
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

// Both devices are plugged in and the mouse tab is selected, with synchronised lighting flagged on
// both pages. Unplugging the mouse must move the selection and the stacked page to the keyboard
// and clear its flag, since one tab is left.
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
    // syncFlag is atomic (it is read back with load()), and it is set directly rather than through
    // the interface.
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
    // `d` stays usable after the unplug because the mouse page exists from start-up. Both the tab
    // and the reader must be down before the channel is checked.
    ASSERT_TRUE(zvtest::waitFor([&] { return !shown(0) && !d->ReaderRunning(false); }));
    EXPECT_FALSE(d->CommandChannelOpen());
}

// The simulator's interfaces, except that the mouse's receiver cannot be opened while `refuse` is set.
class RefusingReceiver : public zv::hid::HidBackend {
public:
    // Every call goes to the wrapped backend. Enumeration and presence pass through unchanged, so
    // the refused interface is still listed as present.
    explicit RefusingReceiver(std::shared_ptr<zv::hid::HidBackend> inner) : inner_(std::move(inner)) {}
    bool enumerate(std::vector<zv::hid::InterfaceInfo>& out) override { return inner_->enumerate(out); }
    std::unique_ptr<zv::hid::HidConnection> open(const std::string& node, bool read, bool write,
                                                 zv::hid::InterfaceInfo& info) override {
        auto c = inner_->open(node, read, write, info);
        // The wrapped open runs first and fills `info`. Only then is the product id compared and,
        // while `refuse` is set, the opened connection dropped and null returned.
        return refuse.load() && info.productId == 0x7C20 ? nullptr : std::move(c);
    }
    std::vector<bool> present(const std::vector<PresenceQuery>& nodes) override {
        return inner_->present(nodes);
    }
    // Atomic and read with load() on every open, so the test can flip it while the manager is
    // running.
    std::atomic<bool> refuse{false};

private:
    std::shared_ptr<zv::hid::HidBackend> inner_;
};

// A switch to the receiver that fails leaves the channel's mode as it was; the cable plugged in
// again is still taken, and switching back and forth again works as the first time.
TEST_F(Devices, TheCableIsTakenAgainAfterASwitchToTheReceiverFailed) {
    // The wrapper sits on the same socket as the simulator and becomes the default backend before
    // anything is plugged or the window starts.
    auto backend =
        std::make_shared<RefusingReceiver>(zv::hid::MakeDevsimBackend((dir / "sim.sock").string()));
    zv::hid::SetDefaultBackend(backend);
    const int mouse = sim->plug(Kind::Mouse, Link::Wired);
    sim->attach(mouse, Link::Receiver);
    start();
    // `line` is the first device line mentioning the mouse, or an empty string if there is none.
    // `on` waits until that line contains the given text.
    auto line = [&] { return devices->DeviceLines().filter(QStringLiteral("mouse")).value(0); };
    auto on = [&](const char* connection) {
        return zvtest::waitFor([&] { return line().contains(QString::fromLatin1(connection)); });
    };
    ASSERT_TRUE(on("tab=shown connection=wired"));
    // With the receiver refused, detaching the cable leaves no usable link, so the tab hides and
    // the connection becomes none.
    backend->refuse = true;
    sim->detach(mouse, Link::Wired);
    ASSERT_TRUE(on("tab=hidden connection=none")) << line().toStdString();
    backend->refuse = false;
    // Two rounds, so the second attach and detach show that the failed switch left nothing behind
    // that changes the outcome.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sim->attach(mouse, Link::Wired);
        EXPECT_TRUE(on("tab=shown connection=wired")) << line().toStdString();
        sim->detach(mouse, Link::Wired);
        EXPECT_TRUE(on("connection=receiver")) << line().toStdString();
    }
}

// All four kinds are plugged in, so the mouse pad page is created on its arrival.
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
    // Nothing is awaited after Close: the engine, the reader and the discovery slot must already
    // be stopped when it returns.
    wnd.Close(zv::ui::IDOK);
    EXPECT_FALSE(pad->Engine()->IsRunning());
    EXPECT_FALSE(pad->ReaderRunning(false));
    EXPECT_FALSE(wnd.Threads().running(zv::app::ThreadSlots::kDiscoverySlot));
}

} // namespace
