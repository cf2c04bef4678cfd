#pragma once
// A capture sink that keeps what it gets, and waiting on it while events run.

#include "input/InputCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <vector>

namespace zvtest {

inline QCoreApplication& coreApp() {
    static int argc = 1;
    static char name[] = "zentrovi-input-test";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// One event as a line: "key 1E down", "key 1C e up", "mouse 201 x1 12,34".
struct Recorded : zv::input::CaptureSink {
    std::vector<std::string> lines;
    void CapturedKey(const zv::macros::CapturedKey& k) override {
        char buf[32];
        std::snprintf(buf, sizeof buf, "key %02X%s %s", k.scanCode, k.extended ? " e" : "",
                      k.press ? "down" : "up");
        lines.emplace_back(buf);
    }
    void CapturedMouse(const zv::macros::CapturedMouse& m) override {
        char buf[48];
        std::snprintf(buf, sizeof buf, "mouse %X x%u %d,%d", m.message, m.xButton, m.x, m.y);
        lines.emplace_back(buf);
    }
};

} // namespace zvtest
