// CPU of the whole program: the zentrovi process on a simulator (in this process) with the four
// devices plugged by cable, and idle without devices, each measured from /proc over a window of
// wall time after a warm-up. Baselines from the same run, measured on a thread of this process:
// a bare loop waiting 5 ms (the light tick) or 100 ms (the discovery pass) at a time, and the
// floor of the light traffic: the frames the devices received, sent raw (one report written and
// its reply read per frame) at the same rate.
//
//   program_cpu_bench [seconds per window, default 60]
#include "hid/HidBackend.h"
#include "hid/HidDevice.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The environment of this process, walked by `startProgram` to build the child's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Reads `/proc/<pid>/stat` and searches from the last ')' because the command name in parentheses
// may itself hold spaces or parentheses. The text after ") " starts at field 3. Fields 14 and 15
// are user and system time in clock ticks, which are divided by `_SC_CLK_TCK` to give seconds. If
// the file cannot be read, the string is empty and 0 is returned.
double processCpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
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

// CPU time of the calling thread only, in nanoseconds. The baselines run on their own threads so
// that nothing else in this process counts.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The child gets this process's environment minus any D-Bus address and `ZENTROVI_DEVSIM`. Its own
// values are then added: data and config under `dir`, and a D-Bus address at a path under `dir`
// that this code never creates. Its stdout and stderr go to `/dev/null`. Returns -1 if the spawn
// fails.
pid_t startProgram(const std::filesystem::path& dir, const std::filesystem::path& socket) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v(*e);
        if (v.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0 || v.rfind("ZENTROVI_DEVSIM=", 0) == 0) continue;
        env.push_back(v);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("XDG_DATA_HOME=" + (dir / "data").string());
    env.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
    env.push_back("ZENTROVI_DATA_DIR=" ZENTROVI_SOURCE_DIR);
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir / "nobus").string());
    std::vector<char*> envp;
    // `envp` points into the strings of `env`, which stays alive and unchanged until `posix_spawn`
    // returns.
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string exe = ZENTROVI_EXE, devsim = "--devsim", sock = socket.string();
    char* argv[] = {exe.data(), devsim.data(), sock.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// `waitpid` blocks until the program has exited and reaps it, so the next phase never overlaps the
// previous program.
void stopProgram(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

// CPU share of one core of a loop that waits `periodMs` at a time for `seconds`.
double bareLoop(int periodMs, int seconds) {
    double share = 0;
    // `poll` with no descriptors only sleeps `periodMs`. The share is thread CPU over nominal
    // seconds: 0.02 s of CPU over 20 s gives 0.001, printed as 0.1 %.
    std::thread t([&] {
        const double c0 = threadCpuSeconds();
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) poll(nullptr, 0, periodMs);
        share = (threadCpuSeconds() - c0) / seconds;
    });
    t.join();
    return share;
}

// The light frames' floor: `perSecond` single-report frames to each interface, written raw and
// their replies read, paced by a 5 ms wait.
double rawFrames(const std::vector<std::string>& paths, double perSecond, int seconds) {
    double share = 0;
    std::thread t([&] {
        std::vector<std::unique_ptr<zv::hid::HidDevice>> devs;
        for (const std::string& p : paths) {
            auto d = std::make_unique<zv::hid::HidDevice>();
            // Interfaces that fail to open are skipped, so the floor covers only the ones that
            // opened.
            if (d->Open(p, true, true, true, false)) devs.push_back(std::move(d));
        }
        // One request is built once and reused for every frame. The checksum is set after the
        // fields it covers.
        zv::sim::Report req{};
        req[0] = 4;
        req[3] = zv::sim::cmd::SendLightFrame;
        req[4] = 45;
        zv::sim::setChecksum(req);
        std::uint8_t reply[64];
        std::uint32_t n = 0;
        const double c0 = threadCpuSeconds();
        const auto start = Clock::now();
        const auto end = start + std::chrono::seconds(seconds);
        long sent = 0;
        while (Clock::now() < end) {
            // This catches up to a schedule, not a fixed count per pass. At 30 frames/s, 0.5 s in,
            // `due` is 15 and frames go out until `sent` reaches 15. Each frame is one write and
            // one read per open interface.
            const double due = std::chrono::duration<double>(Clock::now() - start).count() * perSecond;
            while (sent < due) {
                for (auto& d : devs) {
                    d->Write(req.data(), 64, &n, 1000);
                    d->Read(reply, 64, &n, 1000);
                }
                ++sent;
            }
            poll(nullptr, 0, 5);
        }
        share = (threadCpuSeconds() - c0) / seconds;
    });
    t.join();
    return share;
}

} // namespace

int main(int argc, char** argv) {
    // Windows shorter than 5 s are raised to 5. Each phase skips the first `warmUp` seconds,
    // covering start-up and the first device reads.
    const int seconds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    const int warmUp = 5;
    char tmpl[] = "/tmp/zv-cpu-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(tmpl);
    const std::filesystem::path socket = dir / "sim.sock";
    zv::sim::Simulator sim(socket);
    zv::hid::UseDevsim(socket.string());

    // ---- the keyboard in the wave (its factory mode) and the mouse streaming, by cable ----
    double pairShare = 0, pairMouseRate = 0, pairKeyboardRate = 0;
    {
        // First phase: only the mouse and the keyboard. Both are unplugged again before the
        // four-device phase.
        const int m = sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
        const int k = sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
        const pid_t p = startProgram(dir, socket);
        if (p <= 0) return 1;
        std::this_thread::sleep_for(std::chrono::seconds(warmUp));
        // Counts and CPU are sampled after the warm-up. Rates divide by the measured wall time
        // `w`, because the sleep may overrun `seconds`.
        const std::uint64_t m0 = sim.lightFrames(m).count, k0 = sim.lightFrames(k).count;
        const double c = processCpuSeconds(p);
        const auto t = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double w = std::chrono::duration<double>(Clock::now() - t).count();
        pairShare = (processCpuSeconds(p) - c) / w;
        pairMouseRate = static_cast<double>(sim.lightFrames(m).count - m0) / w;
        pairKeyboardRate = static_cast<double>(sim.lightFrames(k).count - k0) / w;
        stopProgram(p);
        sim.unplug(m);
        sim.unplug(k);
    }

    // ---- four devices by cable ----
    const int mouse = sim.plug(zv::sim::Kind::Mouse, zv::sim::Link::Wired);
    const int kb = sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
    const int pad = sim.plug(zv::sim::Kind::MousePad, zv::sim::Link::Wired);
    const int hs = sim.plug(zv::sim::Kind::Headset, zv::sim::Link::Wired);
    pid_t pid = startProgram(dir, socket);
    if (pid <= 0) return 1;
    std::this_thread::sleep_for(std::chrono::seconds(warmUp));
    // Each device's count adds light frames and headset LED reports, so `rate[3]` is what the
    // headset received. It is printed as LED reports.
    const int devs[] = {mouse, kb, pad, hs};
    std::uint64_t frames0[4];
    for (int i = 0; i < 4; ++i)
        frames0[i] = sim.lightFrames(devs[i]).count + sim.headsetLeds(devs[i]).reports;
    double c0 = processCpuSeconds(pid);
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double devicesShare = (processCpuSeconds(pid) - c0) / wall;
    double rate[4];
    for (int i = 0; i < 4; ++i)
        rate[i] = static_cast<double>(sim.lightFrames(devs[i]).count + sim.headsetLeds(devs[i]).reports -
                                      frames0[i]) /
                  wall;
    // The program is stopped before the baselines, so only the raw frames reach the simulator
    // while the floor is measured.
    stopProgram(pid);

    // The interfaces whose paths contain `&col04` and one of two product ids; these are the ones
    // `rawFrames` writes to.
    std::vector<std::string> paths;
    {
        zv::hid::HidDevice scan;
        scan.EnumeratePaths();
        while (const char* p = scan.NextPath()) {
            const std::string s(p);
            if (s.find("&col04") != std::string::npos &&
                (s.find("pid_7c1f") != std::string::npos || s.find("pid_1004") != std::string::npos))
                paths.push_back(s);
        }
    }
    // The floor sends at the mean of the mouse and pad frame rates, over at most 20 s.
    const double floorShare = rawFrames(paths, (rate[0] + rate[2]) / 2, std::min(seconds, 20));
    const double bare5 = bareLoop(5, std::min(seconds, 20));
    // All four are unplugged, so the idle phase starts the program with no device.
    for (int d : devs) sim.unplug(d);

    // ---- idle, no device ----
    pid = startProgram(dir, socket);
    if (pid <= 0) return 1;
    std::this_thread::sleep_for(std::chrono::seconds(warmUp));
    c0 = processCpuSeconds(pid);
    t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const double idleShare = (processCpuSeconds(pid) - c0) / wall;
    stopProgram(pid);
    // The 100 ms loop is measured after the idle window, for comparison with the idle share.
    const double bare100 = bareLoop(100, std::min(seconds, 20));

    std::printf("window %d s after %d s warm-up\n", seconds, warmUp);
    std::printf(
        "keyboard in the wave and mouse, by cable: %.2f %% of a core; frames/s mouse %.1f, keyboard %.1f\n",
        pairShare * 100, pairMouseRate, pairKeyboardRate);
    std::printf("four devices by cable: %.2f %% of a core; frames/s mouse %.1f, keyboard %.1f, pad %.1f, "
                "headset LED reports %.1f\n",
                devicesShare * 100, rate[0], rate[1], rate[2], rate[3]);
    // The ratio is printed as 0 when no raw frames cost any CPU, which avoids a division by zero.
    std::printf("  floor: the same frames sent raw (%zu interfaces): %.2f %%; ratio %.2f\n", paths.size(),
                floorShare * 100, floorShare > 0 ? devicesShare / floorShare : 0.0);
    std::printf("  bare loop waiting 5 ms: %.2f %%\n", bare5 * 100);
    std::printf("idle, no device: %.3f %% of a core; bare loop waiting 100 ms: %.3f %%\n", idleShare * 100,
                bare100 * 100);
    // Removes the socket and the data and config folders that the runs created.
    std::filesystem::remove_all(dir);
    return 0;
}
