// LoadFromDevice of the mouse on the simulator with the 1 ms USB model, by cable and through the
// receiver: wall time per load against the floor the model allows, one 1 ms frame per exchange
// (a request goes out in one frame, its reply comes back in the next), and that floor with the
// 10 ms the protocol makes EndConfig wait before it is sent.
//
//   mouse_load_bench [loads]
#include "devices/MouseDevice.h"
#include "hid/HidBackend.h"
#include "hid/HidDevice.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Looks through the default backend's paths for one holding "pid_" plus the id as four lowercase
// hex digits plus "&mi_", for example "pid_7c1f&mi_", and also "&col04". It returns the first
// match, or an empty string when listing fails or nothing matches.
std::string interfacePath(std::uint16_t productId) {
    zv::hid::HidDevice scan;
    if (!scan.EnumeratePaths()) return {};
    char want[32];
    std::snprintf(want, sizeof want, "pid_%04x&mi_", productId);
    while (const char* p = scan.NextPath()) {
        const std::string s(p);
        if (s.find(want) != std::string::npos && s.find("&col04") != std::string::npos) return s;
    }
    return {};
}

// Counts come from the last timed load only, not summed over the run.
struct Figures {
    double medianMs = 0;
    std::uint64_t exchanges = 0;
    std::uint64_t ends = 0; // EndConfig, each sent 10 ms after it is called
};

// Plugs one mouse on the given link, points a mouse device at it with the default data copied over
// its profile document, then times repeated loads. It exits the process with status 1 if the
// command interface cannot be opened, which includes the empty path.
Figures measure(zv::sim::Simulator& sim, zv::sim::Link link, int loads) {
    const bool rx = link == zv::sim::Link::Receiver;
    const int dev = sim.plug(zv::sim::Kind::Mouse, link);
    zv::devices::CZentroviMouseDevice mouse;
    mouse.SetKindName(QStringLiteral("mouse"));
    mouse.SetKindIndex(0);
    mouse.SetDataIndex(1);
    mouse.SetLedCount(15);
    mouse.SetKeyCount(11);
    mouse.SetProfileFileName(QStringLiteral("bench"));
    std::filesystem::copy_file(mouse.DefaultDataDocument(), mouse.ProfileDocument(),
                               std::filesystem::copy_options::overwrite_existing);
    zv::hid::InterfaceRecord record{};
    record.connectionType = rx ? zv::hid::kConnMouseReceiver : zv::hid::kConnMouseWired;
    mouse.SetInterfaceRecord(record);
    mouse.Channel().SetConnectionMode(rx ? 2 : 1);
    if (!mouse.Channel().OpenInterface(rx ? 2 : 1, interfacePath(rx ? 0x7c20 : 0x7c1f))) {
        std::fprintf(stderr, "mouse_load_bench: no mouse interface\n");
        std::exit(1);
    }
    // Three untimed loads come first, so the timed ones do not carry first-load work.
    for (int i = 0; i < 3; ++i) mouse.LoadFromDevice(); // files cached, engine started once
    std::vector<double> ms;
    std::uint64_t exchanges = 0, ends = 0;
    for (int i = 0; i < loads; ++i) {
        const auto before = sim.requests(dev);
        const auto endsBefore = sim.requests(dev, zv::sim::cmd::EndConfig);
        const auto t0 = std::chrono::steady_clock::now();
        mouse.LoadFromDevice();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        // These counts are overwritten on every load, so the figures keep the last load's request
        // and EndConfig counts.
        exchanges = sim.requests(dev) - before;
        ends = sim.requests(dev, zv::sim::cmd::EndConfig) - endsBefore;
    }
    mouse.Shutdown();
    sim.unplug(dev);
    std::sort(ms.begin(), ms.end());
    // Picks the middle of the sorted times, or the upper middle for an even count: 50 loads give
    // index 25. main keeps loads at 1 or more, so ms is never empty here.
    return {ms[ms.size() / 2], exchanges, ends};
}

} // namespace

int main(int argc, char** argv) {
    // A non-numeric or zero argument gives 0 from atoi and is raised to 1.
    const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    // Both variables are set before QApplication is built, because Qt reads the platform name when
    // the application is created.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    char tmpl[] = "/tmp/zv-mouse-bench-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir.string()));
    QApplication app(argc, argv);
    int rc = 0;
    {
        zv::sim::Simulator sim(dir / "sim.sock");
        zv::hid::UseDevsim(sim.socketPath().string());
        sim.setUsbInterval(true);
        std::printf("LoadFromDevice of the mouse, 1 ms USB model, median of %d loads\n", loads);
        for (auto link : {zv::sim::Link::Wired, zv::sim::Link::Receiver}) {
            const Figures f = measure(sim, link, loads);
            const double frames = static_cast<double>(f.exchanges);
            // Each exchange costs one 1 ms frame and each EndConfig another 10 ms. For example, 40
            // exchanges and 1 EndConfig give a floor of 50 ms, and a 55 ms median gives a ratio of
            // 1.10, which meets the goal.
            const double floor = frames + 10.0 * static_cast<double>(f.ends);
            const double ratio = floor > 0 ? f.medianMs / floor : 0;
            std::printf(
                "%-8s %6.2f ms; %2.0f exchanges x 1 ms = %4.1f ms (ratio %.2f); with the EndConfig pause "
                "%4.1f ms (ratio %.2f) %s\n",
                link == zv::sim::Link::Wired ? "cable" : "receiver", f.medianMs, frames, frames,
                frames > 0 ? f.medianMs / frames : 0, floor, ratio,
                ratio <= 1.2 ? "goal 1.2 met" : "goal 1.2 missed");
            // Either link missing the goal makes the exit status 2, and a later pass does not
            // reset it.
            if (ratio > 1.2) rc = 2;
        }
        // The default backend is cleared while the simulator it points at still exists.
        zv::hid::SetDefaultBackend(nullptr);
    }
    std::filesystem::remove_all(dir);
    return rc;
}
