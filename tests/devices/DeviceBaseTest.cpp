// The device base on a page put together in code and on the simulator: the button tables, the
// base light effects with their exact values, the light frame, the function pages, the light
// control and the notification readers.
#include "devices/DeviceTestSupport.h"
#include "hid/FakeDevsim.h"

#include "controls/DeviceOption.h"
#include "devices/DeviceKinds.h"
#include "hid/Catalogue.h"
#include "sim/Firmware.h"

#include <gtest/gtest.h>

#include <QStackedWidget>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace zv::devices;
using zv::lighting::LedColour;
namespace cmd = zv::sim::cmd;

// Stands in for the effect clock so timing is under the test's control: sleepMs advances `now`
// instead of blocking, and the blink tests move time forward by hand.
class FakeClock final : public zv::lighting::Clock {
public:
    // Tests set this directly; the blink test starts at 100000 so the last toggle looks long past
    // and the first call toggles at once.
    std::uint32_t now = 0;
    std::uint32_t nowMs() override { return now; }
    void sleepMs(std::uint32_t ms) override { now += ms; }
};

// mode, light, speed, fx | multicolour, red, green, blue
void setLight(CZentroviUSBDevice& d, int light, int speed, int fx, int multi, int r, int g, int b) {
    // Packs the two light words; the mode byte (bits 0-7 of the first word) is left 0. For
    // example, light 4, speed 2 and fx 1 give 0x01020400, and multi 1 with red 9, green 9 and blue
    // 9 give 0x09090901. The last two words are always 0.
    d.SetLightSettings(
        std::uint32_t(light) << 8 | std::uint32_t(speed) << 16 | std::uint32_t(fx) << 24,
        std::uint32_t(multi) | std::uint32_t(r) << 8 | std::uint32_t(g) << 16 | std::uint32_t(b) << 24, 0, 0);
}

// Reads LED i back from the device's light state, where each effect writes its result.
LedColour led(CZentroviUSBDevice& d, int i) {
    return d.ledLightState().get(i);
}

class Page : public ::testing::Test {
protected:
    // Before any fixture's widgets are made.
    static void SetUpTestSuite() { zvtest::qtApp(); }
    // BuildPage comes last so the buttons and stacks that fillPage adds are already children when
    // the tables are built. The page name is set first because a device without one builds empty
    // tables.
    void make(CZentroviUSBDevice& d, int keys, int leds, int pageKeys, int pageLeds, int extraKey = -1) {
        d.SetPageXmlName(QStringLiteral("XML\\DeviceXml\\mousedevice.xml"));
        d.SetKeyCount(keys);
        d.SetLedCount(leds);
        zvtest::fillPage(&d, pageKeys, pageLeds, extraKey);
        d.BuildPage();
    }
};

TEST_F(Page, ButtonTablesFollowNamesUserDataAndCounts) {
    CZentroviMouseDevice d;
    // The extra "key_15" lies beyond the 11 keys, so it must not reach the key table (checked
    // below).
    make(d, 11, 15, 11, 15, 15); // "key_15" on a device with 11 keys
    EXPECT_EQ(d.KeyButtonCount(), 11);
    EXPECT_EQ(d.LedButtonCount(), 15);
    for (int i = 0; i < 11; ++i) {
        ASSERT_NE(d.KeyButton(i), nullptr) << i;
        EXPECT_EQ(d.KeyButton(i)->objectName(), QStringLiteral("key_%1").arg(i));
        // Each placed button carries its shown colour as a property: white for keys, red for LEDs.
        EXPECT_EQ(d.KeyButton(i)->property("ledcolour").toUInt(), 0xFFFFFFu); // white
    }
    EXPECT_EQ(d.KeyButton(15), nullptr);
    for (int j = 0; j < 15; ++j) {
        ASSERT_NE(d.LedButton(j), nullptr) << j;
        EXPECT_EQ(d.LedButton(j)->objectName(), QStringLiteral("led_%1").arg(j));
        EXPECT_EQ(d.LedButton(j)->property("ledcolour").toUInt(), 0xFF0000u); // the value 255: red
    }
}

// Two ways to get nothing. Without a page name even the counts read back as 0. With a name but no
// select panel, the LED count stays 15 but no button is found.
TEST_F(Page, WithoutPageNameOrSelectPanelTheTablesAreEmpty) {
    CZentroviMouseDevice unnamed;
    unnamed.SetKeyCount(11);
    unnamed.SetLedCount(15);
    unnamed.BuildPage();
    EXPECT_EQ(unnamed.KeyCount(), 0);
    EXPECT_EQ(unnamed.LedCount(), 0);
    EXPECT_EQ(unnamed.KeyButtonCount(), 0);

    CZentroviMouseDevice bare; // a page without a select panel
    bare.SetPageXmlName(QStringLiteral("XML\\DeviceXml\\mousedevice.xml"));
    bare.SetKeyCount(11);
    bare.SetLedCount(15);
    bare.BuildPage();
    EXPECT_EQ(bare.LedCount(), 15);
    EXPECT_EQ(bare.LedButton(0), nullptr);
    EXPECT_EQ(bare.KeyButton(0), nullptr);
}

// Each case sets a connection type and a function page, then checks the function tab and key tab
// chosen. For example, {4, 2, 3, -1} shows page 4 on type 2 at function tab 3 and leaves the key
// tab alone. {4, 3, 0, 2} on type 3 selects function tab 0 and key tab 2.
TEST_F(Page, FunctionPagesSelectTheirTabs) {
    struct Case {
        int page, type, function, key; // -1: left as it was (2 before the call)
    } cases[] = {
        {1, 2, 0, 0},  {2, 2, 0, 1}, {6, 1, 0, 1}, {3, 2, 1, -1}, {8, 1, 1, -1}, {4, 2, 3, -1},
        {4, 1, 3, -1}, {4, 3, 0, 2}, {4, 7, 0, 2}, {7, 3, 0, 2},  {5, 2, 2, -1}, {9, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh device for each case, so no tab index carries over from the case before.
        CZentroviMouseDevice d;
        make(d, 11, 15, 0, 0);
        zv::hid::InterfaceRecord r;
        r.connectionType = static_cast<std::uint16_t>(c.type);
        d.SetInterfaceRecord(r);
        auto* functions = d.findChild<QStackedWidget*>(QStringLiteral("device_function_switch"));
        auto* keys = d.findChild<QStackedWidget*>(QStringLiteral("device_key_function_switch"));
        // Both stacks start at 2 so a case whose key tab is untouched (-1) can be told apart from
        // one that sets it.
        functions->setCurrentIndex(2);
        keys->setCurrentIndex(2);
        d.ShowFunctionPage(c.page);
        EXPECT_EQ(d.GetFunctionPage(), c.page);
        EXPECT_EQ(functions->currentIndex(), c.function) << "page " << c.page << " type " << c.type;
        EXPECT_EQ(keys->currentIndex(), c.key < 0 ? 2 : c.key) << "page " << c.page << " type " << c.type;
    }
}

// ---- Base effects ------------------------------------------------------------------------------

class Effects : public Page {
protected:
    // Only the LED count and the fake clock are needed; the effects run without a built page.
    void SetUp() override {
        d.SetLedCount(15);
        d.SetEffectClock(&clock);
    }
    CZentroviMouseDevice d;
    FakeClock clock;
};

TEST_F(Effects, BreathingStepsTheColourWheelBy16OnEveryWrapAndRestartsAfter192) {
    // Light level 4 is full brightness (255). fx 1 runs forward and multi 1 takes the colour from
    // the wheel, so the fixed colour 9, 9, 9 is never shown.
    setLight(d, 4, 2, 1, 1, 9, 9, 9);
    d.EffectBreathing(); // position 1
    // Curve value 1 scaled by 255/256 truncates to 0 in integer arithmetic.
    EXPECT_EQ(led(d, 0), (LedColour{255, 1, 0, static_cast<std::uint8_t>(1 * 255 / 256)}));
    for (int i = 0; i < 63; ++i) d.EffectBreathing(); // position 64: top of the curve
    EXPECT_EQ(led(d, 14), (LedColour{255, 1, 0, static_cast<std::uint8_t>(255 * 255 / 256)}));
    // 128 calls make one full curve. Each wrap adds 16 to the wheel index (counter2): 1 + 63 + 64
    // calls reach index 16.
    for (int i = 0; i < 64; ++i) d.EffectBreathing(); // wrapped: colour index 16
    EXPECT_EQ(led(d, 7), (LedColour{255, 81, 0, 0}));
    for (int i = 0; i < 128; ++i) d.EffectBreathing(); // 32
    EXPECT_EQ(led(d, 7), (LedColour{248, 255, 0, 0}));
    // Ten more wraps take the index from 32 to 32 + 10 × 16 = 192, whose colour equals entry 0's.
    for (int i = 0; i < 128 * 10; ++i) d.EffectBreathing(); // 192: entry 192 repeats entry 0
    EXPECT_EQ(led(d, 7), (LedColour{255, 1, 0, 0}));
    EXPECT_EQ(d.EffectState().counter2, 192);
    // One wrap past 192 resets the index to 0 rather than going on to 208.
    for (int i = 0; i < 128; ++i) d.EffectBreathing(); // past 192: back to 0
    EXPECT_EQ(d.EffectState().counter2, 0);
}

TEST_F(Effects, BreathingBackwardAndWithoutMulticolourKeepsTheFixedColour) {
    // fx 0 runs the curve backward. Level 3 maps to 195. With multi 0 the fixed colour 10, 20, 30
    // is kept.
    setLight(d, 3, 2, 0, 0, 10, 20, 30);
    d.EffectBreathing(); // backward from 0: 127
    EXPECT_EQ(d.EffectState().counter, 127);
    d.EffectBreathing(); // 126: curve value 1
    EXPECT_EQ(led(d, 0), (LedColour{10, 20, 30, static_cast<std::uint8_t>(1 * 195 / 256)}));
    // From 126, 62 more steps reach 64, the top of the curve: 255 × 195 / 256 = 194.
    for (int i = 0; i < 62; ++i) d.EffectBreathing(); // 64
    EXPECT_EQ(led(d, 0), (LedColour{10, 20, 30, static_cast<std::uint8_t>(255 * 195 / 256)}));
}

TEST_F(Effects, FourColourBreathingWalksTheFourColourTable) {
    setLight(d, 4, 2, 1, 0, 0, 0, 0);
    const LedColour want[] = {{0, 255, 180, 0}, {0, 255, 0, 0}, {255, 255, 255, 0}, {255, 0, 0, 0}};
    // After each round of 128 steps the table entry is round % 4, so round 4 is back at entry 0
    // and round 5 at entry 1.
    for (int round = 1; round <= 5; ++round) {
        for (int i = 0; i < 128; ++i) d.EffectFourColourBreathing();
        EXPECT_EQ(led(d, 3), want[round % 4]) << round;
    }
}

TEST_F(Effects, StaticColourCycleAndOffUseTheBrightnessLevels) {
    // Brightness for light levels 0-4; static and colour cycle both use the same levels.
    const int levels[] = {0, 80, 135, 195, 255};
    for (int level = 0; level < 5; ++level) {
        setLight(d, level, 0, 1, 0, 10, 20, 30);
        d.EffectStatic();
        EXPECT_EQ(led(d, 5), (LedColour{10, 20, 30, static_cast<std::uint8_t>(levels[level])}));
        d.EffectColourCycle();
        EXPECT_EQ(led(d, 5).brightness, levels[level]);
    }
    // colour cycle: position 191 wraps to 0 going forward
    d.EffectState().counter = 190;
    d.EffectColourCycle();
    EXPECT_EQ(led(d, 0), (LedColour{255, 0, 0, 255})); // entry 191
    d.EffectColourCycle();
    EXPECT_EQ(led(d, 0), (LedColour{255, 1, 0, 255})); // entry 0
    // Off clears every LED, brightness included; LED 14 is the last of the 15.
    d.EffectOff();
    EXPECT_EQ(led(d, 14), (LedColour{0, 0, 0, 0}));
}

// Each speed has its own toggle period: speed 4 is 1400 ms, speed 0 is 5600 ms and speed 2 is 3600
// ms. One millisecond short of the period the LED stays on; at the full period it toggles off.
TEST_F(Effects, BlinkTogglesAfterTheSpeedsPeriod) {
    struct Case {
        int speed;
        std::uint32_t period;
    } cases[] = {{4, 1400}, {0, 5600}, {2, 3600}};
    for (const Case& c : cases) {
        CZentroviMouseDevice dev;
        dev.SetLedCount(15);
        FakeClock t;
        t.now = 100000;
        dev.SetEffectClock(&t);
        setLight(dev, 4, c.speed, 1, 0, 1, 2, 3);
        dev.EffectBlink(); // toggles at once: the last toggle was long ago
        EXPECT_EQ(led(dev, 0), (LedColour{1, 2, 3, 255})) << c.speed;
        t.now += c.period - 1;
        dev.EffectBlink();
        EXPECT_EQ(led(dev, 0), (LedColour{1, 2, 3, 255})) << c.speed;
        t.now += 1;
        dev.EffectBlink();
        EXPECT_EQ(led(dev, 0), (LedColour{0, 0, 0, 0})) << c.speed;
    }
}

// The first multicolour blink shows wheel index 16, the same colour breathing reached after its
// first wrap. Four-colour blink shows table entry 1 at level 2 (135). The second device shares the
// same clock.
TEST_F(Effects, MulticolourBlinkStepsTheWheelAndFourColourBlinkTheTable) {
    clock.now = 50000;
    setLight(d, 4, 4, 1, 1, 0, 0, 0);
    d.EffectBlink(); // on, position 16
    EXPECT_EQ(led(d, 0), (LedColour{255, 81, 0, 255}));
    CZentroviMouseDevice four;
    four.SetLedCount(15);
    four.SetEffectClock(&clock);
    setLight(four, 2, 4, 1, 0, 0, 0, 0);
    four.EffectFourColourBlink(); // on, table entry 1
    EXPECT_EQ(led(four, 0), (LedColour{0, 255, 0, 135}));
}

// ---- On the simulator ----------------------------------------------------------------------------

class OnSim : public Page {
protected:
    // The bench owns a private folder and a simulator and points every HidDevice at it; its
    // destructor resets the default backend.
    zvtest::SimBench bench;
};

// The frame holds 3 bytes for each of the 15 LEDs (45 in all), scaled by each LED's brightness.
// LED 0 at brightness 128 gives 200 × 128 / 256 = 100, then 50 and 25. LED 14 sits at bytes 42-44
// and, at brightness 255, gives 10 × 255 / 256 = 9. Every other LED is 0.
TEST_F(OnSim, LightFrameScalesEveryLedAndRespectsLightControlAndTheReceiver) {
    const int mouse = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
    CZentroviMouseDevice d;
    make(d, 11, 15, 0, 0); // no select panel: the frame still goes out
    ASSERT_TRUE(d.Channel().OpenInterface(1, bench.path(0x7c1f, 4)));
    d.SetLedColour(0, 0x80C86432);  // brightness 128: 200, 100, 50
    d.SetLedColour(14, 0xFF0A1428); // 10, 20, 40 at full brightness
    d.SendLightState();
    std::vector<std::uint8_t> want(45, 0);
    want[0] = 100;
    want[1] = 50;
    want[2] = 25;
    want[42] = 10 * 255 / 256;
    want[43] = 20 * 255 / 256;
    want[44] = 40 * 255 / 256;
    ASSERT_TRUE(bench.sim.waitUntil([&] { return bench.sim.lightFrames(mouse).count == 1; },
                                    std::chrono::seconds(5)));
    EXPECT_EQ(bench.sim.lightFrames(mouse).last, want);
    EXPECT_EQ(d.LastFrame(), want);

    // The request count below stays 1. Neither the send with light control 0 nor the send through
    // the receiver's interface issues a frame.
    d.SetLightControl(0);
    d.SendLightState();
    d.SetLightControl(1);
    bench.sim.attach(mouse, zv::sim::Link::Receiver);
    d.Channel().CloseInterfaces();
    ASSERT_TRUE(d.Channel().OpenInterface(2, bench.path(0x7c20, 4)));
    d.SendLightState();
    EXPECT_EQ(bench.sim.requests(mouse, cmd::SendLightFrame), 1u);
}

// One failed frame makes the next send skip the device without a request. The waitFor loop keeps
// sending until a frame goes through again, showing the hold does not last for good.
TEST_F(OnSim, AFailedFrameHoldsTheFramesBackInsteadOfSleeping) {
    const int mouse = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
    CZentroviMouseDevice d;
    make(d, 11, 15, 0, 0);
    ASSERT_TRUE(d.Channel().OpenInterface(1, bench.path(0x7c1f, 4)));
    bench.sim.addFault(mouse, {zv::sim::Fault::StatusFE, 1, {}, cmd::SendLightFrame});
    d.SendLightState();
    EXPECT_EQ(bench.sim.requests(mouse, cmd::SendLightFrame), 1u);
    d.SendLightState(); // held back
    EXPECT_EQ(bench.sim.requests(mouse, cmd::SendLightFrame), 1u);
    // later the frames flow again
    EXPECT_TRUE(zvtest::waitFor([&] {
        d.SendLightState();
        return bench.sim.lightFrames(mouse).count >= 1;
    }));
}

// Catalogue entry 0 is used for the keyboard and entry 4 for the mouse. Light control 1 claims the
// keyboard's lighting, 0 leaves it unclaimed, and on the mouse no claim request is made.
TEST_F(OnSim, LightControlClaimsTheLightingOfAKeyboardOnly) {
    const int kb = bench.sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
    const int mouse = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
    CZentroviKeyboardDevice k;
    CZentroviMouseDevice m;
    ASSERT_TRUE(k.Channel().OpenInterface(1, bench.path(0x505b, 4)));
    ASSERT_TRUE(m.Channel().OpenInterface(1, bench.path(0x7c1f, 4)));
    k.SetInterfaceRecord(zv::hid::InterfaceCatalogue()[0]);
    m.SetInterfaceRecord(zv::hid::InterfaceCatalogue()[4]);
    k.SetLightControl(0);
    EXPECT_FALSE(bench.sim.lightingClaimed(kb));
    k.SetLightControl(1);
    EXPECT_TRUE(bench.sim.lightingClaimed(kb));
    m.SetLightControl(1);
    EXPECT_EQ(bench.sim.requests(mouse, cmd::ClaimLighting), 0u);
}

TEST_F(OnSim, TheKeyboardStreamsFramesOnlyInTheModesTheHostRenders) {
    const int kb = bench.sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
    CZentroviKeyboardDevice k;
    k.SetLedCount(170);
    ASSERT_TRUE(k.Channel().OpenInterface(1, bench.path(0x505b, 4)));
    // The frame goes by LED index: the maps come from the device.
    ASSERT_EQ(k.ReadKeyTable(), 1);
    k.BuildKeyMaps();
    for (int mode : {1, 20, 28}) {
        // The mode goes in the low byte and level 4 in the next. Modes 1, 20 and 28 send no frame;
        // modes 29 and 30 send one each, hence the count of 2.
        k.SetLightSettings(static_cast<std::uint32_t>(mode) | 4u << 8, 0, 0, 0);
        k.SendLightState();
    }
    EXPECT_EQ(bench.sim.requests(kb, cmd::SendLightFrame), 0u);
    for (int mode : {29, 30}) {
        k.SetLightSettings(static_cast<std::uint32_t>(mode) | 4u << 8, 0, 0, 0);
        k.SendLightState();
    }
    EXPECT_TRUE(
        bench.sim.waitUntil([&] { return bench.sim.lightFrames(kb).count == 2; }, std::chrono::seconds(5)));
}

// A mouse that records the events its reader hands over.
class RecordingMouse : public CZentroviMouseDevice {
public:
    // Records each event and its side instead of acting on it, so the tests can check what the
    // reader hands over and in what order.
    void HandleEvent(int code, bool fromReceiver) override {
        events.push_back(code);
        receiverSide.push_back(fromReceiver);
    }
    void SyncFromDevice() override { ++syncs; }
    std::vector<int> events;
    std::vector<bool> receiverSide;
    int syncs = 0;
};

// A sync request from the device reaches SyncFromDevice. Other notifications reach HandleEvent in
// order, with the side taken from the opened interface: catalogue entry 5 is the cable side, entry
// 7 the receiver. Closing stops the reader, closes the wired channel and brings the open count to
// 0.
TEST_F(OnSim, ReaderTurnsEventsIntoSyncRequestsAndKindEvents) {
    const int mouse = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
    RecordingMouse d;
    zv::controls::CDeviceOptionUI item;
    // The device is linked to a tab item before the notification channel is opened.
    item.LinkDevice(&d, nullptr);
    d.SetTabItem(&item);
    zv::hid::InterfaceRecord notify = zv::hid::InterfaceCatalogue()[5];
    notify.path = bench.path(0x7c1f, 3);
    ASSERT_TRUE(d.OpenNotification(notify));
    EXPECT_TRUE(d.ReaderRunning(false));
    // the reader is blocked in its read by now or soon; events arrive in order
    bench.sim.requestSync(mouse);
    EXPECT_TRUE(zvtest::waitFor([&] { return d.syncs == 1; }));
    bench.sim.notify(mouse, 0x7777); // a code no kind knows: handed to the kind, which ignores it
    bench.sim.click(mouse);
    EXPECT_TRUE(zvtest::waitFor([&] { return d.events.size() == 2; }));
    EXPECT_EQ(d.events, (std::vector<int>{0x7777, 1027}));
    EXPECT_EQ(d.receiverSide, (std::vector<bool>{false, false}));
    // stopping a reader blocked in a read without time limit cancels the read
    d.CloseNotification(notify);
    EXPECT_FALSE(d.ReaderRunning(false));
    EXPECT_FALSE(d.NotificationChannel().wired.IsOpen());
    EXPECT_EQ(d.NotificationChannel().open.load(), 0);

    // The receiver's interface says where its events come from.
    const int air = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Receiver);
    zv::hid::InterfaceRecord receiver = zv::hid::InterfaceCatalogue()[7];
    receiver.path = bench.path(0x7c20, 3);
    ASSERT_TRUE(d.OpenNotification(receiver));
    bench.sim.click(air);
    EXPECT_TRUE(zvtest::waitFor([&] { return d.events.size() == 3; }));
    EXPECT_EQ(d.receiverSide, (std::vector<bool>{false, false, true}));
    d.CloseNotification(receiver);
}

// Runs on the plain Page fixture with a FakeDevsim, so raw reports can be sent. Report 3 needs
// exactly two data bytes: one byte or three are dropped and the reader goes on to the well-formed
// third report.
TEST_F(Page, ReportsOfAWrongLengthAreIgnoredAndTheReaderGoesOn) {
    zvtest::SimFolder dir;
    zv::test::FakeDevsim fake(dir.path / "fake.sock");
    const int id = fake.addInterface(
        0x320f, 0x7c1f, 1, zv::sim::reportDescriptor(zv::sim::Kind::Mouse, zv::sim::Link::Wired, 1));
    zv::hid::UseDevsim(fake.socketPath().string());
    RecordingMouse d;
    zv::hid::InterfaceRecord notify = zv::hid::InterfaceCatalogue()[5];
    notify.path = "devsim:" + std::to_string(id) + "#vid_320f&pid_7c1f&mi_01&col03";
    ASSERT_TRUE(d.OpenNotification(notify));
    fake.sendInput(id, {3, 0x01});             // cut short
    fake.sendInput(id, {3, 0x22, 0x22, 0x00}); // one byte too many
    fake.sendInput(id, {3, 0x77, 0x77});       // well formed, a code no kind knows
    EXPECT_TRUE(zvtest::waitFor([&] { return d.events.size() == 1; }));
    EXPECT_EQ(d.events, (std::vector<int>{0x7777}));
    d.CloseNotification(notify);
    // No SimBench here, so the backend set by UseDevsim is reset by hand.
    zv::hid::SetDefaultBackend(nullptr);
}

// Unplugging interface 1 under a running reader leaves it running until CloseNotification. A newly
// plugged interface can then be opened and delivers a click.
TEST_F(OnSim, AReaderWhoseInterfaceIsUnpluggedMidReadStopsCleanly) {
    const int mouse = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
    RecordingMouse d;
    zv::hid::InterfaceRecord notify = zv::hid::InterfaceCatalogue()[5];
    notify.path = bench.path(0x7c1f, 3);
    ASSERT_TRUE(d.OpenNotification(notify));
    for (const auto& i : bench.sim.interfaces())
        if (i.device == mouse && i.interfaceNumber == 1) bench.sim.unplugInterface(i.id);
    // the reader keeps waiting (without spinning) until it is told to stop
    EXPECT_TRUE(d.ReaderRunning(false));
    d.CloseNotification(notify);
    EXPECT_FALSE(d.ReaderRunning(false));
    // re-opening on a fresh interface works
    const int id = bench.sim.plugInterface(mouse, zv::sim::Link::Wired, 1);
    ASSERT_GT(id, 0);
    notify.path = bench.path(0x7c1f, 3);
    ASSERT_TRUE(d.OpenNotification(notify));
    bench.sim.click(mouse);
    EXPECT_TRUE(zvtest::waitFor([&] { return d.events.size() == 1; }));
}

TEST_F(OnSim, MouseStatusAndDeviceInformationComeFromTheDevice) {
    const int mouse = bench.sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
    // Byte 3 is 1 in the simulator's block, but LastStatus below reports 0 for a wired mouse.
    bench.sim.setStatus(mouse, {55, 2, 0, 1, 0, 0});
    CZentroviMouseDevice d;
    QWidget panel;
    d.SetPowerPanel(&panel);
    d.SetLedCount(15);
    ASSERT_TRUE(d.Channel().OpenInterface(1, bench.path(0x7c1f, 4)));
    d.PollStatus();
    // byte 3 says how the mouse is reached: 0 by cable, whatever the block held
    EXPECT_EQ(d.LastStatus(), (std::array<std::uint8_t, 6>{55, 2, 0, 0, 0, 0}));
    d.SetStatusPaused(true);
    bench.sim.setStatus(mouse, {60, 0, 0, 0, 0, 0});
    // While paused the poll sends no request, so byte 0 stays 55 although the simulator now holds
    // 60.
    d.PollStatus(); // paused: nothing asked
    EXPECT_EQ(d.LastStatus()[0], 55);
    d.SetKindName(QStringLiteral("mouse"));
    // Loading reads the device information and light settings and leaves the light engine running.
    d.LoadFromDevice();
    EXPECT_EQ(d.DeviceInfo()[5], 11); // the mouse's key slots
    // no profile yet: the light of the factory document (mode 0, level 4, speed 2, forward,
    // multicolour, red), not a dark frame
    const auto& light = d.LightSettingsBytes();
    EXPECT_EQ((std::vector<int>(light.begin(), light.begin() + 8)),
              (std::vector<int>{0, 4, 2, 1, 1, 255, 0, 0}));
    ASSERT_NE(d.Engine(), nullptr);
    EXPECT_TRUE(d.Engine()->IsRunning());
}

// Showing the profile on the page uses the silent setters: nothing reaches the device and no
// document is written.
TEST_F(OnSim, RefreshingAPageSendsNothingAndSavesNothing) {
    zvtest::SimFolder data;
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.path.string()));
    struct Case {
        zv::sim::Kind kind;
        std::uint16_t productId;
        std::function<CZentroviUSBDevice*()> make;
        const char* name;
    } cases[] = {
        {zv::sim::Kind::Mouse, 0x7c1f, [] { return new CZentroviMouseDevice; }, "mouse"},
        {zv::sim::Kind::Keyboard, 0x505b, [] { return new CZentroviKeyboardDevice; }, "keyboard"},
        {zv::sim::Kind::MousePad, 0x1004, [] { return new CZentroviMousePadDevice; }, "MousePad"},
        {zv::sim::Kind::Headset, 0x1630, [] { return new CZentroviHS6533Device; }, "HD"},
    };
    for (const Case& c : cases) {
        const int dev = bench.sim.plug(c.kind, zv::sim::Link::Wired);
        // The unique_ptr deletes each device before the next case plugs its own.
        std::unique_ptr<CZentroviUSBDevice> d(c.make());
        d->SetKindName(QString::fromLatin1(c.name));
        d->SetLedCount(15);
        ASSERT_TRUE(
            d->Channel().OpenInterface(1, bench.path(c.productId, c.kind == zv::sim::Kind::Headset ? 0 : 4)))
            << c.name;
        const auto before = bench.sim.requests(dev);
        d->RefreshPage();
        EXPECT_EQ(bench.sim.requests(dev), before) << c.name;
        EXPECT_TRUE(std::filesystem::is_empty(data.path)) << c.name;
    }
    // Restores the environment so later tests use the normal data folder.
    qunsetenv("XDG_DATA_HOME");
}

} // namespace
