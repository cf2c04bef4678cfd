// Synchronised lighting against the devices' own engines: the window with four simulated devices
// (mouse, keyboard, mouse pad, headset by cable, simulator in this process), CPU of the whole
// process over a window of wall time, first with every device running its own effect
// (breathing), then after the same-mode action from the keyboard (the window's thread animates
// one effect for all four, the engines pause). Both phases in one run, alternating. The
// simulator serves the devices on a thread of this process; its share is measured apart, so that
// the program's own cost shows without it.
//
//   sync_lighting_bench [seconds per window, default 60] [rounds, default 1]
#include "app/ControlRegistry.h"
#include "app/DeviceManager.h"
#include "app/ElementCreators.h"
#include "app/LightHandlers.h"
#include "app/MainWnd.h"
#include "common/AppPaths.h"
#include "devices/ZentroviUSBDevice.h"
#include "hid/HidBackend.h"
#include "sim/Simulator.h"
#include "ui/Resource.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

double processCpu() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU seconds of one thread of this process, from /proc (clock-tick resolution).
double threadCpu(pid_t tid) {
    std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/stat");
    const std::string s((std::istreambuf_iterator<char>(f)), {});
    const auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream in(s.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15; ++i) {
        in >> field;
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Share {
    double process = 0;   // of one core
    double simulator = 0; // of one core, included in `process`
};

// Shares of one core over `seconds`.
Share measure(int seconds, pid_t simulatorTid) {
    const double c0 = processCpu();
    const double s0 = threadCpu(simulatorTid);
    runFor(seconds * 1000);
    return {(processCpu() - c0) / seconds, (threadCpu(simulatorTid) - s0) / seconds};
}

void setEffect(zv::devices::CZentroviUSBDevice* d, LightEffect fx) {
    const auto b = fx.toBytes();
    auto w = [&b](int i) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4 && i * 4 + k < LightEffect::kSize; ++k)
            v |= std::uint32_t{b[static_cast<std::size_t>(i * 4 + k)]} << (8 * k);
        return v;
    };
    d->SetLightSettings(w(0), w(1), w(2), w(3));
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    char tmpl[] = "/tmp/zv-synclight-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((dir / "config").string()));
    QApplication app(argc, argv);
    zv::ui::CResourceManager::Instance().SetResourcePath(
        QString::fromStdString(zv::paths::skinDir().string()));
    zv::app::registerControlClasses();

    zv::sim::Simulator sim(dir / "sim.sock");
    for (auto kind :
         {zv::sim::Kind::Mouse, zv::sim::Kind::Keyboard, zv::sim::Kind::MousePad, zv::sim::Kind::Headset})
        sim.plug(kind, zv::sim::Link::Wired);
    zv::hid::UseDevsim((dir / "sim.sock").string());
    int rc = 0;
    {
        zv::app::CMainWnd main(nullptr);
        zv::app::addElementCreators(main);
        auto* devices = new zv::app::DeviceManager(main);
        auto* lights = new zv::app::LightHandlers(main);
        if (!main.Create(nullptr, QStringLiteral("Talvorn Software"))) return 1;
        main.ShowWindow();
        for (int i = 0; i < 100 && devices->VisibleTabs() < 4; ++i) runFor(100);
        if (devices->VisibleTabs() < 4) {
            std::fprintf(stderr, "the four devices did not show\n");
            return 1;
        }
        // The simulator's serving thread is the one that reports the light frames it receives.
        std::atomic<pid_t> simulatorTid{0};
        const pid_t self = gettid();
        sim.setObserver([&simulatorTid, self](const zv::sim::TrafficEvent&) {
            if (gettid() != self) simulatorTid.store(gettid());
        });
        for (int i = 0; i < 50 && simulatorTid.load() == 0; ++i) runFor(100);
        sim.setObserver(nullptr);
        if (simulatorTid.load() == 0) {
            std::fprintf(stderr, "no traffic from the simulator's thread\n");
            return 1;
        }
        auto own = [&] {
            // each device breathing on its own (common type 0 per kind)
            const int modes[] = {2, 5, 2, 2};
            for (int k = 0; k < 4; ++k) {
                auto* d = devices->Device(k);
                d->Channel().syncFlag = 0;
                LightEffect fx;
                fx.selectItem = static_cast<std::uint8_t>(modes[k]);
                fx.light = 4, fx.speed = 4, fx.red = 255, fx.green = 64;
                setEffect(d, fx);
                d->WakeLightEffects();
            }
        };
        std::printf("| round | own engines (%% of a core) | synchronised (%% of a core) | ratio | simulator "
                    "in them | program alone: own engines | synchronised | ratio |\n"
                    "|---|---|---|---|---|---|---|---|\n");
        for (int r = 0; r < rounds; ++r) {
            own();
            runFor(2000);
            const Share engines = measure(seconds, simulatorTid.load());
            if (!lights->SameMode(devices->Device(1))) rc = 1;
            runFor(2000);
            const Share synced = measure(seconds, simulatorTid.load());
            const double ownAlone = engines.process - engines.simulator;
            const double syncAlone = synced.process - synced.simulator;
            std::printf("| %d | %.2f | %.2f | %.2f | %.2f / %.2f | %.2f | %.2f | %.2f |\n", r + 1,
                        engines.process * 100, synced.process * 100,
                        engines.process > 0 ? synced.process / engines.process : 0.0, engines.simulator * 100,
                        synced.simulator * 100, ownAlone * 100, syncAlone * 100,
                        ownAlone > 0 ? syncAlone / ownAlone : 0.0);
            std::fflush(stdout);
        }
        main.Close(zv::ui::IDOK);
    }
    zv::hid::SetDefaultBackend(nullptr);
    std::filesystem::remove_all(dir);
    return rc;
}
