// The main window's side of macro recording and key capture, on the simulator in this process,
// with a capture whose events the test hands in and macro panels that keep what they are told.
#include "app/RecordingHandlers.h"
#include "app/ControlRegistry.h"
#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/KeySetHandlers.h"
#include "app/MainWnd.h"
#include "app/ProfileHandlers.h"
#include "app/QtTestApp.h"
#include "controls/DeviceOption.h"
#include "devices/ZentroviUSBDevice.h"
#include "hid/HidBackend.h"
#include "profiles/DeviceProfileUI.h"
#include "sim/Simulator.h"
#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace {

using zv::app::CMainWnd;
using zv::app::DeviceManager;
using zv::app::MacroRecorder;
using zv::input::CaptureProblem;
using zv::macros::CapturedKey;
using zv::macros::CapturedMouse;
using zv::sim::Kind;
using zv::sim::Link;

// A capture the test drives: its start answers with `problem`, its events come from the test.
struct FakeCapture : zv::input::InputCapture {
    // Points at the fixture's startProblem, so a test can change Start's answer between requests.
    CaptureProblem* problem;
    zv::input::CaptureSink* sink = nullptr;
    // Counts successful starts; tests compare it to the number of captures expected to run.
    int* starts;
    FakeCapture(CaptureProblem* p, int* s) : problem(p), starts(s) {}
    const char* Name() const override { return "fake"; }
    // On a problem, Start returns it without counting and without keeping the sink, so Running
    // stays false. Otherwise it keeps the sink that press() feeds.
    CaptureProblem Start(zv::input::CaptureSink* s) override {
        if (*problem != CaptureProblem::NoProblem) return *problem;
        ++*starts;
        sink = s;
        return CaptureProblem::NoProblem;
    }
    void Stop() override { sink = nullptr; }
    bool Running() const override { return sink != nullptr; }
};

// A macro panel that writes down every call.
struct FakePanel : zv::macros::IMacroRecordTarget {
    std::vector<std::string> calls;
    // The start and stop callbacks the recorder hands to the panel; tests call them directly to
    // begin and end a recording.
    zv::macros::RecordingRequests requests;
    void SetRecordingRequests(zv::macros::RecordingRequests r) override { requests = std::move(r); }
    void BeginRecording(int mode) override { calls.push_back("begin " + std::to_string(mode)); }
    void EndRecording() override { calls.push_back("end"); }
    // Logs the flag and the scan code in decimal, so scan code 0x1E shows as "30".
    void RecordKey(int flag, const CapturedKey& k) override {
        calls.push_back("key " + std::to_string(flag) + " " + std::to_string(k.scanCode) +
                        (k.press ? " down" : " up"));
    }
    void RecordMouse(int flag, const CapturedMouse& m) override {
        calls.push_back("mouse " + std::to_string(flag) + " " + std::to_string(m.message));
    }
    void SaveAndSync() override { calls.push_back("save"); }
};

// Each test gets a simulator on a socket in a fresh temp directory, and a main window with a
// DeviceManager and MacroRecorder. Panel 0 stands for the device of kind index 0, panel 1 for kind
// index 1.
class Recording : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The bus address and the per-process XDG directories keep the test's settings and bus use
        // apart from the user's own.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        const auto home =
            std::filesystem::temp_directory_path() / ("zv-record-" + std::to_string(::getpid()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((home / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / "config").string()));
        zvtest::qtApp();
        zv::app::registerControlClasses();
    }
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so the template must be a writable array.
        char tmpl[] = "/tmp/zv-record-XXXXXX";
        dir = ::mkdtemp(tmpl);
        sim = std::make_unique<zv::sim::Simulator>(dir / "sim.sock");
        // Sends HID traffic to the simulator; TearDown puts the default backend back to nullptr.
        zv::hid::UseDevsim((dir / "sim.sock").string());
        zv::app::addElementCreators(wnd);
        zv::app::addKeySetHandlers(wnd);
        devices = new DeviceManager(wnd);
        // The factory reads `usable` each time it is called, so a test can switch between a
        // FakeCapture and a WaylandNoDevices problem before the next start.
        recorder = new MacroRecorder(wnd, [this] {
            zv::input::CaptureChoice c;
            if (usable)
                c.capture = std::make_unique<FakeCapture>(&startProblem, &starts);
            else
                c.problem = CaptureProblem::WaylandNoDevices;
            return c;
        });
        // Kind indexes 0 and 1 map to the two fake panels; a null device or any higher kind gets
        // no target.
        recorder->SetTargetOf([this](zv::devices::CZentroviUSBDevice* d) -> zv::macros::IMacroRecordTarget* {
            return d && d->KindIndex() < 2 ? &panels[d->KindIndex()] : nullptr;
        });
        // Collects the message keys the recorder reports, so tests can check which text would be
        // shown.
        recorder->SetTell([this](const QString& key) { told << key; });
    }
    // The device must already be plugged; this waits until its tab shows and then selects it.
    void start(int kind) {
        ASSERT_TRUE(wnd.Create(nullptr, QStringLiteral("Talvorn Software")));
        wnd.ShowWindow();
        ASSERT_TRUE(zvtest::waitFor(
            [&] { return devices->TabItem(kind) && devices->TabItem(kind)->IsItemVisible(); }));
        devices->ShowTab(kind, true);
    }
    void TearDown() override {
        if (!wnd.IsClosed()) wnd.Close(zv::ui::IDOK);
        sim.reset();
        zv::hid::SetDefaultBackend(nullptr);
        // The directory is removed last, after the simulator whose socket lives in it is gone.
        std::filesystem::remove_all(dir);
    }
    // The factory only makes FakeCaptures, so the cast holds; the result is null while no capture
    // exists.
    FakeCapture* capture() { return static_cast<FakeCapture*>(recorder->Hook().Capture()); }
    // Fails the test rather than crashing when no capture is running to take the key.
    void press(std::uint16_t scan, bool down = true, bool extended = false) {
        ASSERT_TRUE(capture() && capture()->sink);
        capture()->sink->CapturedKey({down, scan, extended});
    }
    // True only while both the device bar and device 0's profile panel are disabled, the state a
    // running recording puts the window in.
    bool editing() {
        return !zv::ui::IsEnabled(wnd.FindControl(QStringLiteral("device_bar"))) &&
               !zv::ui::IsEnabled(zv::app::profilePanelOf(*devices->Device(0)));
    }

    std::filesystem::path dir;
    std::unique_ptr<zv::sim::Simulator> sim;
    CMainWnd wnd;
    DeviceManager* devices = nullptr;
    MacroRecorder* recorder = nullptr;
    FakePanel panels[2];
    bool usable = true;
    CaptureProblem startProblem = CaptureProblem::NoProblem;
    int starts = 0;
    QStringList told;
};

TEST_F(Recording, PanelRequestsRecordWhileAwakeAndStopSavesOnce) {
    sim->plug(Kind::Mouse, Link::Wired);
    start(0);
    FakePanel& mouse = panels[0];
    ASSERT_TRUE(mouse.requests.start && panels[1].requests.start); // every page's panel has them

    mouse.requests.stop(); // stopped without a start: nothing
    EXPECT_TRUE(mouse.calls.empty());

    // Mode 1 and flag 4 show up as "begin 1" and as the 4 in each recorded row.
    mouse.requests.start(1, 4);
    EXPECT_TRUE(recorder->Recording());
    EXPECT_TRUE(editing());
    press(0x1E);
    // Mouse message 0x204 is logged as 516.
    capture()->sink->CapturedMouse({0x204, 5, 6, 0});
    // Calls the window's sleep slot by name, as the system's sleep notice would.
    QMetaObject::invokeMethod(&wnd, "onPrepareForSleep", Q_ARG(bool, true));
    press(0x1E, false); // asleep: not handed on
    QMetaObject::invokeMethod(&wnd, "onPrepareForSleep", Q_ARG(bool, false));
    mouse.requests.start(3, 8); // started again: the hook restarts, the rows stay
    press(0x30);
    mouse.requests.stop();
    // The second stop does nothing: "end" and "save" each appear once.
    mouse.requests.stop();
    EXPECT_FALSE(recorder->Recording());
    EXPECT_FALSE(recorder->Hook().Installed());
    EXPECT_TRUE(zv::ui::IsEnabled(wnd.FindControl(QStringLiteral("device_bar"))));
    const std::vector<std::string> want{"begin 1",       "key 4 30 down", "mouse 4 516", "begin 3",
                                        "key 8 48 down", "end",           "save"};
    EXPECT_EQ(mouse.calls, want);
    // One capture start for the first request and one for the start after waking.
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(panels[1].calls.empty());
}

// One case has no capture at all; in the other the capture exists but refuses to start. Either way
// the panel sees begin then end, the window stays editable, and exactly one message key is
// reported.
TEST_F(Recording, ACaptureThatCannotRunIsSaidAndNothingIsRecorded) {
    struct Case {
        bool usable;
        CaptureProblem start;
        const char* key;
    } cases[] = {{false, CaptureProblem::NoProblem, "capture_text_wayland"},
                 {true, CaptureProblem::KeyboardHeld, "capture_text_grabbed"}};
    sim->plug(Kind::Mouse, Link::Wired);
    start(0);
    for (const Case& c : cases) {
        usable = c.usable;
        startProblem = c.start;
        panels[0].calls.clear();
        told.clear();
        panels[0].requests.start(1, 4);
        EXPECT_FALSE(recorder->Recording()) << c.key;
        EXPECT_FALSE(editing()) << c.key;
        EXPECT_EQ(panels[0].calls, (std::vector<std::string>{"begin 1", "end"})) << c.key;
        EXPECT_EQ(told, QStringList{QString::fromLatin1(c.key)});
    }
    // The same for the key panel's capture.
    told.clear();
    // startProblem is still KeyboardHeld from the last case, so the key panel's request returns 0
    // and reports the same key.
    EXPECT_EQ(wnd.SendMessage(zv::app::wm::HookControl, 1, 0), 0);
    EXPECT_EQ(told, QStringList{QStringLiteral("capture_text_grabbed")});
}

TEST_F(Recording, UnpluggingTheDeviceEndsTheRecordingAndKeepsItsRows) {
    const int mouse = sim->plug(Kind::Mouse, Link::Wired);
    start(0);
    panels[0].requests.start(2, 16);
    press(0x1E);
    sim->unplug(mouse);
    // The unplug reaches the recorder only as events run, hence the wait.
    ASSERT_TRUE(zvtest::waitFor([&] { return !recorder->Recording(); }));
    EXPECT_FALSE(recorder->Hook().Installed());
    EXPECT_TRUE(zv::ui::IsEnabled(wnd.FindControl(QStringLiteral("device_bar"))));
    // The row recorded before the unplug is still saved after "end".
    EXPECT_EQ(panels[0].calls, (std::vector<std::string>{"begin 2", "key 16 30 down", "end", "save"}));
}

TEST_F(Recording, TheKeyFieldCapturesOneKeyForTheKeyPanelWithoutEndingARecording) {
    sim->plug(Kind::Keyboard, Link::Wired);
    start(1);
    auto* device = devices->Device(1);
    auto* edit = qobject_cast<QLineEdit*>(
        zv::ui::FindSubControlByName(device, QStringLiteral("keyset_keyboard_text_edit")));
    ASSERT_NE(edit, nullptr);
    // The page takes the focus once the keyboard's settings are read.
    ASSERT_TRUE(zvtest::waitFor([&] { return edit->isEnabled(); }));

    // Focus on the field takes the keyboard, focus elsewhere gives it back.
    QApplication::setActiveWindow(&wnd);
    ASSERT_TRUE(zvtest::waitFor([&] { return wnd.isActiveWindow(); }));
    // ClickFocus means only a click or an explicit setFocus gives the field focus.
    EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus);
    edit->setFocus(Qt::MouseFocusReason);
    // The key field's hook uses flag 1, unlike a recording's flag.
    ASSERT_TRUE(zvtest::waitFor([&] { return recorder->Hook().Installed(); }));
    EXPECT_EQ(recorder->Hook().Flag(), 1);
    wnd.setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(zvtest::waitFor([&] { return !recorder->Hook().Installed(); }));

    // wParam 1 asks for the key panel's hook and returns 1 when it is installed.
    EXPECT_EQ(wnd.SendMessage(zv::app::wm::HookControl, 1, 0), 1);
    EXPECT_EQ(recorder->Hook().Flag(), 1);
    press(0x1E);
    EXPECT_FALSE(edit->text().isEmpty()); // the key's name
    const QString shown = edit->text();
    press(0x30, false); // a release changes nothing
    EXPECT_EQ(edit->text(), shown);
    // Keys taken for the key field never reach the macro panel.
    EXPECT_TRUE(panels[1].calls.empty());
    wnd.SendMessage(zv::app::wm::HookControl, 0, 0);
    EXPECT_FALSE(recorder->Hook().Installed());

    // While a recording runs the key field neither takes nor ends the hook.
    panels[1].requests.start(1, 4);
    // While the recording holds the hook, the request returns 0, and the release does not remove
    // the hook, which keeps the recording's flag 4.
    EXPECT_EQ(wnd.SendMessage(zv::app::wm::HookControl, 1, 0), 0);
    wnd.SendMessage(zv::app::wm::HookControl, 0, 0);
    EXPECT_TRUE(recorder->Hook().Installed());
    EXPECT_EQ(recorder->Hook().Flag(), 4);
    panels[1].requests.stop();
}

} // namespace
