// The main window's lighting on the simulator, in this process: panels filled from the factory
// lists, the same-mode action across kinds, synchronised frames and game events.
#include "app/LightHandlers.h"
#include "app/ControlRegistry.h"
#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/MainWnd.h"
#include "app/QtTestApp.h"
#include "controls/LightControl.h"
#include "devices/ZentroviUSBDevice.h"
#include "hid/HidBackend.h"
#include "sim/Simulator.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

using zv::app::CMainWnd;
using zv::app::DeviceManager;
using zv::app::LightHandlers;
using zv::devices::CZentroviUSBDevice;
using zv::sim::Kind;
using zv::sim::Link;

// Rebuilds a LightEffect from the first kSize bytes of the device's light settings, so tests can
// compare whole effects or single fields.
LightEffect effectOf(const CZentroviUSBDevice* d) {
    std::array<std::uint8_t, LightEffect::kSize> b{};
    for (int i = 0; i < LightEffect::kSize; ++i)
        b[static_cast<std::size_t>(i)] = d->LightSettingsBytes()[static_cast<std::size_t>(i)];
    return LightEffect::fromBytes(b);
}

// Packs the effect's bytes little-endian into the four 32-bit words SetLightSettings takes: byte 4
// * i + k goes to bits 8 * k of word i, so bytes 1, 2, 3, 4 give 0x04030201. The kSize bound
// leaves the unused high bytes of a partial word zero.
void setEffect(CZentroviUSBDevice* d, const LightEffect& fx) {
    const auto b = fx.toBytes();
    auto w = [&b](int i) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4 && i * 4 + k < LightEffect::kSize; ++k)
            v |= std::uint32_t{b[static_cast<std::size_t>(i * 4 + k)]} << (8 * k);
        return v;
    };
    d->SetLightSettings(w(0), w(1), w(2), w(3));
}

class Lighting : public ::testing::Test {
protected:
    // Runs once per suite, before the Qt application is made: it disables the session bus, moves
    // the data and config homes to a per-process temporary directory, and registers the control
    // classes the skins name.
    static void SetUpTestSuite() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        const auto home = std::filesystem::temp_directory_path() / ("zv-light-" + std::to_string(::getpid()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    // Each test gets a fresh temporary directory with its own simulator socket. The HID layer is
    // pointed at that socket before the element creators, device manager and light handlers are
    // attached to the window.
    void SetUp() override {
        char tmpl[] = "/tmp/zv-light-XXXXXX";
        dir = ::mkdtemp(tmpl);
        sim = std::make_unique<zv::sim::Simulator>(dir / "sim.sock");
        zv::hid::UseDevsim((dir / "sim.sock").string());
        zv::app::addElementCreators(wnd);
        devices = new DeviceManager(wnd);
        lights = new LightHandlers(wnd);
    }
    // Creates and shows the window, then waits until the first discovery pass has finished and the
    // expected number of tabs is visible. For every visible tab it also waits until the light
    // panel has modes and the device's command channel and light-effect engine are up.
    void start(int tabs) {
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor(
            [&] { return devices->FirstPassNotices() == 1 && devices->VisibleTabs() == tabs; }));
        for (int k = 0; k < 4; ++k) {
            if (!devices->TabItem(k) || !devices->TabItem(k)->IsItemVisible()) continue;
            ASSERT_TRUE(zvtest::waitFor([&] {
                auto* p = LightHandlers::PanelOf(devices->Device(k));
                // The device has been read once its light-effect thread runs (the end of
                // LoadFromDevice): a read after the test's changes would undo them.
                CZentroviUSBDevice* d = devices->Device(k);
                return p && p->ModeCount() > 0 && d->CommandChannelOpen() && d->Engine() &&
                       d->Engine()->IsRunning();
            })) << k;
        }
    }
    void TearDown() override {
        // The window is closed first, then the simulator is dropped and the default HID backend
        // reset, and last the temporary directory is removed.
        if (!wnd.IsClosed()) wnd.Close(zv::ui::IDOK);
        sim.reset();
        zv::hid::SetDefaultBackend(nullptr);
        std::filesystem::remove_all(dir);
    }
    CZentroviUSBDevice* dev(int k) const { return devices->Device(k); }

    std::filesystem::path dir;
    std::unique_ptr<zv::sim::Simulator> sim;
    CMainWnd wnd;
    DeviceManager* devices = nullptr;
    LightHandlers* lights = nullptr;
};

// In each row, the mode shown, then the event's variant and mode and the remembered old mode, then
// the mode the event shows and the one its end restores. For example, {22, 0, 3, 0, 3, 1} shows
// mode 3 and restores 1, because variant 0 stores the current mode with 0 and anything above 20
// turned into 1. Variants 1 and 2 keep the old mode already stored.
TEST(GameEventEffect, RemembersTheModeOnlyForVariantZero) {
    struct Case {
        int current, variant, mode, old, shown, restored;
    } cases[] = {
        {5, 0, 3, 0, 3, 5},                       // remembered
        {0, 0, 3, 0, 3, 1},                       // mode 0 is remembered as 1
        {22, 0, 3, 0, 3, 1},                      // so is any mode above 20
        {20, 0, 3, 0, 3, 20}, {3, 1, 1, 5, 1, 5}, // a later event keeps the remembered mode
        {3, 2, 4, 5, 4, 5},
    };
    for (const Case& c : cases) {
        LightEffect fx;
        fx.selectItem = static_cast<std::uint8_t>(c.current);
        fx.oldLedmode = static_cast<std::uint8_t>(c.old);
        const LightEffect on = zv::app::GameEventEffect(fx, c.variant, c.mode);
        EXPECT_EQ(on.selectItem, c.shown);
        EXPECT_EQ(zv::app::GameEventEndEffect(on).selectItem, c.restored) << c.current << "/" << c.variant;
    }
}

TEST_F(Lighting, SameModeFromKeyboardBreathingPutsEveryDeviceInBreathingInStep) {
    sim->plug(Kind::Mouse, Link::Wired);
    sim->plug(Kind::Keyboard, Link::Wired);
    sim->plug(Kind::MousePad, Link::Wired);
    sim->plug(Kind::Headset, Link::Wired);
    // One device of each kind gives four tabs; dev(1) is the keyboard and dev(0) the mouse.
    start(4);
    auto* kbPanel = LightHandlers::PanelOf(dev(1));
    EXPECT_TRUE(kbPanel->SeveralDevices());

    LightEffect kb = effectOf(dev(1));
    kb.selectItem = 7; // no common type: nothing happens
    setEffect(dev(1), kb);
    const LightEffect mouseBefore = effectOf(dev(0));
    EXPECT_FALSE(lights->SameMode(dev(1)));
    EXPECT_EQ(effectOf(dev(0)), mouseBefore);

    kb.selectItem = 5, kb.light = 3, kb.speed = 4, kb.red = 10, kb.green = 220, kb.blue = 30,
    kb.multiColor = 0;
    setEffect(dev(1), kb);
    ASSERT_TRUE(lights->SameMode(dev(1)));
    // The keyboard keeps its mode 5, while the other three devices are expected in their own mode
    // 2. Brightness, speed and colour are copied to every device, and every panel shows the mode
    // its device got.
    const int expected[] = {2, 5, 2, 2};
    for (int k = 0; k < 4; ++k) {
        const LightEffect fx = effectOf(dev(k));
        EXPECT_EQ(fx.selectItem, expected[k]) << k;
        EXPECT_EQ(fx.light, 3) << k;
        EXPECT_EQ(fx.speed, 4) << k;
        EXPECT_EQ(fx.red, 10) << k;
        EXPECT_EQ(fx.green, 220) << k;
        EXPECT_EQ(fx.blue, 30) << k;
        // A sync flag of 1 marks the device as taking its frames from the synchronised thread.
        EXPECT_EQ(dev(k)->Channel().syncFlag.load(), 1) << k;
        EXPECT_EQ(LightHandlers::PanelOf(dev(k))->GetSelectedMode(), expected[k]) << k;
    }
    EXPECT_EQ(lights->SyncedEffect().commonType, 0);
    // The synchronised thread writes one colour into every LED of every device.
    ASSERT_TRUE(zvtest::waitFor([&] {
        const std::uint32_t c = dev(0)->GetLedColour(0);
        // Red 10, green 220 and blue 30 are 0x0A, 0xDC and 0x1E, so the low 24 bits of the LED
        // word must read 0x0ADC1E; the top byte is not compared here.
        if ((c & 0xFFFFFFu) != 0x0ADC1Eu) return false;
        // The first and last LED of each device must equal the mouse's first LED word exactly, top
        // byte included.
        for (int k = 0; k < 4; ++k)
            if (dev(k)->GetLedColour(0) != c || dev(k)->GetLedColour(dev(k)->LedCount() - 1) != c)
                return false;
        return true;
    }));

    // A change of the mouse's own light settings takes it out; the others stay synchronised.
    auto* slider =
        zv::ui::FindSubControlByName(LightHandlers::PanelOf(dev(0)), QStringLiteral("deng_light_slider"));
    // With true the value change is passed on to the panel's handlers, as a user's move would be,
    // which is what takes the mouse out of the group.
    zv::ui::SetValue(slider, 1, true);
    EXPECT_EQ(dev(0)->Channel().syncFlag.load(), 0);
    EXPECT_EQ(effectOf(dev(0)).light, 1);
    // The mouse pad stands in for the devices that stay in the group.
    EXPECT_EQ(dev(2)->Channel().syncFlag.load(), 1);
}

TEST_F(Lighting, GameEventSwitchesTheSelectedDeviceAndComesBack) {
    sim->plug(Kind::Mouse, Link::Wired);
    start(1);
    // Showing the mouse's tab makes it the selected device, the one game events act on.
    devices->ShowTab(0, true);
    LightEffect fx = effectOf(dev(0));
    fx.selectItem = 5;
    setEffect(dev(0), fx);
    // A short duration lets the waits below see the event end within the test.
    lights->SetGameEventDuration(400);

    // refused: a mode the device does not have, an unknown event, any event while asleep
    const int modes = LightHandlers::PanelOf(dev(0))->ModeCount();
    // GameEvent returns an empty string when it accepts an event and a message when it refuses
    // one. A mode equal to the panel's mode count is out of range.
    EXPECT_FALSE(lights->GameEvent(2, 0, modes).isEmpty());
    EXPECT_FALSE(lights->GameEvent(4, 0, 1).isEmpty());
    // The sleep slot is invoked by name: true enters sleep and false wakes.
    ASSERT_TRUE(QMetaObject::invokeMethod(&wnd, "onPrepareForSleep", Q_ARG(bool, true)));
    EXPECT_FALSE(lights->GameEvent(2, 0, 3).isEmpty());
    ASSERT_TRUE(QMetaObject::invokeMethod(&wnd, "onPrepareForSleep", Q_ARG(bool, false)));
    // Refused events start no timer and leave mode 5 in place.
    EXPECT_FALSE(lights->GameEventRunning());
    EXPECT_EQ(effectOf(dev(0)).selectItem, 5);

    // Event 2 with variant 0 remembers mode 5 and shows mode 3 on both the device and its panel.
    EXPECT_TRUE(lights->GameEvent(2, 0, 3).isEmpty());
    EXPECT_EQ(effectOf(dev(0)).selectItem, 3);
    EXPECT_EQ(LightHandlers::PanelOf(dev(0))->GetSelectedMode(), 3);
    EXPECT_TRUE(lights->GameEvent(3, 1, 1).isEmpty()); // a second event keeps mode 5 to return to
    EXPECT_EQ(effectOf(dev(0)).selectItem, 1);
    // When the duration runs out, the remembered mode 5 is written back and the panel follows it.
    ASSERT_TRUE(zvtest::waitFor([&] { return !lights->GameEventRunning(); }));
    EXPECT_EQ(effectOf(dev(0)).selectItem, 5);
    EXPECT_EQ(LightHandlers::PanelOf(dev(0))->GetSelectedMode(), 5);

    // A variant past 2 changes no effect but still starts the time again.
    EXPECT_FALSE(lights->GameEvent(2, 3, 1).isEmpty());
    EXPECT_TRUE(lights->GameEventRunning());
    EXPECT_EQ(effectOf(dev(0)).selectItem, 5);
    ASSERT_TRUE(zvtest::waitFor([&] { return !lights->GameEventRunning(); }));
    EXPECT_EQ(effectOf(dev(0)).selectItem, 5);
}

// The music colour the keyboard is given shows on its light panel, as the colour being edited.
TEST_F(Lighting, TheMusicColourGivenToTheKeyboardShowsOnItsPanel) {
    sim->plug(Kind::Keyboard, Link::Wired);
    start(1);
    auto* panel = LightHandlers::PanelOf(dev(1));
    ASSERT_NE(panel, nullptr);
    struct Case {
        std::uint8_t colourType; // 1: the foreground colour is edited
        std::array<std::uint8_t, 3> fg, bk;
    };
    // The panel holds foreground 7, 8, 9 and background 1, 2, 3; the keyboard is given 10, 20, 30.
    for (const Case& c : {Case{1, {10, 20, 30}, {1, 2, 3}}, Case{0, {7, 8, 9}, {10, 20, 30}}}) {
        SCOPED_TRACE(c.colourType);
        AudioLightEffect a{};
        a.colorTypeFlags = c.colourType;
        a.fgColorR = 7, a.fgColorG = 8, a.fgColorB = 9;
        a.bkColorR = 1, a.bkColorG = 2, a.bkColorB = 3;
        ASSERT_TRUE(panel->SetAudioLightInfo(a));
        dev(1)->SetAudioLightColour(10, 20, 30);
        // Text boxes 0 and 2 show the red and blue of the colour just given, whichever colour is
        // being edited.
        EXPECT_EQ(panel->GetAudioColourText(0), QStringLiteral("10"));
        EXPECT_EQ(panel->GetAudioColourText(2), QStringLiteral("30"));
        const AudioLightEffect kept = panel->KeptAudioLightInfo();
        EXPECT_EQ((std::array<std::uint8_t, 3>{kept.fgColorR, kept.fgColorG, kept.fgColorB}), c.fg);
        EXPECT_EQ((std::array<std::uint8_t, 3>{kept.bkColorR, kept.bkColorG, kept.bkColorB}), c.bk);
    }
}

TEST_F(Lighting, GameEventWithoutASelectedDeviceChangesNothing) {
    start(0);
    // With nothing plugged and no tab shown, slot 0 still holds a device object whose effect can
    // be read.
    ASSERT_NE(dev(0), nullptr);
    lights->SetGameEventDuration(100);
    const LightEffect before = effectOf(dev(0));
    // The event is accepted and its timer runs, but with no selected device no effect is written.
    EXPECT_TRUE(lights->GameEvent(0, 0, 3).isEmpty());
    EXPECT_TRUE(lights->GameEventRunning());
    ASSERT_TRUE(zvtest::waitFor([&] { return !lights->GameEventRunning(); }));
    EXPECT_EQ(effectOf(dev(0)), before);
    // Mode 300 is refused even here, so the range check does not need a selected device.
    EXPECT_FALSE(lights->GameEvent(0, 0, 300).isEmpty());
}

} // namespace
