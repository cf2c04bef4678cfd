// CPU of the whole program playing music: the zentrovi process on a simulator (in this process)
// with the keyboard by cable in music mode, and a user-mode PulseAudio whose null sink plays
// noise bursts (goal: at most 5 % of a core). For comparison in the same run: the same with the
// sink silent, and with no sound server at all. Measured from /proc over a window of wall time
// after a warm-up.
//
//   music_cpu_bench [seconds per window, default 60]
#include "audio/PulseServer.h"
#include "sim/Simulator.h"

#include <json/json.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

double cpuSecondsOf(const std::string& statPath);

double processCpuSeconds(pid_t pid) {
    return cpuSecondsOf("/proc/" + std::to_string(pid) + "/stat");
}

// The window's own thread (the UI thread: its id is the process id).
double uiThreadCpuSeconds(pid_t pid) {
    return cpuSecondsOf("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/stat");
}

double cpuSecondsOf(const std::string& statPath) {
    std::ifstream f(statPath);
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

// A data folder whose factory keyboard starts in music mode at full brightness.
void makeDataDir(const fs::path& data) {
    fs::create_directories(data);
    fs::copy(fs::path(ZENTROVI_SOURCE_DIR) / "DefaultData", data / "DefaultData",
             fs::copy_options::recursive);
    fs::create_directory_symlink(fs::path(ZENTROVI_SOURCE_DIR) / "skin", data / "skin");
    const fs::path kb = data / "DefaultData" / "keyboard.Json";
    Json::Value doc;
    std::ifstream(kb) >> doc;
    Json::Value& device = doc["Device"].isArray() ? doc["Device"][0] : doc["Device"];
    device["LightInfo"]["SelectItem"] = 29;
    device["LightInfo"]["Light"] = 4;
    std::ofstream(kb) << doc;
}

struct Window {
    double cpuPercent = 0;
    double uiPercent = 0;
    double framesPerSecond = 0;
};

Window measure(const fs::path& dir, const std::string& pulseServer, bool play, int seconds,
               zvtest::PulseServer* pulse) {
    zv::sim::Simulator sim(dir / "sim.sock");
    const int kb = sim.plug(zv::sim::Kind::Keyboard, zv::sim::Link::Wired);
    pid_t pid = -1;
    zvtest::runProgram(
        {ZENTROVI_EXE, "--devsim", (dir / "sim.sock").string()},
        {"QT_QPA_PLATFORM=offscreen", "XDG_DATA_HOME=" + (dir / "user").string(),
         "XDG_CONFIG_HOME=" + (dir / "config").string(), "ZENTROVI_DATA_DIR=" + (dir / "data").string(),
         "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir / "nobus").string(), "PULSE_SERVER=" + pulseServer},
        &pid);
    std::unique_ptr<zvtest::Player> player;
    if (play && pulse)
        player = std::make_unique<zvtest::Player>(pulse->address(), "zv_a", zvtest::Player::NoiseBursts);
    std::this_thread::sleep_for(std::chrono::seconds(5)); // start-up, first device read
    const double cpu0 = processCpuSeconds(pid), ui0 = uiThreadCpuSeconds(pid);
    const auto frames0 = sim.lightFrames(kb).count;
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Window w;
    w.cpuPercent = 100.0 * (processCpuSeconds(pid) - cpu0) / wall;
    w.uiPercent = 100.0 * (uiThreadCpuSeconds(pid) - ui0) / wall;
    w.framesPerSecond = static_cast<double>(sim.lightFrames(kb).count - frames0) / wall;
    player.reset();
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return w;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const fs::path dir =
        fs::temp_directory_path() / ("zv-music-bench-" + std::to_string(std::random_device{}()));
    makeDataDir(dir / "data");
    zvtest::PulseServer pulse(dir / "pulse");
    if (!pulse.ok()) {
        std::fprintf(stderr, "a user-mode PulseAudio could not start\n");
        fs::remove_all(dir);
        return 1;
    }
    const Window music = measure(dir, pulse.address(), true, seconds, &pulse);
    const Window silence = measure(dir, pulse.address(), false, seconds, &pulse);
    const Window none = measure(dir, "unix:" + (dir / "no-server").string(), false, seconds, nullptr);
    std::printf("%d s per window\n", seconds);
    const auto line = [](const char* name, const Window& w) {
        std::printf("%-16s %6.2f %% of a core (UI thread %5.2f %%), %5.1f frames/s\n", name, w.cpuPercent,
                    w.uiPercent, w.framesPerSecond);
    };
    line("music playing", music);
    line("silent sink", silence);
    line("no sound server", none);
    fs::remove_all(dir);
    return 0;
}
