// The keyboard: LoadFromDevice on the simulator with the 1 ms USB model against the physical floor
// (the reports it exchanged x 1 ms each way), and the cost of one preview frame of the keyboard
// page in the wave (SendLightState plus painting the cells that changed), over a few seconds.
//
//   keyboard_bench [rounds, default 5] [preview seconds, default 5]
#include "controls/DeviceKeyButton.h"
#include "controls/SelectPanel.h"
#include "devices/KeyboardDevice.h"
#include "hid/HidBackend.h"
#include "hid/HidDevice.h"
#include "sim/Simulator.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZENTROVI_DATA_DIR", ZENTROVI_SOURCE_DIR);
    char tmpl[] = "/tmp/zv-kbbench-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int previewSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    zv::sim::Simulator sim(dir / "sim.sock");
    zv::hid::UseDevsim(sim.socketPath().string());
    sim.setUsbInterval(true);
    const int kb = sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);

    // ---- LoadFromDevice against its floor ----
    auto make = [&] {
        auto d = std::make_unique<zv::devices::CZentroviKeyboardDevice>();
        d->SetKindName(QStringLiteral("keyboard"));
        d->SetKindIndex(1);
        d->SetProfileFileName(QStringLiteral("bench"));
        d->SetKeyCount(170);
        d->SetLedCount(170);
        std::filesystem::copy_file(d->DefaultDataDocument(), d->ProfileDocument(),
                                   std::filesystem::copy_options::overwrite_existing);
        d->Channel().OpenInterface(1, interfacePath(0x505b));
        return d;
    };
    double best = 1e9, worst = 0;
    std::uint64_t reports = 0;
    for (int r = 0; r < rounds; ++r) {
        auto d = make();
        const auto before = sim.requests(kb);
        QElapsedTimer t;
        t.start();
        d->LoadFromDevice();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        reports = sim.requests(kb) - before;
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
    const double floorMs = 2.0 * static_cast<double>(reports);
    std::printf("LoadFromDevice, keyboard by cable, 1 ms USB model: %llu exchanges, floor %.0f ms; "
                "best %.1f ms (%.2fx), worst %.1f ms\n",
                static_cast<unsigned long long>(reports), floorMs, best, best / floorMs, worst);

    // ---- preview frames of the page in the wave ----
    sim.setUsbInterval(false);
    QWidget window;
    window.resize(1100, 320);
    auto d = make();
    d->setParent(&window);
    d->setGeometry(0, 0, 1100, 320);
    // The page as the skin lays it out: 170 key caps of a full-size board on a select panel.
    d->SetPageXmlName(QStringLiteral("keyboard"));
    auto* panel = new zv::controls::CSelectPanelUI(d.get());
    panel->setProperty("zv_class", QStringLiteral("SelectPanel"));
    panel->setGeometry(0, 0, 1100, 320);
    for (int i = 0; i < 170; ++i) {
        auto* b = new zv::controls::CDeviceKeyButtonUI(panel);
        b->setObjectName(QStringLiteral("key_%1").arg(i));
        b->setProperty("zv_class", QStringLiteral("DeviceKeyButton"));
        b->setProperty("userdata", QStringLiteral("light_%1").arg(i));
        b->setText(QStringLiteral("K"));
        b->setGeometry(14 + (i % 24) * 36, 14 + (i / 24) * 36, 33, 33);
    }
    d->BuildPage();
    d->SetWindowActive(true); // the user looks at the page
    window.show();
    d->LoadFromDevice(); // the simulated keyboard starts in the wave
    app.processEvents();
    QElapsedTimer wall;
    wall.start();
    QElapsedTimer busy;
    qint64 busyNs = 0;
    long ticks = 0;
    const std::uint64_t repaints0 = d->PreviewRepaints();
    while (wall.elapsed() < previewSeconds * 1000) {
        busy.start();
        d->SendLightState();
        app.processEvents(); // the cells that changed paint here
        busyNs += busy.nsecsElapsed();
        ++ticks;
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // the device tab's light tick
    }
    const std::uint64_t cells = d->PreviewRepaints() - repaints0;
    const double frames = static_cast<double>(previewSeconds) * 60.0; // at most one per 60 Hz refresh
    std::printf("preview, wave, %d s: %ld light ticks, %llu cell repaints (%.1f per frame at 60 Hz); "
                "UI thread %.3f ms per tick, %.3f ms per shown frame\n",
                previewSeconds, ticks, static_cast<unsigned long long>(cells),
                static_cast<double>(cells) / frames,
                static_cast<double>(busyNs) / 1e6 / static_cast<double>(ticks),
                static_cast<double>(busyNs) / 1e6 / frames);
    d.reset();
    std::filesystem::remove_all(dir);
    return 0;
}
