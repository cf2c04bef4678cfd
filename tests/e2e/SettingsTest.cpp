// The program with --automation on a bus of its own, a simulated keyboard and the update server of
// the tests on 127.0.0.1: the settings window lists what is connected with the versions the devices
// report, a newer keyboard firmware on the server is offered, and the language chosen there
// switches every open window at once and is kept for the next start.
#include "E2eSupport.h"
#include "app/PrivateBus.h"
#include "sim/Simulator.h"
#include "windows/UpdateTestServer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace {

using zv::sim::Kind;
using zv::sim::Link;

using namespace zvtest::e2e;

// Reads one property through the automation tool. On success its output is a one-element tuple, so
// "('V0110',)" of 10 characters gives mid(2, 5), which is V0110.
QString property(const char* window, const char* control, const char* name) {
    const Result r = automation(QStringLiteral("GetProperty"),
                                {quoted(QString::fromLatin1(window)), quoted(QString::fromLatin1(control)),
                                 quoted(QString::fromLatin1(name))});
    QString v = r.out;
    if (v.startsWith(QLatin1String("('")) && v.endsWith(QLatin1String("',)"))) return v.mid(2, v.size() - 5);
    // The error text can never equal an expected value, so a failed read fails the comparison and
    // shows the reason.
    return QStringLiteral("<error: ") + r.err.trimmed() + QLatin1Char('>');
}

// The argument is always passed, empty or not, so the tool gets four arguments every time.
Result act(const char* window, const char* control, const char* action, const char* argument = "") {
    return automation(QStringLiteral("Act"),
                      {quoted(QString::fromLatin1(window)), quoted(QString::fromLatin1(control)),
                       quoted(QString::fromLatin1(action)), quoted(QString::fromLatin1(argument))});
}

class Settings : public ::testing::Test {
protected:
    // A port above 0 means the update server is listening.
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
        ASSERT_GT(server.port(), 0) << "the update server did not start";
        // The keyboard is plugged before each start, so the program finds it already connected.
        sim.plug(Kind::Keyboard, Link::Wired);
    }
    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Data and config go under the temporary home, so the settings written here are the ones
        // read again after the restart.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
        // Update checks go to the test server on 127.0.0.1.
        env.insert(QStringLiteral("ZENTROVI_UPDATE_SERVER"),
                   QStringLiteral("http://127.0.0.1:%1/api/").arg(server.port()));
        // English is set at every start, so after the restart Chinese can only come from the saved
        // setting.
        env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_US"));
        env.remove(QStringLiteral("ZENTROVI_DEVSIM"));
        // Proxy variables are dropped, so no proxy from the environment is used for the local
        // server.
        for (const char* v :
             {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            env.remove(QString::fromLatin1(v));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The simulator's socket is passed with --devsim, which is why ZENTROVI_DEVSIM is removed.
        program.start(QStringLiteral(ZENTROVI_EXE),
                      {QStringLiteral("--automation"), QStringLiteral("--devsim"),
                       QString::fromStdString(sim.socketPath().string())});
        ASSERT_TRUE(program.waitForStarted(10000));
        // The program counts as up only once the main window is listed on the bus.
        ASSERT_TRUE(eventually([] {
            return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("MainWnd"));
        })) << "the program did not come up on the bus";
    }
    void stop() {
        program.terminate();
        if (!program.waitForFinished(10000)) {
            ADD_FAILURE() << "the program did not end on SIGTERM";
            program.kill();
            program.waitForFinished(5000);
        }
    }
    // The test stops the program itself before the restart, so this only ends one that is still
    // running.
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) stop();
    }

    zvtest::PrivateBus bus;
    QTemporaryDir home;
    // The server lists only this one firmware entry, and the test expects it to be offered as
    // V0111.
    zvtest::UpdateTestServer server{{QStringLiteral("MORVA_2_RD52P44E_KB_1=0111")}};
    zv::sim::Simulator sim{std::filesystem::path(home.filePath(QStringLiteral("sim.sock")).toStdString())};
    QProcess program;
};

TEST_F(Settings, UpdateTabOffersTheNewerKeyboardFirmwareAndTheLanguageChoiceSwitchesAndStays) {
    start();
    // The keyboard is connected (its tab is up) before the settings are opened.
    ASSERT_TRUE(eventually([] {
        return automation(QStringLiteral("ListDevices"))
            .out.contains(QLatin1String("keyboard tab=shown connection=wired"));
    })) << automation(QStringLiteral("ListDevices")).out.toStdString();
    // An exit code of 0 means the automation tool's action was accepted.
    ASSERT_EQ(act("MainWnd", "setbtn", "click").exitCode, 0);
    ASSERT_TRUE(eventually(
        [] { return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("SetWnd")); }));

    // The first row is the keyboard with the firmware version the simulator reports (cable: 0110).
    ASSERT_TRUE(eventually([] {
        // Text keys are compared rather than texts, so the check does not depend on the language.
        return property("SetWnd", "update_status_label", "textkey") == "NeedUpdateText";
    })) << property("SetWnd", "update_status_label", "textkey").toStdString();
    EXPECT_EQ(property("SetWnd", "update_name", "text"), QStringLiteral("Keyboard (KB)"));
    EXPECT_EQ(property("SetWnd", "update_cur_ver", "text"), QStringLiteral("V0110"));
    EXPECT_EQ(property("SetWnd", "update_new_ver", "text"), QStringLiteral("V0111"));
    // The overall status follows once every row's check has ended (the program's own row may come later).
    EXPECT_TRUE(eventually([] {
        // This waits for the overall status, which can come after the keyboard's row.
        return property("SetWnd", "Update_Status_text", "textkey") == QStringLiteral("HaveUpdateInfoText");
    })) << property("SetWnd", "Update_Status_text", "textkey").toStdString();

    // Chinese from the list: the open windows switch at once.
    const QString englishLater = property("SetWnd", "laterbtn", "text");
    // Item 0 of the language list is Chinese; the check after the restart expects the same index.
    ASSERT_EQ(act("SetWnd", "Language_combox_info", "select", "0").exitCode, 0);
    EXPECT_TRUE(eventually([] { return property("SetWnd", "laterbtn", "text") == QStringLiteral("稍后"); }))
        << property("SetWnd", "laterbtn", "text").toStdString();
    EXPECT_NE(property("SetWnd", "laterbtn", "text"), englishLater);
    EXPECT_EQ(property("SetWnd", "update_status_label", "text"), QStringLiteral("有新版本"));
    EXPECT_EQ(property("SetWnd", "update_name", "text"), QStringLiteral("键盘 (KB)")) << "the row's name too";
    // The main window is open too, and its text must switch without reopening it.
    EXPECT_EQ(property("MainWnd", "app_subtitle", "text"), QStringLiteral("设备中心"))
        << "the main window too";
    // The program is stopped before the settings file is read.
    stop();

    {
        // The file lies under the config folder that start points XDG_CONFIG_HOME to.
        const QSettings settings(home.filePath(QStringLiteral("config/Talvorn Software/Zentrovi.ini")),
                                 QSettings::IniFormat);
        // The language choice is kept under LANGUAGE as this value.
        EXPECT_EQ(settings.value(QStringLiteral("LANGUAGE")).toInt(), 2052);
    }
    // The restart uses the same home and the English environment again.
    start();
    EXPECT_TRUE(eventually([] {
        return property("MainWnd", "app_subtitle", "text") == QStringLiteral("设备中心");
    })) << "Chinese again after the restart";
    ASSERT_EQ(act("MainWnd", "setbtn", "click").exitCode, 0);
    ASSERT_TRUE(eventually(
        [] { return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("SetWnd")); }));
    // The settings window shows the saved choice selected, and the page's own buttons are in
    // Chinese too.
    EXPECT_EQ(property("SetWnd", "Language_combox_info", "selecteditem"), QStringLiteral("0"));
    EXPECT_EQ(property("SetWnd", "Language_combox_info", "text"), QStringLiteral("简体中文"));
    EXPECT_EQ(property("SetWnd", "laterbtn", "text"), QStringLiteral("稍后"));
}

} // namespace
