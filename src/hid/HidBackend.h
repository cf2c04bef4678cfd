#pragma once
// What HidDevice needs from the system: the present HID interfaces and one connection per open
// interface. Two backends: hidraw (sysfs + /dev) and the simulator's seqpacket socket. Nothing
// above HidDevice knows which one carries the reports.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv::hid {

// One present USB interface with HID reports.
struct InterfaceInfo {
    std::string node; // "/dev/hidraw3" or "devsim:7": what open() takes
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t version = 0;
    int interfaceNumber = 0; // -1 when unknown
    std::vector<uint8_t> descriptor;
};

// An open interface. The fd is non-blocking and pollable; HidDevice does the waiting.
class HidConnection {
public:
    virtual ~HidConnection() = default;
    virtual int fd() const = 0;
    // One input report into buf, byte 0 the report id (0 without ids). Returns its length (cut
    // to cap), 0 when none is waiting, -1 when the interface is gone or failed.
    virtual long readReport(uint8_t* buf, size_t cap) = 0;
    // One output report, byte 0 the report id. 1 sent, 0 would block, -1 failed.
    virtual int writeReport(const uint8_t* buf, size_t len) = 0;

    // Optional: one input report, waiting for it in the receive call itself (no poll before it)
    // up to timeoutMs (kWaitForever: no limit; 0: not at all), a wait that interrupt() cuts short.
    // Returns the report's length as readReport does, kWaitTimedOut, kWaitAgain (a signal: wait
    // again for what is left), -1 when gone or interrupted, or kWaitUnsupported. One reader at a
    // time: the time limit belongs to the connection.
    static constexpr long kWaitUnsupported = -100;
    static constexpr long kWaitTimedOut = -101;
    static constexpr long kWaitAgain = -102;
    static constexpr uint32_t kWaitForever = 0xFFFFFFFF;
    virtual long waitReport(uint8_t*, size_t, uint32_t) { return kWaitUnsupported; }
    // Ends a waitReport in progress and every later one (the connection is being dropped).
    virtual void interrupt() {}
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    // All present interfaces in a stable order. False only when the system could not be asked
    // at all; no interfaces is an empty list and true.
    virtual bool enumerate(std::vector<InterfaceInfo>& out) = 0;
    // Opens one interface; info receives its identity and descriptor. Null on failure.
    virtual std::unique_ptr<HidConnection> open(const std::string& node, bool read, bool write,
                                                InterfaceInfo& info) = 0;
    // For each node (with the vendor and product ids its path names): still present?
    struct PresenceQuery {
        std::string node;
        uint16_t vendorId = 0;
        uint16_t productId = 0;
    };
    virtual std::vector<bool> present(const std::vector<PresenceQuery>& nodes) = 0;
};

std::shared_ptr<HidBackend> MakeHidrawBackend(std::string sysfsRoot = "/sys", std::string devRoot = "/dev");
std::shared_ptr<HidBackend> MakeDevsimBackend(std::string socketPath);
// A connection over an already connected SOCK_SEQPACKET socket (takes ownership of fd).
std::unique_ptr<HidConnection> MakeSeqpacketConnection(int fd);

// The backend of every HidDevice made without one: the simulator when ZENTROVI_DEVSIM names a
// socket, hidraw otherwise; UseDevsim (for --devsim SOCKET) or SetDefaultBackend replace it.
std::shared_ptr<HidBackend> DefaultBackend();
void SetDefaultBackend(std::shared_ptr<HidBackend> backend);
void UseDevsim(const std::string& socketPath);

} // namespace zv::hid
