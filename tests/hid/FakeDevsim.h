#pragma once
// A small stand-in for the simulator's socket: LIST and OPEN as the wire describes, interfaces
// added and removed by the test, and a responder per interface that answers output reports (or
// misbehaves on purpose). Used for fault cases the real simulator does not make easy.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zv::test {

using Report = std::vector<uint8_t>;

class FakeDevsim {
public:
    // Output report in, input reports out (none: the device stays silent).
    using Responder = std::function<std::vector<Report>(const Report& request)>;

    static constexpr uint16_t kVersion = 0x0207; // the release every fake interface lists

    explicit FakeDevsim(std::filesystem::path socketPath);
    ~FakeDevsim();

    const std::filesystem::path& socketPath() const { return path_; }
    int addInterface(uint16_t vid, uint16_t pid, int mi, std::vector<uint8_t> descriptor,
                     Responder responder = {});
    void removeInterface(int id); // closes its connections, as an unplug
    void setResponder(int id, Responder responder);
    void sendInput(int id, const Report& report); // to every open connection of the interface
    std::vector<Report> requests(int id);         // every output report received so far
    void clearRequests(int id);
    int openCount(int id);
    // Waits until the interface has received n output reports (false after the time limit).
    bool waitRequests(int id, size_t n, int timeoutMs = 5000);

private:
    struct Iface {
        uint16_t vid, pid;
        int mi;
        std::vector<uint8_t> descriptor;
        Responder responder;
        std::vector<Report> requests;
        std::vector<int> conns;
    };
    void serve();
    void handle(int fd);

    std::filesystem::path path_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::map<int, Iface> ifaces_;
    std::map<int, int> connIface_; // fd -> interface id (-1 before OPEN)
    int nextId_ = 1;
    bool stop_ = false;
};

// A device's command interface: 64-byte reports with id 4, memory behind the commands.
struct FakeCommandDevice {
    std::vector<uint8_t> memory = std::vector<uint8_t>(65536, 0);
    std::atomic<uint8_t> status{0};
    std::atomic<bool> linkUp{true};
    std::atomic<bool> badChecksum{false}; // set when a request's checksum did not add up
    std::mutex mutex;
    FakeDevsim::Responder responder();
};

// Descriptors of the test devices.
std::vector<uint8_t>
MakerInterfaceDescriptor();               // keyboard, mouse, consumer (id 3), vendor (id 4) collections
std::vector<uint8_t> HeadsetDescriptor(); // one consumer collection without report ids

} // namespace zv::test
