// The program with --automation on a bus of its own and on a simulator that the test plugs and
// unplugs devices in: device pages and tabs, cable and receiver, the power panel and the light
// frames, as the devices come and go.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <functional>

namespace {

using zv::sim::Kind;
using zv::sim::Link;
namespace cmd = zv::sim::cmd;

using namespace zvtest::e2e;

// The ListDevices line of a kind ("mouse tab=shown connection=receiver chunk=24"), "" when none.
QString device(const QString& kind) {
    // ListDevices answers with a gdbus tuple of quoted strings. Splitting its text on the single
    // quote leaves each entry as a piece of its own, between the brackets and commas. An entry of
    // a kind is one that starts with the kind and a space, so "mouse" does not match "MousePad
    // ...".
    const Result r = automation(QStringLiteral("ListDevices"));
    QString found;
    for (QString line : r.out.split(QLatin1Char('\''))) {
        if (line.startsWith(kind + QLatin1Char(' '))) {
            // A second match returns "<twice>". A duplicate page then fails the exact-string
            // checks instead of one of the two lines passing unseen.
            if (!found.isEmpty()) return QStringLiteral("<twice>");
            found = line;
        }
    }
    return found;
}

// Reads one property of a control of MainWnd through gdbus. Returns the bare string, or "<error:
// …>" so that callers can test with startsWith("<error").
QString property(const QString& control, const char* name) {
    const Result r =
        automation(QStringLiteral("GetProperty"),
                   {quoted(QStringLiteral("MainWnd")), quoted(control), quoted(QString::fromLatin1(name))});
    QString v = r.out;
    // A successful reply prints as a one-string tuple. For "('42',)" the size is 7, so mid(2, 2)
    // gives "42".
    if (v.startsWith(QLatin1String("('")) && v.endsWith(QLatin1String("',)"))) return v.mid(2, v.size() - 5);
    // Any other output, including the empty output of a failed call, becomes the error form
    // carrying gdbus's trimmed stderr.
    return QStringLiteral("<error: ") + r.err.trimmed() + QLatin1Char('>');
}

class Devices : public ::testing::Test {
protected:
    // Both the private bus and the temporary home are built as members before SetUp. A failure
    // here stops the test before start() would launch anything on them.
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
    }
    // Starts the program on the simulator and waits for it on the bus.
    void start() {
        // The program gets the private bus as its session bus, no display, and its user folders
        // under the temporary home. The program's data comes from the source directory.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
        // An inherited ZENTROVI_DEVSIM is dropped from the child's environment, so the socket
        // given with --devsim is the one this test passes in.
        env.remove(QStringLiteral("ZENTROVI_DEVSIM"));
        program.setProcessEnvironment(env);
        // The program's stderr goes straight to the test's output, so its messages show beside a
        // failure.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ZENTROVI_EXE),
                      {QStringLiteral("--automation"), QStringLiteral("--devsim"),
                       QString::fromStdString(sim.socketPath().string())});
        ASSERT_TRUE(program.waitForStarted(10000));
        // waitForStarted only means the process exists. The test is ready once the automation
        // object answers ListWindows with MainWnd, polled for up to the default 20 s.
        ASSERT_TRUE(eventually([] {
            return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("MainWnd"));
        })) << "the program did not come up on the bus";
        // the mouse and keyboard pages exist from the start
        ASSERT_TRUE(eventually([] { return !device(QStringLiteral("keyboard")).isEmpty(); }));
    }
    // The profile test restarts the program, and TearDown then stops the second instance. An exit
    // code of 0 is required only when SIGTERM ended the program within 10 s; otherwise the program
    // is killed and the test fails.
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            if (!program.waitForFinished(10000)) {
                ADD_FAILURE() << "the program did not end on SIGTERM";
                program.kill();
                program.waitForFinished(5000);
            } else {
                EXPECT_EQ(program.exitCode(), 0);
            }
        }
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    // Declared after home on purpose: members are built in order, and the simulator's socket path
    // lies inside home's folder.
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
};

const QString kMouse = QStringLiteral("mouse");

// No device is plugged in, so both fixed pages exist with hidden tabs and no connection, and the
// no-device link is shown.
TEST_F(Devices, NoDeviceShowsTheNoticeAndAnnouncesTheFirstPassOnce) {
    start();
    ASSERT_TRUE(eventually(
        [] { return automation(QStringLiteral("FirstPassNotices")).out == QLatin1String("(1,)"); }));
    EXPECT_EQ(property(QStringLiteral("No_device_Link"), "visible"), QStringLiteral("true"));
    EXPECT_EQ(device(kMouse), QStringLiteral("mouse tab=hidden connection=none chunk=24"));
    EXPECT_EQ(device(QStringLiteral("keyboard")),
              QStringLiteral("keyboard tab=hidden connection=none chunk=24"));
    // After 600 ms more, the counter must still read 1, so the first-pass notice is announced once
    // and not on every pass.
    QThread::msleep(600); // several more passes
    EXPECT_EQ(automation(QStringLiteral("FirstPassNotices")).out, QStringLiteral("(1,)"));
}

TEST_F(Devices, ReceiverLinkDecidesTheTabAndTheCableWinsWithoutHidingIt) {
    // Plugged and switched off before start(), so the program finds a receiver device at launch
    // whose link answers no.
    const int mouse = sim.plug(Kind::Mouse, Link::Receiver);
    sim.setLinkUp(mouse, false); // switched off
    start();
    ASSERT_TRUE(eventually([] { return device(kMouse).contains(QLatin1String("connection=receiver")); }));
    QThread::msleep(1500); // the first link test (after 500 ms) found no link
    EXPECT_EQ(device(kMouse), QStringLiteral("mouse tab=hidden connection=receiver chunk=24"));
    EXPECT_EQ(property(QStringLiteral("No_device_Link"), "visible"), QStringLiteral("true"));

    // switched on: the retry every 3 s finds it
    sim.setLinkUp(mouse, true);
    // The 10 s limit leaves room for the 3 s retry period plus gdbus polling.
    ASSERT_TRUE(eventually([] { return device(kMouse).contains(QLatin1String("tab=shown")); }, 10000));
    EXPECT_EQ(device(kMouse), QStringLiteral("mouse tab=shown connection=receiver chunk=24"));
    EXPECT_EQ(property(QStringLiteral("No_device_Link"), "visible"), QStringLiteral("false"));

    // out of range: the link watch hides the tab
    sim.setLinkUp(mouse, false);
    ASSERT_TRUE(eventually([] { return device(kMouse).contains(QLatin1String("tab=hidden")); }, 10000));
    sim.setLinkUp(mouse, true);
    ASSERT_TRUE(eventually([] { return device(kMouse).contains(QLatin1String("tab=shown")); }, 10000));

    // the cable: wired with 56-byte chunks, and the tab never hidden on the way
    sim.attach(mouse, Link::Wired);
    // Sticky across polls: any sample that sees tab=hidden during the switch to the cable fails
    // the test, even if the final state is right.
    bool hidden = false;
    ASSERT_TRUE(eventually([&] {
        const QString d = device(kMouse);
        hidden |= d.contains(QLatin1String("tab=hidden"));
        return d.contains(QLatin1String("connection=wired"));
    }));
    EXPECT_FALSE(hidden);
    // The chunk size follows the connection: 24 on the receiver, 56 on the cable.
    EXPECT_EQ(device(kMouse), QStringLiteral("mouse tab=shown connection=wired chunk=56"));

    // cable out: back to the receiver
    sim.detach(mouse, Link::Wired);
    ASSERT_TRUE(eventually([] { return device(kMouse).contains(QLatin1String("connection=receiver")); }));
    ASSERT_TRUE(eventually(
        [] { return device(kMouse) == QLatin1String("mouse tab=shown connection=receiver chunk=24"); }));

    // cable in again, then the receiver out: nothing changes
    sim.attach(mouse, Link::Wired);
    ASSERT_TRUE(eventually([] { return device(kMouse).contains(QLatin1String("connection=wired")); }));
    // With the cable in, the receiver leaving must not change anything. The 800 ms wait gives a
    // wrong change time to show.
    sim.detach(mouse, Link::Receiver);
    QThread::msleep(800);
    EXPECT_EQ(device(kMouse), QStringLiteral("mouse tab=shown connection=wired chunk=56"));

    // the cable out as well: no connection, no tab
    sim.detach(mouse, Link::Wired);
    // Once no link is left, the chunk keeps the 56 of the last connection, the wired one.
    ASSERT_TRUE(eventually(
        [] { return device(kMouse) == QLatin1String("mouse tab=hidden connection=none chunk=56"); }));
    EXPECT_EQ(property(QStringLiteral("No_device_Link"), "visible"), QStringLiteral("true"));
}

// The HD kind has no page before a headset arrives. Unplugging only hides its tab, and a second
// headset shows the same page again.
TEST_F(Devices, HeadsetPageIsCreatedOnFirstArrivalAndReused) {
    start();
    EXPECT_EQ(device(QStringLiteral("HD")), QString());
    const int first = sim.plug(Kind::Headset, Link::Wired);
    ASSERT_TRUE(eventually([] {
        return device(QStringLiteral("HD")) == QLatin1String("HD tab=shown connection=wired chunk=56");
    }));
    sim.unplug(first);
    ASSERT_TRUE(
        eventually([] { return device(QStringLiteral("HD")).contains(QLatin1String("tab=hidden")); }));
    sim.plug(Kind::Headset, Link::Wired);
    ASSERT_TRUE(eventually([] {
        return device(QStringLiteral("HD")) == QLatin1String("HD tab=shown connection=wired chunk=56");
    }));
    // one page: the headset's page controls are reached by its kind
    const Result list = automation(QStringLiteral("ListControls"), {quoted(QStringLiteral("MainWnd"))});
    // The count of 1 for the headset's control name in ListControls proves that the second arrival
    // did not build a second page.
    EXPECT_EQ(list.out.count(QLatin1String("'HD/hs6533_device_key_light'")), 1) << list.out.toStdString();
}

TEST_F(Devices, MouseStatusReachesItsPowerPanel) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    // The first status value, 42, is what the power panel must show as text.
    sim.setStatus(mouse, {42, 1, 0, 0, 0, 0});
    start();
    ASSERT_TRUE(eventually(
        [] { return device(kMouse) == QLatin1String("mouse tab=shown connection=wired chunk=56"); }));
    ASSERT_TRUE(eventually([] {
        return property(QStringLiteral("mouse/device_power_value"), "text").contains(QLatin1String("42"));
    }));
    // At least one ReadStatus request reached the simulated mouse, so the 42 came from the device.
    EXPECT_GE(sim.requests(mouse, cmd::ReadStatus), 1u);
    // a plain name still finds the first control of that name
    EXPECT_FALSE(
        property(QStringLiteral("device_power_value"), "visible").startsWith(QLatin1String("<error")));
    EXPECT_TRUE(property(QStringLiteral("nosuchkind/device_power_value"), "visible")
                    .startsWith(QLatin1String("<error")));
}

TEST_F(Devices, LightFramesFlowEvery5msByCableAndNeverThroughTheReceiver) {
    const int wired = sim.plug(Kind::Mouse, Link::Wired);
    const int pad = sim.plug(Kind::MousePad, Link::Wired);
    start();
    ASSERT_TRUE(
        eventually([&] { return sim.lightFrames(wired).count > 0 && sim.lightFrames(pad).count > 0; }));
    // Frames are counted over a measured window, not the nominal 2000 ms. With ms = 2000, the
    // allowed range is 2000/5/10 = 40 to 2000/5 + 10 = 410 frames.
    const auto before = sim.lightFrames(wired).count;
    const auto t0 = std::chrono::steady_clock::now();
    QThread::msleep(2000);
    const auto frames = sim.lightFrames(wired).count - before;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    // one frame per 5 ms tick; a loaded machine may miss ticks, never add any
    EXPECT_LE(frames, static_cast<std::uint64_t>(ms / 5 + 10));
    EXPECT_GE(frames, static_cast<std::uint64_t>(ms / 5 / 10)) << frames << " frames in " << ms << " ms";
    // The last wired frame must hold 45 bytes.
    EXPECT_EQ(sim.lightFrames(wired).last.size(), 45u);

    // through the receiver: the tab is shown and no frame goes out
    sim.unplug(wired);
    // The same kind comes back through the receiver. Its tab must show while no SendLightFrame
    // request reaches it within 1.5 s.
    const int air = sim.plug(Kind::Mouse, Link::Receiver);
    ASSERT_TRUE(eventually(
        [] { return device(kMouse) == QLatin1String("mouse tab=shown connection=receiver chunk=24"); }));
    QThread::msleep(1500);
    EXPECT_EQ(sim.requests(air, cmd::SendLightFrame), 0u);
    EXPECT_EQ(sim.lightFrames(air).count, 0u);
}

TEST_F(Devices, AMouseThatNeverAnswersTheLinkQueryKeepsItsTabHiddenAndTheWindowResponsive) {
    const int mouse = sim.plug(Kind::Mouse, Link::Receiver);
    // Only QueryLink gets no answer. The other commands still work, so the device is found on the
    // receiver but its link never confirms.
    sim.addFault(mouse, {zv::sim::Fault::NoAnswer, -1, {}, cmd::QueryLink});
    start();
    ASSERT_TRUE(eventually([] { return device(kMouse).contains(QLatin1String("connection=receiver")); }));
    // while the link query waits out its time limits, the window keeps answering
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(device(kMouse), QStringLiteral("mouse tab=hidden connection=receiver chunk=24"));
        // Each ListDevices round trip, including starting gdbus, must finish within 2 s while the
        // link query is still waiting. This is checked 10 times, 200 ms apart.
        EXPECT_LT(t.elapsed(), 2000);
        QThread::msleep(200);
    }
    // and it ends cleanly with the query still out (TearDown)
}

TEST_F(Devices, AnInterfaceThatVanishesRightAfterItWasFoundLeavesNoTab) {
    start();
    // A pad plugged and unplugged at once may never be seen. The test only requires that it leaves
    // no trace once the second pad has been shown.
    sim.unplug(sim.plug(Kind::MousePad, Link::Wired)); // may come and go unseen
    const int seen = sim.plug(Kind::MousePad, Link::Wired);
    ASSERT_TRUE(
        eventually([] { return device(QStringLiteral("MousePad")).contains(QLatin1String("tab=shown")); }));
    sim.unplug(seen);
    for (int round = 0; round < 5; ++round) {
        const int pad = sim.plug(Kind::MousePad, Link::Wired);
        // The pads stay plugged for 0, 20, 40, 60 and 80 ms. Unplugging thus lands at different
        // stages of the program finding the interface.
        QThread::msleep(static_cast<unsigned long>(20 * round));
        sim.unplug(pad);
    }
    ASSERT_TRUE(
        eventually([] { return device(QStringLiteral("MousePad")).contains(QLatin1String("tab=hidden")); }));
    // After 500 ms more, the exact line must still be hidden with no connection, so no late
    // arrival brings the tab back.
    QThread::msleep(500);
    EXPECT_EQ(device(QStringLiteral("MousePad")),
              QStringLiteral("MousePad tab=hidden connection=none chunk=56"));
}

// A profile added on the mouse page is the current one at once: the combo, the list file, the page
// and the mouse agree, and still do after a restart.
TEST_F(Devices, AddedProfileIsCurrentOnThePageAndInTheMouseAndStaysSoAcrossARestart) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    start();
    const QString combo = QStringLiteral("mouse/device_profile_combo");
    const QString edit = QStringLiteral("mouse/device_profile_name_edit");
    // This lambda takes the window as well, because the confirmation is in MsgWnd and not MainWnd.
    auto act = [](const QString& window, const QString& control, const QString& action, const QString& arg) {
        return automation(QStringLiteral("Act"),
                          {quoted(window), quoted(control), quoted(action), quoted(arg)});
    };
    // The list file lies under XDG_DATA_HOME, which start() points at home/data. That makes it
    // survive the restart below.
    const QString listFile = home.filePath(QStringLiteral("data/Talvorn Software/mouse/ProfileList.ini"));
    auto listText = [&listFile] {
        QFile f(listFile);
        // A missing or unreadable file gives an empty string, so the profileselect check fails
        // instead of throwing.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    // DPI stage 2's X in the mouse's settings record
    auto stage2 = [&] { return sim.read(mouse, zv::sim::Area::Memory, 25, 1).at(0); };
    // DPI edit 1 showing 800 is the sign that the mouse's settings were read. The enabled check
    // then waits for the page to take changes.
    ASSERT_TRUE(eventually([&] { return property(QStringLiteral("mouse/DPI_edit_1"), "text") == "800"; }));
    EXPECT_EQ(property(combo, "selecteditem"), QStringLiteral("0"));
    EXPECT_EQ(property(edit, "text"), QStringLiteral("profile1"));
    ASSERT_TRUE(eventually([] { return enabled(QStringLiteral("mouse/profile_fun_spread_btn")); }));
    // the first profile differs from the factory in stage 2
    ASSERT_EQ(
        act(QStringLiteral("MainWnd"), QStringLiteral("mouse/cursor_Op_tab"), QStringLiteral("click"), {})
            .exitCode,
        0);
    // Sliding to 49 must reach the mouse's memory, read back through the simulator for up to 20 s.
    // This makes the first profile's stage 2 differ from the value checked after the add.
    ASSERT_EQ(act(QStringLiteral("MainWnd"), QStringLiteral("mouse/DPI_slider_1"), QStringLiteral("slide"),
                  QStringLiteral("49"))
                  .exitCode,
              0);
    ASSERT_TRUE(sim.waitUntil([&] { return stage2() == 49; }, std::chrono::seconds(20)));

    ASSERT_EQ(act(QStringLiteral("MainWnd"), QStringLiteral("mouse/profile_fun_spread_btn"),
                  QStringLiteral("click"), {})
                  .exitCode,
              0);
    ASSERT_EQ(
        act(QStringLiteral("MainWnd"), QStringLiteral("mouse/device_add_btn"), QStringLiteral("click"), {})
            .exitCode,
        0);
    // The add asks for confirmation in a separate MsgWnd window. The profile appears only after
    // confirm_btn is clicked.
    ASSERT_TRUE(eventually([] {
        return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("MsgWnd"));
    })) << "no confirmation";
    ASSERT_EQ(
        act(QStringLiteral("MsgWnd"), QStringLiteral("confirm_btn"), QStringLiteral("click"), {}).exitCode,
        0);
    // The new profile is item 1 and named profile2. Its DPI edit shows 800, not the 49 slid into
    // the first profile.
    ASSERT_TRUE(eventually([&] { return property(combo, "selecteditem") == QLatin1String("1"); }));
    EXPECT_EQ(property(edit, "text"), QStringLiteral("profile2"));
    EXPECT_EQ(property(QStringLiteral("mouse/DPI_edit_1"), "text"), QStringLiteral("800"));
    // Matches "profileselect" : 1 in the list file, with any whitespace around the colon.
    EXPECT_TRUE(listText().contains(QRegularExpression(QStringLiteral("\"profileselect\"\\s*:\\s*1"))));
    // The mouse's stage 2 must change from 49 to 15, so the new profile was written to the device
    // and not only selected on the page.
    EXPECT_TRUE(sim.waitUntil([&] { return stage2() == 15; }, std::chrono::seconds(20)))
        << "the mouse still holds the first profile";
    EXPECT_EQ(property(QStringLiteral("notice"), "text"),
              QStringLiteral("Mouse: new profile “profile2” created and in use"));

    // Stopped and started again on the same home and the same simulator, so the list file and the
    // mouse's memory carry over.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    start();
    ASSERT_TRUE(eventually([&] { return property(combo, "selecteditem") == QLatin1String("1"); }));
    EXPECT_EQ(property(edit, "text"), QStringLiteral("profile2"));
    ASSERT_TRUE(eventually([&] { return property(QStringLiteral("mouse/DPI_edit_1"), "text") == "800"; }));
    // Read without waiting: the DPI edit check above already waited until the settings had been
    // read after the restart.
    EXPECT_EQ(stage2(), 15);
}

} // namespace

namespace {

// Calls a method of the program's own service (not the automation object).
Result service(const QString& method, const QStringList& args) {
    // Calls go to /com/talvorn/Zentrovi rather than the automation object. On a start or finish
    // timeout, the default Result with exitCode -1 is returned. Only stderr is read, because
    // callers look for error names such as InvalidArgs there.
    QProcess p;
    p.start(QStringLiteral("gdbus"),
            QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                        QStringLiteral("com.talvorn.Zentrovi"), QStringLiteral("--object-path"),
                        QStringLiteral("/com/talvorn/Zentrovi"), QStringLiteral("--method"),
                        QStringLiteral("com.talvorn.Zentrovi.") + method} +
                args);
    Result r;
    if (!p.waitForStarted(5000) || !p.waitForFinished(20000)) return r;
    r.exitCode = p.exitCode();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Act on a control of MainWnd, with the action given as a Latin-1 C string.
Result act(const QString& control, const char* action, const QString& argument) {
    return automation(QStringLiteral("Act"), {quoted(QStringLiteral("MainWnd")), quoted(control),
                                              quoted(QString::fromLatin1(action)), quoted(argument)});
}

// Every LED of the frame shows the same colour; that colour.
QString oneColour(const std::vector<std::uint8_t>& frame) {
    // Reads the frame as RGB triples. With fewer than 3 bytes there is no first colour to compare.
    if (frame.size() < 3) return QStringLiteral("<empty>");
    // Each later whole triple is compared with the first. A trailing part triple is ignored, so a
    // 45-byte frame compares 14 triples. A frame of 255,0,0,255,0,0 gives "255,0,0".
    for (std::size_t i = 3; i + 2 < frame.size(); i += 3)
        if (frame[i] != frame[0] || frame[i + 1] != frame[1] || frame[i + 2] != frame[2])
            return QStringLiteral("<mixed>");
    return QStringLiteral("%1,%2,%3").arg(frame[0]).arg(frame[1]).arg(frame[2]);
}

} // namespace

TEST_F(Devices, SameModeSynchronisesTheFramesAndAGameEventSwitchesTheSelectedDeviceForFiveSeconds) {
    const int mouse = sim.plug(Kind::Mouse, Link::Wired);
    const int pad = sim.plug(Kind::MousePad, Link::Wired);
    start();
    ASSERT_TRUE(
        eventually([] { return device(QStringLiteral("MousePad")).contains(QLatin1String("tab=shown")); }));
    // The same-mode control stays hidden until a colour effect is set on the mouse. Waiting for it
    // hidden first makes sure the page has loaded.
    ASSERT_TRUE(
        eventually([] { return property(QStringLiteral("mouse/deng_same_mode"), "visible") == "false"; }));
    ASSERT_TRUE(eventually([] { return enabled(QStringLiteral("mouse/light_combo_modeSelect")); }));
    // static red on the mouse, then the same effect everywhere
    ASSERT_EQ(act(QStringLiteral("mouse/light_combo_modeSelect"), "select", QStringLiteral("3")).exitCode, 0);
    ASSERT_EQ(act(QStringLiteral("mouse/color_option_0"), "click", {}).exitCode, 0);
    ASSERT_TRUE(
        eventually([] { return property(QStringLiteral("mouse/deng_same_mode"), "visible") == "true"; }));
    ASSERT_EQ(act(QStringLiteral("mouse/deng_same_mode"), "click", {}).exitCode, 0);
    EXPECT_TRUE(eventually(
        [] { return property(QStringLiteral("MousePad/light_combo_modeSelect"), "selecteditem") == "3"; }));
    // Both devices' latest frames must be one single colour, the same on each, and not all zero.
    EXPECT_TRUE(eventually([&] {
        const QString a = oneColour(sim.lightFrames(mouse).last);
        return a == oneColour(sim.lightFrames(pad).last) && a != QLatin1String("<mixed>") &&
               a != QLatin1String("0,0,0");
    })) << oneColour(sim.lightFrames(mouse).last).toStdString()
        << " / " << oneColour(sim.lightFrames(pad).last).toStdString();

    // a game event on the selected device (whichever tab showed first): mode 4 now, 3 again later
    const Result bad = service(QStringLiteral("Game_Kill"), {QStringLiteral("5"), QStringLiteral("4")});
    EXPECT_TRUE(bad.err.contains(QLatin1String("InvalidArgs"))) << bad.err.toStdString();
    ASSERT_EQ(service(QStringLiteral("Game_Kill"), {QStringLiteral("0"), QStringLiteral("4")}).exitCode, 0);
    QElapsedTimer t;
    t.start();
    const QString mouseMode = property(QStringLiteral("mouse/light_combo_modeSelect"), "selecteditem");
    const QString padMode = property(QStringLiteral("MousePad/light_combo_modeSelect"), "selecteditem");
    // Exactly one of the two combos may switch to 4: the call changes only the selected device.
    ASSERT_TRUE((mouseMode == "4") != (padMode == "4"))
        << mouseMode.toStdString() << " " << padMode.toStdString();
    const QString selected = mouseMode == "4" ? QStringLiteral("mouse/light_combo_modeSelect")
                                              : QStringLiteral("MousePad/light_combo_modeSelect");
    // The selected device returns to mode 3 within 20 s, but no sooner than 4 s after the call.
    ASSERT_TRUE(eventually([&] { return property(selected, "selecteditem") == "3"; }, 20000));
    EXPECT_GE(t.elapsed(), 4000);
}
