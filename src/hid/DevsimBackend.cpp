// The simulator's socket: a listing connection per enumeration, one connection per open interface.
#include "hid/HidBackend.h"

#include "common/DevsimWire.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace zv::hid {
namespace {

constexpr int kReplyWaitMs = 2000; // the simulator answers at once; this only guards a stuck one

// Returns a connected descriptor that the caller must close, or -1. Because addr is zero-filled
// and the length check leaves at least one byte spare, sun_path always ends in a zero.
// SOCK_SEQPACKET keeps message boundaries, so each send is one message and each recv returns one
// message.
int connectTo(const std::string& socketPath) {
    sockaddr_un addr{};
    if (socketPath.size() >= sizeof addr.sun_path) return -1;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, socketPath.data(), socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendText(int fd, std::string_view text) {
    // True only when the whole text left in one send. MSG_NOSIGNAL turns a closed peer into an
    // error return instead of a SIGPIPE.
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// One message; false on time-out, error or end of stream.
bool receive(int fd, std::string& out) {
    pollfd p{fd, POLLIN, 0};
    int r;
    // A signal restarts the wait instead of passing for a time-out; r == 0 is the time-out.
    do r = ::poll(&p, 1, kReplyWaitMs);
    while (r < 0 && errno == EINTR);
    if (r <= 0) return false;
    // The buffer is widened to the largest message before recv and then cut down to the bytes that
    // actually arrived.
    out.resize(devsim::kMaxMessage);
    const ssize_t n = ::recv(fd, out.data(), out.size(), 0);
    if (n <= 0) return false;
    out.resize(static_cast<size_t>(n));
    return true;
}

bool parseHex(std::string_view hex, std::vector<uint8_t>& out) {
    // An odd length or any non-hex character rejects the whole string; "0aFf" gives {0x0a, 0xff}.
    if (hex.size() % 2) return false;
    out.clear();
    out.reserve(hex.size() / 2);
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return true;
}

// "IFACE <id> <vid> <pid> <ver> <mi> <descriptor>"
bool parseIface(const std::string& line, InterfaceInfo& info) {
    // rfind at position 0 is a starts-with test on the IFACE prefix.
    if (line.rfind(devsim::kIface, 0) != 0) return false;
    unsigned long id = 0;
    unsigned vid = 0, pid = 0, ver = 0;
    int mi = 0, used = 0;
    // %n is not counted in sscanf's result, so 5 means all fields parsed. The space before %n
    // skips blanks, so used lands on the first descriptor digit.
    if (std::sscanf(line.c_str() + devsim::kIface.size(), "%lu %x %x %x %d %n", &id, &vid, &pid, &ver, &mi,
                    &used) != 5)
        return false;
    const size_t at = devsim::kIface.size() + static_cast<size_t>(used);
    // Ids wider than 16 bits are refused rather than truncated by the casts below.
    if (at > line.size() || vid > 0xFFFF || pid > 0xFFFF || ver > 0xFFFF) return false;
    std::string_view hex(line.data() + at, line.size() - at);
    while (!hex.empty() && (hex.back() == ' ' || hex.back() == '\n')) hex.remove_suffix(1);
    if (!parseHex(hex, info.descriptor)) return false;
    // The node is the path prefix followed by the decimal id; open strips the prefix again to get
    // back the id it sends.
    info.node = std::string(devsim::kPathPrefix) + std::to_string(id);
    info.vendorId = static_cast<uint16_t>(vid);
    info.productId = static_cast<uint16_t>(pid);
    info.version = static_cast<uint16_t>(ver);
    info.interfaceNumber = mi;
    return true;
}

class SeqpacketConnection final : public HidConnection {
public:
    explicit SeqpacketConnection(int fd) : fd_(fd) {}
    ~SeqpacketConnection() override { ::close(fd_); }
    int fd() const override { return fd_; }
    // Never blocks: 0 means nothing is waiting, -1 means an error or a closed socket. With cap 0,
    // one message is read into a one-byte scratch, discarded, and 0 is returned.
    long readReport(uint8_t* buf, size_t cap) override {
        uint8_t scratch[1];
        const ssize_t n = ::recv(fd_, cap ? buf : scratch, cap ? cap : 1, MSG_DONTWAIT);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
        if (n == 0) return -1; // the simulator closed it: unplugged
        return static_cast<long>(cap ? n : 0);
    }
    int writeReport(const uint8_t* buf, size_t len) override {
        const ssize_t n = ::send(fd_, buf, len, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
        return 1;
    }
    // A blocking receive with the socket's receive time-out: one system call per reply, as a raw
    // client makes. The time-out is set only when it changes (the command exchange keeps one).
    long waitReport(uint8_t* buf, size_t cap, uint32_t timeoutMs) override {
        // A zero time-out becomes a single non-blocking read, and an empty socket reports
        // kWaitTimedOut.
        if (timeoutMs == 0) {
            const long n = readReport(buf, cap);
            return n == 0 ? kWaitTimedOut : n;
        }
        if (timeoutMs != timeout_) {
            timeval tv{};
            // For kWaitForever tv stays zero, which SO_RCVTIMEO takes as no time-out. 1500 ms
            // gives tv_sec 1 and tv_usec 500000.
            if (timeoutMs != kWaitForever) {
                tv.tv_sec = static_cast<time_t>(timeoutMs / 1000);
                tv.tv_usec = static_cast<suseconds_t>(timeoutMs % 1000) * 1000;
            }
            if (::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0) return kWaitUnsupported;
            timeout_ = timeoutMs;
        }
        uint8_t scratch[1];
        const ssize_t n = ::recv(fd_, cap ? buf : scratch, cap ? cap : 1, 0);
        if (n < 0) {
            // With SO_RCVTIMEO set, EAGAIN or EWOULDBLOCK from a blocking recv means the time-out
            // ran out.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return kWaitTimedOut;
            return errno == EINTR ? kWaitAgain : -1;
        }
        if (n == 0) return -1; // the simulator closed it (unplugged), or interrupt()
        return static_cast<long>(cap ? n : 0);
    }
    // Shutting the read side makes a blocked recv return 0, which waitReport maps to -1.
    void interrupt() override { ::shutdown(fd_, SHUT_RD); }

private:
    int fd_;
    uint32_t timeout_ = kWaitForever; // a new socket has no receive time-out
};

class DevsimBackend final : public HidBackend {
public:
    explicit DevsimBackend(std::string socketPath) : socket_(std::move(socketPath)) {}

    // Always returns true. An empty list means either no simulator is running or the listing was
    // cut short.
    bool enumerate(std::vector<InterfaceInfo>& out) override {
        // no simulator running means no interfaces; a listing cut short is retried next time
        if (list(out) != kComplete) out.clear();
        return true;
    }

    // Lists the interfaces again to confirm the node and fill info, then opens a fresh connection
    // and sends OPEN with the id. Only an exact kOk reply is accepted; on success the descriptor
    // passes to the connection, which closes it. The two bool arguments are ignored.
    std::unique_ptr<HidConnection> open(const std::string& node, bool, bool, InterfaceInfo& info) override {
        std::vector<InterfaceInfo> all;
        enumerate(all);
        bool known = false;
        for (InterfaceInfo& i : all)
            if (i.node == node) {
                info = std::move(i);
                known = true;
                break;
            }
        if (!known) return nullptr;
        const int fd = connectTo(socket_);
        if (fd < 0) return nullptr;
        std::string reply;
        const std::string id = node.substr(devsim::kPathPrefix.size());
        if (!sendText(fd, std::string(devsim::kOpen) + id) || !receive(fd, reply) || reply != devsim::kOk) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<SeqpacketConnection>(fd);
    }

    std::vector<bool> present(const std::vector<PresenceQuery>& nodes) override {
        std::vector<InterfaceInfo> all;
        // With no server the list is empty, so every queried node comes back absent. A match needs
        // node, vendor id and product id to be equal.
        const int state = list(all);
        // a listing cut short proves nothing: keep everything present until a clean answer
        if (state == kIncomplete) return std::vector<bool>(nodes.size(), true);
        std::vector<bool> out;
        for (const PresenceQuery& q : nodes) {
            bool found = false;
            for (const InterfaceInfo& i : all)
                found = found || (i.node == q.node && i.vendorId == q.vendorId && i.productId == q.productId);
            out.push_back(found);
        }
        return out;
    }

private:
    enum { kNoServer, kComplete, kIncomplete };
    // Uses one connection per call, closed on every path. The state stays kIncomplete unless kEnd
    // arrives, so a time-out or a closed stream mid-listing counts as incomplete. Lines that fail
    // parseIface are skipped without ending the listing.
    int list(std::vector<InterfaceInfo>& out) {
        out.clear();
        const int fd = connectTo(socket_);
        if (fd < 0) return kNoServer;
        int state = kIncomplete;
        std::string msg;
        if (sendText(fd, devsim::kList))
            while (receive(fd, msg)) {
                if (msg == devsim::kEnd) {
                    state = kComplete;
                    break;
                }
                InterfaceInfo info;
                if (parseIface(msg, info)) out.push_back(std::move(info));
            }
        ::close(fd);
        return state;
    }

    std::string socket_;
};

} // namespace

std::shared_ptr<HidBackend> MakeDevsimBackend(std::string socketPath) {
    return std::make_shared<DevsimBackend>(std::move(socketPath));
}

// The returned connection owns fd and closes it when destroyed.
std::unique_ptr<HidConnection> MakeSeqpacketConnection(int fd) {
    return std::make_unique<SeqpacketConnection>(fd);
}

} // namespace zv::hid
