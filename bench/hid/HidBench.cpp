// The command channel against the simulator, each figure beside its baseline from the same run:
//  - one exchange through CommandChannel vs a raw seqpacket round trip (overhead ratio);
//  - a 512-byte configuration block write with the 1 ms USB model vs the same 10 write/read
//    round trips done raw (the floor the model allows);
//  - CPU used by discovery with no device, per second of wall time.
#include "hid/CommandChannel.h"
#include "hid/Discovery.h"
#include "hid/HidDevice.h"
#include "sim/Simulator.h"

#include "common/DevsimWire.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace zv::hid;

namespace {

struct Rig {
    std::filesystem::path dir;
    std::unique_ptr<zv::sim::Simulator> sim;
    std::shared_ptr<HidBackend> backend;
    int mouse = 0;
    std::string path;
    int ifaceId = 0;
    CommandChannel* ch = nullptr;

    Rig() {
        char tmpl[] = "/tmp/zv-hidbench-XXXXXX";
        dir = ::mkdtemp(tmpl);
        sim = std::make_unique<zv::sim::Simulator>(dir / "sim.sock");
        backend = MakeDevsimBackend(sim->socketPath());
        mouse = sim->plug(zv::sim::Kind::Mouse);
        HidDevice scan(backend);
        scan.EnumeratePaths();
        while (const char* p = scan.NextPath()) {
            const std::string s(p);
            if (HidDevice::ParsePathNumber(s, "pid_") == 0x7C1F && HidDevice::ParsePathNumber(s, "&col") == 4)
                path = s;
        }
        ifaceId = std::atoi(path.c_str() + zv::devsim::kPathPrefix.size());
        ch = new CommandChannel(backend);
        ch->OpenInterface(1, path);
    }
    ~Rig() {
        delete ch;
        sim.reset();
        std::filesystem::remove_all(dir);
    }

    // A connection of our own to the command interface, for the raw baseline.
    int rawOpen() const {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, sim->socketPath().c_str(), sizeof addr.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
        const std::string open = std::string(zv::devsim::kOpen) + std::to_string(ifaceId);
        ::send(fd, open.data(), open.size(), 0);
        char ok[16];
        if (::recv(fd, ok, sizeof ok, 0) != 2) return -1;
        return fd;
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

void request(uint8_t* r, uint8_t cmd, uint8_t len, uint16_t addr, uint8_t fill) {
    std::memset(r, 0, 64);
    r[0] = 4;
    r[3] = cmd;
    r[4] = len;
    r[5] = static_cast<uint8_t>(addr);
    r[6] = static_cast<uint8_t>(addr >> 8);
    if (cmd == kCmdWriteConfigBlock) std::memset(r + 8, fill, len);
    SetChecksum(r);
}

// 10 raw write/read round trips carrying the configuration block's chunks.
bool rawBlock(int fd) {
    uint8_t req[64], rep[64];
    for (int p = 0; p < 512; p += 56) {
        request(req, kCmdWriteConfigBlock, static_cast<uint8_t>(std::min(56, 512 - p)),
                static_cast<uint16_t>(p), 7);
        const ssize_t sent = ::send(fd, req, 64, 0);
        const ssize_t got = ::recv(fd, rep, 64, 0);
        if (sent != 64 || got != 64 || rep[3] != kCmdWriteConfigBlock) {
            std::fprintf(stderr, "sent %zd got %zd cmd %02x\n", sent, got, got > 3 ? rep[3] : 0);
            return false;
        }
    }
    return true;
}

// Every open connection of an interface sees every reply, so the channel is closed while the
// raw baseline runs and the other way round.
void BM_RawRoundTrip(benchmark::State& state) {
    rig().sim->setUsbInterval(false);
    rig().ch->CloseInterfaces();
    const int fd = rig().rawOpen();
    uint8_t req[64], rep[64];
    request(req, kCmdReadStatus, 6, 0, 0);
    for (auto _ : state) {
        ::send(fd, req, 64, 0);
        if (::recv(fd, rep, 64, 0) != 64) state.SkipWithError("no reply");
    }
    ::close(fd);
}
BENCHMARK(BM_RawRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_ChannelExchange(benchmark::State& state) {
    rig().sim->setUsbInterval(false);
    rig().ch->OpenInterface(1, rig().path);
    uint8_t status[6];
    for (auto _ : state)
        if (rig().ch->ReadStatus(status, 6, 0) != 1) state.SkipWithError("exchange failed");
}
BENCHMARK(BM_ChannelExchange)->Unit(benchmark::kMicrosecond);

void BM_RawConfigBlockUsb(benchmark::State& state) {
    rig().sim->setUsbInterval(true);
    rig().ch->CloseInterfaces();
    const int fd = rig().rawOpen();
    for (auto _ : state)
        if (!rawBlock(fd)) state.SkipWithError("raw block failed");
    ::close(fd);
    rig().sim->setUsbInterval(false);
}
BENCHMARK(BM_RawConfigBlockUsb)->Unit(benchmark::kMillisecond);

void BM_ChannelConfigBlockUsb(benchmark::State& state) {
    rig().sim->setUsbInterval(true);
    rig().ch->OpenInterface(1, rig().path);
    std::vector<uint8_t> block(512, 7);
    for (auto _ : state)
        if (rig().ch->WriteConfigBlock(block.data(), 0) != 1) state.SkipWithError("block write failed");
    rig().sim->setUsbInterval(false);
}
BENCHMARK(BM_ChannelConfigBlockUsb)->Unit(benchmark::kMillisecond);

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct NoReceiver : DiscoveryReceiver {
    void InterfaceFound(int) override {}
    void InterfaceLost(int) override {}
    void FirstPassDone() override {}
};

// Discovery with no supported device for 10 s: CPU seconds per wall second (whole process, the
// simulator's listing replies included for the simulator backend).
void discoveryIdle(benchmark::State& state, bool simulator) {
    std::unique_ptr<zv::sim::Simulator> quiet;
    std::shared_ptr<HidBackend> backend;
    if (simulator) {
        quiet = std::make_unique<zv::sim::Simulator>(rig().dir / "idle.sock");
        backend = MakeDevsimBackend(quiet->socketPath());
    } else {
        backend = MakeHidrawBackend();
    }
    for (auto _ : state) {
        SlotList slots;
        NoReceiver receiver;
        Discovery d(slots, receiver, backend);
        const double c0 = cpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        d.Start();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        d.Stop();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - c0) / wall;
        state.counters["cpu_ms_per_10s"] = 1000.0 * (cpuSeconds() - c0) * 10.0 / wall;
    }
}
void BM_DiscoveryIdleHidraw(benchmark::State& state) {
    discoveryIdle(state, false);
}
void BM_DiscoveryIdleSimulator(benchmark::State& state) {
    discoveryIdle(state, true);
}
BENCHMARK(BM_DiscoveryIdleHidraw)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DiscoveryIdleSimulator)->Iterations(1)->Unit(benchmark::kSecond);

// Plug to the found report: the discovery latency (one 100 ms pass at most, plus the probe).
void BM_DiscoveryPlugLatency(benchmark::State& state) {
    struct Waiter : DiscoveryReceiver {
        std::mutex m;
        std::condition_variable cv;
        int found = 0, lost = 0;
        void InterfaceFound(int slot) override {
            std::lock_guard l(m);
            if (slot == 4) ++found;
            cv.notify_all();
        }
        void InterfaceLost(int slot) override {
            std::lock_guard l(m);
            if (slot == 4) ++lost;
            cv.notify_all();
        }
        void FirstPassDone() override {}
    } w;
    zv::sim::Simulator s(rig().dir / "plug.sock");
    SlotList slots;
    Discovery d(slots, w, MakeDevsimBackend(s.socketPath()));
    d.Start();
    for (auto _ : state) {
        const int dev = s.plug(zv::sim::Kind::Mouse);
        std::unique_lock l(w.m);
        const int want = w.found + 1;
        w.cv.wait(l, [&] { return w.found >= want; });
        l.unlock();
        state.PauseTiming();
        s.unplug(dev);
        l.lock();
        w.cv.wait(l, [&] { return w.lost >= want; });
        state.ResumeTiming();
    }
    d.Stop();
}
BENCHMARK(BM_DiscoveryPlugLatency)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
