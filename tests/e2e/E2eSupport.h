#pragma once
// What the end-to-end drivers share: starting a process and waiting for it, the automation
// interface through gdbus, and waiting for a condition.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

namespace zvtest::e2e {

struct Result {
    int exitCode = -1; // -3: the process crashed
    QString out, err;  // out trimmed
};

inline Result run(const QString& program, const QStringList& args, int timeoutMs = 20000) {
    QProcess p;
    p.start(program, args);
    Result r;
    if (!p.waitForStarted(5000) || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        r.err = QStringLiteral("did not finish");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
    r.out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A method of the program's automation interface, called with gdbus on the session bus.
inline Result automation(const QString& method, const QStringList& args = {}) {
    return run(QStringLiteral("gdbus"),
               QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                           QStringLiteral("com.talvorn.Zentrovi"), QStringLiteral("--object-path"),
                           QStringLiteral("/com/talvorn/Zentrovi/Automation"), QStringLiteral("--method"),
                           QStringLiteral("com.talvorn.Zentrovi.Automation.") + method} +
                   args);
}

// A gdbus string argument.
inline QString quoted(const QString& s) {
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Starts the program as a user would, with --automation, on a session bus, user folders under
// `home` and the simulator's socket; false when it did not start.
inline bool startProgram(QProcess& program, const QString& busAddress, const QString& home,
                         const QString& simSocket) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("ZENTROVI_DATA_DIR"), QStringLiteral(ZENTROVI_SOURCE_DIR));
    env.remove(QStringLiteral("ZENTROVI_DEVSIM"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(ZENTROVI_EXE),
                  {QStringLiteral("--automation"), QStringLiteral("--devsim"), simSocket});
    return program.waitForStarted(10000);
}

// Whether a control of the main window ("kind/name") is enabled. A mouse's or keyboard's page takes
// changes once its device's settings are read; until then its controls are disabled.
inline bool enabled(const QString& control) {
    return automation(QStringLiteral("GetProperty"),
                      {quoted(QStringLiteral("MainWnd")), quoted(control), quoted(QStringLiteral("enabled"))})
               .out == QLatin1String("('true',)");
}

inline bool eventually(const std::function<bool()>& done, int timeoutMs = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace zvtest::e2e
