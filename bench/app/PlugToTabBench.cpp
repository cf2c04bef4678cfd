// Plug to tab shown: the main window with its device manager runs in this process on a simulator
// with the 1 ms USB model; each round plugs a wired mouse and measures until the mouse's tab is
// visible, then unplugs it and waits for the tab to go.
//
//   plug_to_tab_bench [rounds]
#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/MainWnd.h"
#include "app/ControlRegistry.h"
#include "controls/DeviceOption.h"
#include "hid/HidBackend.h"
#include "sim/Simulator.h"
#include "ui/Resource.h"
#include "common/AppPaths.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// Pumps the Qt event loop until `done` returns true, rechecking it after each pass over pending
// events (each pass lasts at most 1 ms). Returns false once more than `timeoutMs` has elapsed, so
// a condition that never holds ends as a timeout.
bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    char tmpl[] = "/tmp/zv-plug-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
    QApplication app(argc, argv);
    zv::ui::CResourceManager::Instance().SetResourcePath(QString::fromStdString(zv::paths::skinDir().string()));
    zv::app::registerControlClasses();

    zv::sim::Simulator sim(dir / "sim.sock");
    sim.setUsbInterval(true);
    zv::hid::UseDevsim((dir / "sim.sock").string());

    std::vector<double> ms;
    {
        zv::app::CMainWnd main(nullptr);
        zv::app::addElementCreators(main);
        auto* devices = new zv::app::DeviceManager(main);
        if (!main.Create(nullptr, QStringLiteral("Talvorn Software"))) return 1;
        main.ShowWindow();
        // Waits for the device manager's first discovery pass before any plug, so round 0 does not
        // also time the start of discovery. The result is ignored: after 5 s the rounds start
        // anyway.
        runUntil([&] { return devices->FirstPassNotices() > 0; }, 5000);
        // The only plugged device is the mouse, so its tab is looked for at index 0. The tab
        // counts as shown only when the item exists and is visible.
        auto tabShown = [&] {
            zv::controls::CDeviceOptionUI* item = devices->TabItem(0);
            return item && item->IsItemVisible();
        };
        for (int r = 0; r < rounds; ++r) {
            // plug at a random moment of the discovery's 100 ms cycle
            runUntil([] { return false; }, 37 * (r % 3) + 20);
            // Taken before `plug`, so the time also covers the simulator's plug call.
            const auto t0 = std::chrono::steady_clock::now();
            const int mouse = sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
            if (!runUntil(tabShown, 5000)) {
                std::fprintf(stderr, "round %d: the tab did not show\n", r);
                return 1;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            // Waiting for the tab to go means the next round starts from an empty tab list; a
            // timeout here is not checked.
            sim.unplug(mouse);
            runUntil([&] { return !tabShown(); }, 5000);
        }
        // Closed inside the block, so the window and its device manager are gone before the
        // results print and the folder is removed.
        main.Close(zv::ui::IDOK);
    }
    // Sorted so that `ms[size / 2]` is the median. With an even count it is the upper middle
    // value: for 10 rounds, index 5, the sixth smallest.
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms) sum += v;
    std::printf("plug to tab shown, wired mouse, 1 ms USB model, %d rounds: median %.1f ms, mean %.1f ms, "
                "min %.1f ms, max %.1f ms\n",
                rounds, ms[ms.size() / 2], sum / static_cast<double>(ms.size()), ms.front(), ms.back());
    std::filesystem::remove_all(dir);
    return 0;
}
