/*
 * A fake device-simulator server on a Unix seqpacket socket, run by one thread in serve. Each
 * accepted connection starts unbound (-1), and its first message either lists the interfaces (one
 * IFACE message each plus an end marker, after which the connection dies) or opens one by id.
 * Later messages on an opened connection are recorded as requests and handed to that interface's
 * responder, whose replies go back on the same connection. mutex_ guards the interface map and the
 * connection states, and cv_ wakes waitRequests when a request is recorded. A connection marked -2
 * is dead and is closed by serve on its next turn. FakeCommandDevice supplies a responder
 * emulating a 64-byte command protocol over a memory image, and the two functions at the end build
 * descriptors for tests.
 */
#include "hid/FakeDevsim.h"

#include "common/DevsimWire.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zv::test {

// Removes any stale socket file first so bind can succeed. Bind or listen failures are only
// printed, leaving a server no client can reach.
FakeDevsim::FakeDevsim(std::filesystem::path socketPath) : path_(std::move(socketPath)) {
    std::filesystem::remove(path_);
    listenFd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // strncpy with one byte less than sun_path keeps the zero terminator from the zeroed
    // sockaddr_un, truncating overlong paths.
    std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0)
        std::perror("fake devsim");
    // Writing this eventfd makes serve's poll return so it can notice stop_ or rebuild its
    // descriptor list.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Started last, once both descriptors exist, because serve polls them right away.
    thread_ = std::thread([this] { serve(); });
}

FakeDevsim::~FakeDevsim() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    const uint64_t one = 1;
    // Wakes the blocked poll so serve sees stop_ and returns before join.
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
    thread_.join();
    // After join no other thread touches connIface_, so the remaining connections, live or dead,
    // are closed without the lock.
    for (auto& [fd, id] : connIface_) ::close(fd);
    ::close(listenFd_);
    ::close(wakeFd_);
    std::filesystem::remove(path_);
}

int FakeDevsim::addInterface(uint16_t vid, uint16_t pid, int mi, std::vector<uint8_t> descriptor,
                             Responder responder) {
    std::lock_guard lock(mutex_);
    // Ids count up from nextId_ and are never reused, even after removal.
    const int id = nextId_++;
    ifaces_[id] = Iface{vid, pid, mi, std::move(descriptor), std::move(responder), {}, {}};
    return id;
}

void FakeDevsim::removeInterface(int id) {
    std::lock_guard lock(mutex_);
    auto it = ifaces_.find(id);
    if (it == ifaces_.end()) return;
    // shutdown makes the client see the end of the stream, while the descriptor itself stays open
    // until serve closes it.
    for (int fd : it->second.conns) {
        ::shutdown(fd, SHUT_RDWR);
        connIface_[fd] = -2; // dead: the serve loop closes it
    }
    ifaces_.erase(it);
    const uint64_t one = 1;
    // Wakes serve so its poll set is rebuilt and the dead descriptors are closed promptly.
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

void FakeDevsim::setResponder(int id, Responder responder) {
    std::lock_guard lock(mutex_);
    if (auto it = ifaces_.find(id); it != ifaces_.end()) it->second.responder = std::move(responder);
}

// Sent without blocking to every open connection; a failed send is ignored, and MSG_NOSIGNAL
// avoids SIGPIPE from a closed peer.
void FakeDevsim::sendInput(int id, const Report& report) {
    std::lock_guard lock(mutex_);
    if (auto it = ifaces_.find(id); it != ifaces_.end())
        for (int fd : it->second.conns) ::send(fd, report.data(), report.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

std::vector<Report> FakeDevsim::requests(int id) {
    std::lock_guard lock(mutex_);
    auto it = ifaces_.find(id);
    // Returns a copy, so callers may hold it while new requests arrive.
    return it == ifaces_.end() ? std::vector<Report>{} : it->second.requests;
}

void FakeDevsim::clearRequests(int id) {
    std::lock_guard lock(mutex_);
    if (auto it = ifaces_.find(id); it != ifaces_.end()) it->second.requests.clear();
}

int FakeDevsim::openCount(int id) {
    std::lock_guard lock(mutex_);
    auto it = ifaces_.find(id);
    return it == ifaces_.end() ? 0 : static_cast<int>(it->second.conns.size());
}

bool FakeDevsim::waitRequests(int id, size_t n, int timeoutMs) {
    std::unique_lock lock(mutex_);
    // Checked again on each notify from handle. An interface removed while waiting counts as not
    // yet reached.
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        auto it = ifaces_.find(id);
        return it != ifaces_.end() && it->second.requests.size() >= n;
    });
}

void FakeDevsim::serve() {
    for (;;) {
        // Index 0 is the listening socket and index 1 the wake eventfd; live connections follow
        // from index 2.
        std::vector<pollfd> fds = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
            // Connections marked dead are closed here and dropped from the map before the poll set
            // is built.
            for (auto it = connIface_.begin(); it != connIface_.end();) {
                if (it->second == -2) {
                    ::close(it->first);
                    it = connIface_.erase(it);
                } else {
                    fds.push_back({it->first, POLLIN, 0});
                    ++it;
                }
            }
        }
        // A failed poll, for instance one interrupted by a signal, just starts the loop again.
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[1].revents) {
            uint64_t v;
            // Drains the eventfd counter so the next poll blocks again.
            [[maybe_unused]] auto n = ::read(wakeFd_, &v, sizeof v);
        }
        if (fds[0].revents) {
            const int c = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0) {
                std::lock_guard lock(mutex_);
                // A new connection starts unbound (-1) until its first message.
                connIface_[c] = -1;
            }
        }
        // Readable connections are served one message at a time; the poll set is rebuilt before
        // the next wait.
        for (size_t i = 2; i < fds.size(); ++i)
            if (fds[i].revents) handle(fds[i].fd);
    }
}

void FakeDevsim::handle(int fd) {
    uint8_t buf[devsim::kMaxMessage];
    // Received before taking the lock. A zero length means the peer closed, a negative one a
    // receive error.
    const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    std::unique_lock lock(mutex_);
    auto ci = connIface_.find(fd);
    // The connection may have been marked dead since poll returned, for instance by
    // removeInterface.
    if (ci == connIface_.end() || ci->second == -2) return;
    if (n <= 0) {
        // An opened connection is taken off its interface's list so sendInput stops using it.
        if (ci->second >= 0)
            if (auto it = ifaces_.find(ci->second); it != ifaces_.end()) std::erase(it->second.conns, fd);
        ci->second = -2;
        return;
    }
    // The first message on a connection is a text command, compared as a whole message.
    if (ci->second == -1) {
        const std::string text(reinterpret_cast<char*>(buf), static_cast<size_t>(n));
        if (text == devsim::kList) {
            for (const auto& [id, f] : ifaces_) {
                // The line carries id, vendor, product, kVersion and interface number, then the
                // descriptor as two lowercase hex digits per byte.
                char head[96];
                std::snprintf(head, sizeof head, "IFACE %d %04x %04x %04x %d ", id, f.vid, f.pid,
                              FakeDevsim::kVersion, f.mi);
                std::string line = head;
                for (uint8_t b : f.descriptor) {
                    char h[3];
                    std::snprintf(h, sizeof h, "%02x", b);
                    line += h;
                }
                ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
            }
            ::send(fd, devsim::kEnd.data(), devsim::kEnd.size(), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_RDWR);
            // A listing connection serves one reply and is then closed by serve.
            ci->second = -2;
        } else if (text.rfind(devsim::kOpen, 0) == 0) {
            // The id follows the open prefix directly; atoi yields 0 for non-numeric text.
            const int id = std::atoi(text.c_str() + devsim::kOpen.size());
            auto it = ifaces_.find(id);
            if (it == ifaces_.end()) {
                const std::string err = "ERR no such interface";
                ::send(fd, err.data(), err.size(), MSG_NOSIGNAL);
                // An unknown id earns an error reply, and the connection dies.
                ci->second = -2;
            } else {
                ::send(fd, devsim::kOk.data(), devsim::kOk.size(), MSG_NOSIGNAL);
                // From now on every message on this connection is a request for interface id.
                ci->second = id;
                it->second.conns.push_back(fd);
            }
        } else {
            // Any other first message kills the connection without reply.
            ci->second = -2;
        }
        return;
    }
    auto it = ifaces_.find(ci->second);
    if (it == ifaces_.end()) return;
    Report request(buf, buf + n);
    it->second.requests.push_back(request);
    // The responder is copied so it can be called after the lock is released, even if setResponder
    // replaces it meanwhile.
    Responder responder = it->second.responder;
    cv_.notify_all();
    // The responder runs without mutex_ held; a responder calling any locking member of FakeDevsim
    // would otherwise deadlock.
    lock.unlock();
    if (!responder) return;
    // Each reply is its own message, sent without blocking.
    for (const Report& r : responder(request)) ::send(fd, r.data(), r.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

FakeDevsim::Responder FakeCommandDevice::responder() {
    return [this](const Report& q) -> std::vector<Report> {
        std::lock_guard lock(mutex);
        // Only 64-byte messages starting with 4 get an answer; anything else gets no reply at all.
        if (q.size() < 64 || q[0] != 4) return {};
        unsigned sum = 0;
        // The checksum is the sum of bytes 3..63, with its low byte in byte 1 and the next byte in
        // byte 2. A mismatch only sets badChecksum; the request is still answered.
        for (int i = 3; i < 64; ++i) sum += q[i];
        if (q[1] != (sum & 0xFF) || q[2] != ((sum >> 8) & 0xFF)) badChecksum = true;
        Report r(64, 0);
        r[0] = 4;
        r[3] = q[3];
        r[4] = q[4];
        r[5] = q[5];
        r[6] = q[6];
        // Bytes 3..6 of the request are echoed back, and byte 7 carries the configured status.
        r[7] = status;
        // Capped at 56 so the payload fits after the 8-byte header. For example, a length byte of
        // 60 copies 56 bytes.
        const size_t len = std::min<size_t>(q[4], 56);
        // The address is little-endian in bytes 5 and 6, so 0x10 and 0x02 give 0x0210.
        const size_t addr = q[5] | (q[6] << 8);
        // These codes copy len bytes from memory into the reply; the next group copies the request
        // payload into memory instead.
        switch (q[3]) {
        case 0x03:
        case 0x05:
        case 0x07:
        case 0x0A:
        case 0x1A:
        case 0x1B: std::copy_n(memory.begin() + static_cast<long>(addr), len, r.begin() + 8); break;
        case 0x06:
        case 0x09:
        case 0x0B:
        case 0x12:
        case 0x15:
        case 0x17:
            // With status 0xFF or 0xFE the write is answered but memory is left unchanged.
            if (status != 0xFF && status != 0xFE)
                std::copy_n(q.begin() + 8, len, memory.begin() + static_cast<long>(addr));
            break;
        // This code answers 0xFF in the first payload byte while linkUp is set, 0x00 otherwise.
        case 0xAA: r[8] = linkUp ? 0xFF : 0x00; break;
        default: break;
        }
        // Every well-formed request gets exactly one reply, including unknown command codes, which
        // get just the echoed header.
        return {r};
    };
}

// The descriptor tests parse this into four top-level collections with report ids 1 to 4. A new
// vector is returned on each call.
std::vector<uint8_t> MakerInterfaceDescriptor() {
    return {
        // keyboard: modifiers as buttons, a constant byte, six array selectors (report 1)
        0x05,
        0x01,
        0x09,
        0x06,
        0xA1,
        0x01,
        0x85,
        0x01,
        0x05,
        0x07,
        0x19,
        0xE0,
        0x29,
        0xE7,
        0x15,
        0x00,
        0x25,
        0x01,
        0x75,
        0x01,
        0x95,
        0x08,
        0x81,
        0x02,
        0x95,
        0x01,
        0x75,
        0x08,
        0x81,
        0x01,
        0x95,
        0x06,
        0x75,
        0x08,
        0x15,
        0x00,
        0x26,
        0xFF,
        0x00,
        0x19,
        0x00,
        0x2A,
        0xFF,
        0x00,
        0x81,
        0x00,
        0xC0,
        // mouse: five buttons, padding, signed 16-bit X/Y, signed 8-bit wheel (report 2)
        0x05,
        0x01,
        0x09,
        0x02,
        0xA1,
        0x01,
        0x85,
        0x02,
        0x09,
        0x01,
        0xA1,
        0x00,
        0x05,
        0x09,
        0x19,
        0x01,
        0x29,
        0x05,
        0x15,
        0x00,
        0x25,
        0x01,
        0x95,
        0x05,
        0x75,
        0x01,
        0x81,
        0x02,
        0x95,
        0x01,
        0x75,
        0x03,
        0x81,
        0x01,
        0x05,
        0x01,
        0x09,
        0x30,
        0x09,
        0x31,
        0x16,
        0x01,
        0x80,
        0x26,
        0xFF,
        0x7F,
        0x75,
        0x10,
        0x95,
        0x02,
        0x81,
        0x06,
        0x09,
        0x38,
        0x15,
        0x81,
        0x25,
        0x7F,
        0x75,
        0x08,
        0x95,
        0x01,
        0x81,
        0x06,
        0xC0,
        0xC0,
        // consumer: one 16-bit selector (report 3)
        0x05,
        0x0C,
        0x09,
        0x01,
        0xA1,
        0x01,
        0x85,
        0x03,
        0x19,
        0x00,
        0x2A,
        0xFF,
        0x03,
        0x15,
        0x00,
        0x26,
        0xFF,
        0x03,
        0x75,
        0x10,
        0x95,
        0x01,
        0x81,
        0x00,
        0xC0,
        // vendor command collection: 63 bytes in and out (report 4)
        0x06,
        0x1C,
        0xFF,
        0x09,
        0x92,
        0xA1,
        0x01,
        0x85,
        0x04,
        0x09,
        0x01,
        0x15,
        0x00,
        0x26,
        0xFF,
        0x00,
        0x75,
        0x08,
        0x95,
        0x3F,
        0x81,
        0x02,
        0x09,
        0x02,
        0x95,
        0x3F,
        0x91,
        0x02,
        0xC0,
    };
}

// Returned by value, so each caller gets its own vector to keep or change.
std::vector<uint8_t> HeadsetDescriptor() {
    return {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x25, 0x01, 0x09, 0xE9, 0x09, 0xEA,
            0x75, 0x01, 0x95, 0x02, 0x81, 0x02, 0x95, 0x06, 0x81, 0x01, 0x06, 0x00, 0xFF, 0x09,
            0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x10, 0x91, 0x02, 0xC0};
}

} // namespace zv::test
