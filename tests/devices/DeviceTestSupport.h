#pragma once
// A simulator in a private folder that every HidDevice of the test reaches, the interface paths
// it lists, and a device page put together in code the way a page skin builds it.
#include "app/QtTestApp.h"
#include "hid/HidBackend.h"
#include "hid/HidDevice.h"
#include "sim/Simulator.h"

#include <QStackedWidget>
#include <QWidget>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace zvtest {

// Every write the device posted has come back (its writer thread runs them off the UI thread).
template <class Device> bool writesDone(const Device& d) {
    return waitFor([&] { return !d.WritesPending(); });
}

struct SimFolder {
    std::filesystem::path path;
    SimFolder() {
        char tmpl[] = "/tmp/zv-dev-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~SimFolder() { std::filesystem::remove_all(path); }
};

struct SimBench {
    SimFolder dir;
    zv::sim::Simulator sim{dir.path / "sim.sock"};
    SimBench() { zv::hid::UseDevsim(sim.socketPath().string()); }
    ~SimBench() { zv::hid::SetDefaultBackend(nullptr); }

    // The path of a present interface with this product id and collection ("" when none).
    std::string path(std::uint16_t productId, int collection) {
        zv::hid::HidDevice scan;
        if (!scan.EnumeratePaths()) return {};
        char want[32];
        std::snprintf(want, sizeof want, "pid_%04x&mi_", productId);
        char col[16];
        std::snprintf(col, sizeof col, "&col%02x", collection);
        while (const char* p = scan.NextPath()) {
            const std::string s(p);
            if (s.find(want) != std::string::npos && (collection == 0 || s.find(col) != std::string::npos))
                return s;
        }
        return {};
    }
};

// A widget that says it is of skin class `cls`, as the builder marks the controls it creates.
inline QWidget* skinControl(const char* cls, const QString& name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setProperty("zv_class", QString::fromLatin1(cls));
    return w;
}

// Fills a device page: a select panel with "key_<i>" buttons and buttons whose user data is
// "light_<j>", and the two function tab layouts.
inline void fillPage(QWidget* page, int keys, int leds, int extraKey = -1) {
    QWidget* panel = skinControl("SelectPanel", QStringLiteral("device_key_light"), page);
    for (int i = 0; i < keys; ++i) skinControl("DeviceKeyButton", QStringLiteral("key_%1").arg(i), panel);
    if (extraKey >= 0) skinControl("DeviceKeyButton", QStringLiteral("key_%1").arg(extraKey), panel);
    for (int j = 0; j < leds; ++j) {
        QWidget* b = skinControl("DeviceKeyButton", QStringLiteral("led_%1").arg(j), panel);
        b->setProperty("userdata", QStringLiteral("light_%1").arg(j));
    }
    auto* functions = new QStackedWidget(page);
    functions->setObjectName(QStringLiteral("device_function_switch"));
    for (int i = 0; i < 4; ++i) functions->addWidget(new QWidget);
    auto* keyFunctions = new QStackedWidget(page);
    keyFunctions->setObjectName(QStringLiteral("device_key_function_switch"));
    for (int i = 0; i < 3; ++i) keyFunctions->addWidget(new QWidget);
}

} // namespace zvtest
