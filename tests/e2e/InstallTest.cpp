// The program as installed by `cmake --install`: it finds its data next to itself, never in the
// source tree it was built from, and says so clearly when the data is missing. Also the command
// line where there is no display at all.
#include "E2eSupport.h"
#include "app/PrivateBus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>

namespace {

using namespace zvtest::e2e;

// Unlike the shared run, this one takes an environment and a working directory, waits 60 s by
// default, and leaves stdout untrimmed. A crash gives -3, and a timeout kills the child and
// reports "did not finish".
Result run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
           const QString& workDir = QString(), int timeoutMs = 60000) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    p.start(program, args);
    Result r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(3000);
        r.err = QStringLiteral("did not finish");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A user's environment: private folders and bus, nothing that points at the source tree.
QProcessEnvironment userEnvironment(const QTemporaryDir& home, const zvtest::PrivateBus* bus) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("ZENTROVI_DATA_DIR"));
    env.remove(QStringLiteral("ZENTROVI_DEVSIM"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    if (bus) env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
    return env;
}

} // namespace

TEST(Installed, FindsItsDataBesideItselfAndNeverInTheSourceTree) {
    QTemporaryDir prefix, home;
    ASSERT_TRUE(prefix.isValid() && home.isValid());
    // Installs the build into a fresh prefix, allowing up to 120 s.
    const Result install = run(QStringLiteral(ZENTROVI_CMAKE),
                               {QStringLiteral("--install"), QStringLiteral(ZENTROVI_BUILD_DIR),
                                QStringLiteral("--prefix"), prefix.path()},
                               QProcessEnvironment::systemEnvironment(), QString(), 120000);
    ASSERT_EQ(install.exitCode, 0) << install.out.toStdString() << install.err.toStdString();
    const QString exe = prefix.filePath(QStringLiteral("bin/zentrovi"));
    const QString data = prefix.filePath(QStringLiteral("share/zentrovi"));
    ASSERT_TRUE(QFileInfo(exe).isExecutable());
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/skin/XML_MAIN.ui")));
    EXPECT_TRUE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/applications/zentrovi.desktop"))));
    EXPECT_TRUE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/man/man1/zentrovi.1"))));
    // The installed tree must not contain the marker that would point the program back at its
    // build.
    EXPECT_FALSE(QFileInfo::exists(prefix.filePath(QStringLiteral("bin/zentrovi-source-tree"))))
        << "the build-tree marker must not be installed";

    {
        // Started as a user would, from the home folder: the main window comes up.
        zvtest::PrivateBus bus;
        ASSERT_TRUE(bus.ok());
        QProcess program;
        program.setProcessEnvironment(userEnvironment(home, &bus));
        // Started from the home folder with no ZENTROVI_DATA_DIR, the program can find its data
        // only beside its own binary.
        program.setWorkingDirectory(home.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(exe, {QStringLiteral("--automation")});
        ASSERT_TRUE(program.waitForStarted(10000));
        const QStringList ask = {
            QStringLiteral("call"),          QStringLiteral("--session"),
            QStringLiteral("--dest"),        QStringLiteral("com.talvorn.Zentrovi"),
            QStringLiteral("--object-path"), QStringLiteral("/com/talvorn/Zentrovi/Automation"),
            QStringLiteral("--method"),      QStringLiteral("com.talvorn.Zentrovi.Automation.GetProperty"),
            QStringLiteral("MainWnd"),       QStringLiteral("root"),
            QStringLiteral("shown")};
        const QProcessEnvironment env = userEnvironment(home, &bus);
        // The program must still be running each time GetProperty is asked for root's shown
        // property. A crash then fails the check instead of a stale answer passing.
        EXPECT_TRUE(eventually([&] {
            return program.state() == QProcess::Running &&
                   run(QStringLiteral("gdbus"), ask, env).out.contains(QLatin1String("true"));
        })) << "the installed program did not show its main window";
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), 0);
    }

    // With its data gone the installed program stops with the reason, although the source tree
    // it was built from is still there.
    ASSERT_TRUE(QDir().rename(data, data + QStringLiteral(".away")));
    const Result gone = run(exe, {}, userEnvironment(home, nullptr), home.path());
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.err.contains(QLatin1String("data is missing"))) << gone.err.toStdString();
    EXPECT_TRUE(gone.err.contains(data)) << gone.err.toStdString();
}

TEST(Installed, AnEmptyDataFolderInTheEnvironmentIsReported) {
    QTemporaryDir home, empty;
    ASSERT_TRUE(home.isValid() && empty.isValid());
    QProcessEnvironment env = userEnvironment(home, nullptr);
    env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), empty.path());
    // The build-tree binary with ZENTROVI_DATA_DIR set to an empty folder must exit with 1 and
    // name that folder.
    const Result r = run(QStringLiteral(ZENTROVI_EXE), {}, env, home.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("data is missing"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(empty.path())) << r.err.toStdString();
}

// Where a user can see a dialog, the missing data is shown in one too; it ends the program.
TEST(Installed, MissingDataIsShownInADialogOnADisplay) {
    // Without an X display there is nothing to show the dialog on, so the test is skipped.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "no X display";
    QTemporaryDir home, empty;
    ASSERT_TRUE(home.isValid() && empty.isValid());
    QProcessEnvironment env = userEnvironment(home, nullptr);
    // The xcb platform replaces the offscreen one from userEnvironment, so the dialog becomes a
    // real X window.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), empty.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZENTROVI_EXE), QStringList{});
    ASSERT_TRUE(program.waitForStarted(10000));
    QString window;
    EXPECT_TRUE(eventually([&] {
        // Searches for windows of this process named exactly Zentrovi. The first line of xdotool's
        // output is the window id.
        const Result found =
            run(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(program.processId()),
                 QStringLiteral("--name"), QStringLiteral("^Zentrovi$")},
                QProcessEnvironment::systemEnvironment());
        window = found.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
        return !window.isEmpty();
    })) << "no dialog appeared";
    if (!window.isEmpty()) {
        // Return dismisses the dialog. The program must then exit with 1 and print the same
        // message on stderr.
        run(QStringLiteral("xdotool"),
            {QStringLiteral("key"), QStringLiteral("--window"), window, QStringLiteral("Return")},
            QProcessEnvironment::systemEnvironment());
    }
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished(3000);
        FAIL() << "the dialog did not end the program";
    }
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(QLatin1String("data is missing")));
}

TEST(CommandLine, HelpAndVersionWorkWithoutADisplay) {
    QTemporaryDir home;
    QProcessEnvironment env = userEnvironment(home, nullptr);
    // All display variables are removed, so any need for a display would make these runs fail.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    // Each case is an argument, the expected exit code, and a text that must appear on stdout or
    // stderr.
    const struct {
        const char* arg;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--help", 0, "--devsim"}, {"--version", 0, "0."}, {"--no-such-option", 1, "no-such-option"}};
    for (const auto& c : cases) {
        const Result r = run(QStringLiteral(ZENTROVI_EXE), {QString::fromLatin1(c.arg)}, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arg << r.err.toStdString();
        EXPECT_TRUE((r.out + r.err).contains(QLatin1String(c.says)))
            << c.arg << (r.out + r.err).toStdString();
    }
}

TEST(CommandLine, ASimulatorSocketNobodyListensOnIsToldOnTheTerminal) {
    QTemporaryDir home;
    zvtest::PrivateBus bus;
    ASSERT_TRUE(home.isValid() && bus.ok());
    // A socket path inside home that nothing listens on.
    const QString socket = home.filePath(QStringLiteral("nobody.sock"));
    QProcessEnvironment env = userEnvironment(home, &bus);
    env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZENTROVI_EXE), {QStringLiteral("--devsim"), socket});
    ASSERT_TRUE(program.waitForStarted(10000));
    QString err;
    EXPECT_TRUE(eventually([&] {
        // readAllStandardError consumes what it reads, so the text is gathered across polls until
        // the message with the socket path appears.
        program.waitForReadyRead(50);
        err += QString::fromUtf8(program.readAllStandardError());
        return err.contains(QStringLiteral("does not answer at ") + socket);
    })) << err.toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    EXPECT_TRUE(program.waitForFinished(20000));
}
