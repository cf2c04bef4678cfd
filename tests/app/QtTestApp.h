#pragma once
// One QApplication for a Qt test binary, and waiting on a condition while events run.

#include <QApplication>
#include <QElapsedTimer>

#include <cstdlib>
#include <functional>

namespace zvtest {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "zentrovi-test";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *app;
}

// Runs events until `done` holds or `timeoutMs` passed; returns done().
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace zvtest
