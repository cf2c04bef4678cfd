#pragma once
// A user-mode PulseAudio for a test: its own runtime folder and socket, a 48 kHz null sink, and a
// player that sends a tone or noise bursts into a sink. Tests skip when it cannot start.

#include <pulse/simple.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zvtest {

// Runs a program with extra environment entries; returns its exit status, or -1.
inline int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                      pid_t* background = nullptr) {
    std::vector<std::string> envStrings;
    auto overridden = [&env](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const auto& e : env)
            if (e.rfind(name, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) envStrings.emplace_back(*e);
    for (const auto& e : env) envStrings.push_back(e);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    if (background) {
        *background = pid;
        return 0;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PulseServer {
public:
    explicit PulseServer(std::filesystem::path dir) : m_dir(std::move(dir)) {
        std::filesystem::create_directories(m_dir);
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
        m_address = "unix:" + (m_dir / "native").string();
        start();
    }
    ~PulseServer() { stop(); }

    // Starts the server (again) on the same socket with one null sink "zv_a"; false when it did
    // not come up within ten seconds.
    bool start() {
        if (m_pid > 0) return true;
        const std::string dir = m_dir.string();
        if (runProgram({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=true",
                        "--use-pid-file=false", "-L",
                        "module-native-protocol-unix socket=" + dir + "/native auth-anonymous=1", "-L",
                        "module-null-sink sink_name=zv_a rate=48000 channels=2"},
                       {"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir, "XDG_CONFIG_HOME=" + dir + "/config",
                        // off the session bus: servers of tests running side by side would claim
                        // the same bus name there, and the later one would give up
                        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + dir + "/no-bus"},
                       &m_pid) != 0) {
            m_pid = -1;
            return false;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            if (pactl({"info"}) == 0) return m_ok = true;
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) break; // it gave up
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        stop();
        return m_ok = false;
    }
    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        std::filesystem::remove(m_dir / "native");
    }
    bool ok() const { return m_ok; }
    const std::string& address() const { return m_address; }
    int pactl(const std::vector<std::string>& args) const {
        std::vector<std::string> argv{"pactl", "-s", m_address};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProgram(argv);
    }

private:
    std::filesystem::path m_dir;
    std::string m_address;
    pid_t m_pid = -1;
    bool m_ok = false;
};

// Plays into a sink of the server until destroyed: a steady stereo tone, or noise in bursts
// (100 ms on, 100 ms off) whose spectra change all the time.
class Player {
public:
    enum Kind { Tone, NoiseBursts };
    Player(const std::string& server, const std::string& sink, Kind kind, double hz = 1875)
        : m_thread([=, this] { run(server, sink, kind, hz); }) {}
    ~Player() {
        m_stop = true;
        m_thread.join();
    }
    bool failed() const { return m_failed; }

private:
    void run(const std::string& server, const std::string& sink, Kind kind, double hz) {
        pa_sample_spec format{PA_SAMPLE_S16LE, 48000, 2};
        int error = 0;
        pa_simple* s = pa_simple_new(server.c_str(), "zentrovi-test", PA_STREAM_PLAYBACK, sink.c_str(),
                                     "tone", &format, nullptr, nullptr, &error);
        if (!s) {
            m_failed = true;
            return;
        }
        std::mt19937 random(7);
        std::uniform_int_distribution<int> noise(-20000, 20000);
        std::vector<std::int16_t> chunk(480 * 2); // 10 ms
        long frame = 0;
        while (!m_stop) {
            for (std::size_t i = 0; i < chunk.size() / 2; ++i, ++frame) {
                std::int16_t v = 0;
                if (kind == Tone)
                    v = static_cast<std::int16_t>(
                        std::lround(8000 * std::sin(2 * std::numbers::pi * hz * frame / 48000)));
                else if ((frame / 4800) % 2 == 0)
                    v = static_cast<std::int16_t>(noise(random));
                chunk[2 * i] = chunk[2 * i + 1] = v;
            }
            if (pa_simple_write(s, chunk.data(), chunk.size() * sizeof(std::int16_t), &error) < 0) {
                m_failed = true;
                break;
            }
        }
        pa_simple_free(s);
    }

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::thread m_thread;
};

} // namespace zvtest
