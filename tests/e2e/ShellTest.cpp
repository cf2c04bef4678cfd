// Starts the program with --automation on a bus of its own and drives it with gdbus alone:
// single instance, controls, properties, light control, screenshots and the ending.
#include "E2eSupport.h"
#include "app/PrivateBus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace {

// The bus name the program holds; the LightControlRequest call below goes to it through gdbus
// directly, not through the automation helper.
constexpr char kService[] = "com.talvorn.Zentrovi";

using namespace zvtest::e2e;

// "('text',)" -> "text"
QString property(const char* window, const char* control, const char* name) {
    const Result r = automation(QStringLiteral("GetProperty"),
                                {quoted(QString::fromLatin1(window)), quoted(QString::fromLatin1(control)),
                                 quoted(QString::fromLatin1(name))});
    QString v = r.out;
    // gdbus prints a one-string reply as a tuple, so "('true',)" (9 characters) gives mid(2, 4) =
    // "true"; any other output, such as an empty one from a failed call, becomes an "<error: ...>"
    // text holding stderr, which no expected value equals, so the comparison fails and shows why.
    if (v.startsWith(QLatin1String("('")) && v.endsWith(QLatin1String("',)"))) return v.mid(2, v.size() - 5);
    return QStringLiteral("<error: ") + r.err.trimmed() + QLatin1Char('>');
}

// Each test gets a fresh private bus, an empty temporary home and one running instance started
// with --automation, already listed on the bus when the test body begins.
class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body; TearDown still runs.
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        // The program's session bus is the private daemon, so the name it takes lives only there;
        // env is kept so later starts join the same bus.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Data and settings the program writes land under the temporary directory and go away with
        // it.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
        first.setProcessEnvironment(env);
        // Only stderr is forwarded to the test's output; stdout stays with QProcess.
        first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        first.start(QStringLiteral(ZENTROVI_EXE), {QStringLiteral("--automation")});
        ASSERT_TRUE(first.waitForStarted(10000));
        // A launched process need not have its automation interface on the bus yet, so ListWindows
        // is asked again until MainWnd appears.
        ASSERT_TRUE(eventually([] {
            return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("MainWnd"));
        })) << "the program did not come up on the bus";
    }
    void TearDown() override {
        // A process that has already ended, as in the termination test, is skipped; kill is enough
        // because ending cleanly is checked only in that test.
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(5000);
        }
    }

    // Members are destroyed in reverse order, so first goes before the bus daemon it talks to.
    zvtest::PrivateBus bus;
    QTemporaryDir home;
    QProcessEnvironment env;
    QProcess first;
};

} // namespace

// Minimises the first instance, then starts a second one on the same bus without --automation; the
// second must end by itself with code 0 while the first keeps running and is shown again.
TEST_F(Shell, SecondStartExitsZeroAndBringsTheFirstToTheFront) {
    ASSERT_EQ(automation(QStringLiteral("Act"),
                         {quoted(QStringLiteral("MainWnd")), quoted(QStringLiteral("minbtn")),
                          quoted(QStringLiteral("click")), quoted(QString())})
                  .exitCode,
              0);
    // The window must be minimised beforehand, or the later "false" would prove nothing about the
    // second start.
    EXPECT_TRUE(eventually([] { return property("MainWnd", "root", "minimized") == QLatin1String("true"); }));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ZENTROVI_EXE), QStringList{});
    // waitForFinished gives false after 30 s, so a second instance that stays up fails the test
    // here.
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(
        eventually([] { return property("MainWnd", "root", "minimized") == QLatin1String("false"); }));
    EXPECT_EQ(property("MainWnd", "root", "shown"), QStringLiteral("true"));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(Shell, ControlsPropertiesLightControlAndScreenshot) {
    const Result list = automation(QStringLiteral("ListControls"), {quoted(QStringLiteral("MainWnd"))});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    // Names are matched with their quotes, so a name found only inside a longer one does not pass.
    for (const char* name : {"closebtn", "minbtn", "control_light_status", "device_select_layout",
                             "device_switch", "No_device_Link"})
        EXPECT_TRUE(list.out.contains(QLatin1Char('\'') + QLatin1String(name) + QLatin1Char('\''))) << name;

    EXPECT_EQ(property("MainWnd", "control_light_status", "textkey"),
              QStringLiteral("light_control_on_text"));
    EXPECT_EQ(property("MainWnd", "No_device_Link", "visible"), QStringLiteral("true"));
    EXPECT_EQ(property("MainWnd", "minbtn", "enabled"), QStringLiteral("true"));

    // Another program asks for the lighting.
    const Result req = run(QStringLiteral("gdbus"),
                           {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                            QString::fromLatin1(kService), QStringLiteral("--object-path"),
                            QStringLiteral("/com/talvorn/Zentrovi"), QStringLiteral("--method"),
                            QStringLiteral("com.talvorn.Zentrovi.LightControlRequest"), QStringLiteral("1"),
                            QStringLiteral("0")});
    ASSERT_EQ(req.exitCode, 0) << req.err.toStdString();
    // Read once, not polled: the change must be visible by the time the gdbus call has returned.
    EXPECT_EQ(property("MainWnd", "control_light_status", "textkey"),
              QStringLiteral("light_control_off_text"));
    // And the user takes it back with the button.
    automation(QStringLiteral("Act"),
               {quoted(QStringLiteral("MainWnd")), quoted(QStringLiteral("control_light_status")),
                quoted(QStringLiteral("click")), quoted(QString())});
    EXPECT_EQ(property("MainWnd", "control_light_status", "textkey"),
              QStringLiteral("light_control_on_text"));

    // Bad requests are answered with errors, not acted on.
    EXPECT_NE(automation(QStringLiteral("Act"),
                         {quoted(QStringLiteral("MainWnd")), quoted(QStringLiteral("nosuch")),
                          quoted(QStringLiteral("click")), quoted(QString())})
                  .exitCode,
              0);
    EXPECT_NE(automation(QStringLiteral("Screenshot"),
                         {quoted(QStringLiteral("MainWnd")), quoted(QStringLiteral("rel.png"))})
                  .exitCode,
              0);

    const QString shot = home.filePath(QStringLiteral("main.png"));
    const Result s =
        automation(QStringLiteral("Screenshot"), {quoted(QStringLiteral("MainWnd")), quoted(shot)});
    ASSERT_EQ(s.exitCode, 0) << s.err.toStdString();
    // A lower bound only, enough to tell a written image from an empty file.
    EXPECT_GT(QFileInfo(shot).size(), 1000);
}

TEST_F(Shell, TerminationEndsTheProgramCleanly) {
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    // The name is free again: a new start becomes the running instance.
    QProcess again;
    again.setProcessEnvironment(env);
    // The restart is a local process that TearDown does not see, so it is signalled at the end of
    // this test.
    again.start(QStringLiteral(ZENTROVI_EXE), {QStringLiteral("--automation")});
    ASSERT_TRUE(again.waitForStarted(10000));
    EXPECT_TRUE(eventually(
        [] { return automation(QStringLiteral("ListWindows")).out.contains(QLatin1String("MainWnd")); }));
    ::kill(static_cast<pid_t>(again.processId()), SIGTERM);
    EXPECT_TRUE(again.waitForFinished(10000));
}
