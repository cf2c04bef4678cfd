/*
 * Simulates a set of devices behind a Unix seqpacket socket so that clients can list their
 * interfaces, open one, and exchange reports with each device's firmware model. A background
 * thread polls the listening socket, every connection and an eventfd. It answers the first message
 * of each connection (a list or an open request) and then passes each later message to the command
 * or report handlers. Command replies go through a per-device fault queue before they are sent at
 * once or placed on a time-ordered schedule. Public methods change the shared state under one
 * mutex through the Op guard, which then wakes the thread and flushes buffered traffic events to
 * the log, the observer and any waitUntil caller.
 */
#include "sim/Simulator.h"

#include "common/DebugLog.h"
#include "common/DevsimWire.h"
#include "sim/Firmware.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace zv::sim {

// Gives the short lowercase word used in traffic text; a value outside the four kinds reads as
// "?".
std::string_view kindName(Kind kind) {
    switch (kind) {
    case Kind::Mouse: return "mouse";
    case Kind::Keyboard: return "keyboard";
    case Kind::MousePad: return "pad";
    case Kind::Headset: return "headset";
    }
    return "?";
}

// Any value other than Wired reads as "receiver".
std::string_view linkName(Link link) {
    return link == Link::Wired ? "wired" : "receiver";
}

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// Writes two lowercase hex digits per byte with sep between them; {0x0a, 0xff} with ":" gives
// "0a:ff". Reserving n*3 covers the digits plus a one-character separator.
std::string hex(const std::uint8_t* p, std::size_t n, const char* sep = "") {
    std::string s;
    s.reserve(n * 3);
    char b[4];
    for (std::size_t i = 0; i < n; ++i) {
        if (i != 0) s += sep;
        std::snprintf(b, sizeof b, "%02x", p[i]);
        s += b;
    }
    return s;
}

// snprintf truncates anything past the 512-byte buffer, so a result is at most 511 characters.
std::string format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// What an event code means, for a person reading the traffic.
std::string eventMeaning(std::uint16_t code) {
    // Exact codes are tested before the ranges. 1283 falls in 1280..1535 and reads "key slot 3
    // pressed". 0x1123 has high byte 0x11 and reads "profile 3, DPI stage 2". 0x8300 only has the
    // top bit set and reads "profile 3". The key ranges (0x500..0x6FF) never reach the 0x10 or
    // 0x11 high bytes.
    if (code == 1025) return "sync request";
    if (code == 1026) return "sync request, profiles changed";
    if (code == 1027) return "click";
    if (code >= 1280 && code < 1536) return "key slot " + std::to_string(code - 1280) + " pressed";
    if (code >= 1536 && code < 1792) return "key slot " + std::to_string(code - 1536) + " released";
    if ((code >> 8) == 0x10) return "profile " + std::to_string(code & 0x0F);
    if ((code >> 8) == 0x11)
        return "profile " + std::to_string(code & 0x0F) + ", DPI stage " + std::to_string((code >> 4) & 0x0F);
    if (code & 0x8000) return "profile " + std::to_string((code >> 8) & 0x0F);
    return "event";
}

// Flips bit 4 to get a different command code, so 0x21 becomes 0x31. If the flipped code is
// kReceiverAnswer, 0x7F is returned instead, so a forged reply never looks like the receiver's
// out-of-range answer.
std::uint8_t otherCommand(std::uint8_t c) {
    std::uint8_t o = static_cast<std::uint8_t>(c ^ 0x10);
    return o == kReceiverAnswer ? 0x7F : o;
}

// One simulated device. attached is indexed by idx(link), and linkUp only gates traffic over the
// receiver. faults are scanned front to back by takeFault, and ifaces maps (idx(link), interface
// number) to the interface id.
struct Device {
    int handle = 0;
    Kind kind = Kind::Mouse;
    Firmware fw;
    bool attached[2] = {false, false};
    bool linkUp = true;
    std::deque<FaultSpec> faults;
    std::map<std::pair<int, int>, int> ifaces; // (link, interface number) -> id
    explicit Device(Kind k) : kind(k), fw(k) {}
};

// nextSlot is the earliest 1 ms frame that the next zero-delay report of this interface may use
// when USB pacing is on.
struct Iface {
    InterfaceInfo info;
    std::set<int> conns; // fds of open connections
    Clock::time_point nextSlot{};
};

// iface stays 0 until an open succeeds, and it is reset to 0 when the interface is removed while
// the connection still exists.
struct Conn {
    int fd = -1;
    bool open = false; // after OPEN
    int iface = 0;
};

// seq breaks ties between equal due times, so reports due together leave in the order they were
// scheduled. operator> lets std::greater turn the vector into a min-heap.
struct Scheduled {
    Clock::time_point due;
    std::uint64_t seq = 0;
    int iface = 0;
    Bytes report;
    bool operator>(const Scheduled& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

// Index into Device::attached and the first half of a Device::ifaces key: 0 for wired, 1 for
// receiver.
int idx(Link l) {
    return l == Link::Wired ? 0 : 1;
}

} // namespace

// State shared by the public methods and the server thread, all guarded by m except the observer
// (observerMutex) and version (waitMutex). Handlers only append to events; flush delivers them
// later with m released.
struct Simulator::Impl {
    std::filesystem::path path;
    int listenFd = -1;
    ino_t socketInode = 0;
    int wakeFd = -1;
    std::thread thread;
    std::atomic<bool> stop{false};

    mutable std::mutex m;
    std::map<int, Device> devices;
    std::map<int, Iface> ifaces;
    std::map<int, Conn> conns;
    std::vector<Scheduled> schedule; // min-heap on (due, seq)
    std::uint64_t seq = 0;
    int nextDevice = 1;
    int nextIface = 1;
    bool usb = false;
    Clock::time_point epoch = Clock::now();
    // The fixed seed makes garbage faults produce the same bytes from run to run.
    std::mt19937 rng{0x5eed};
    std::vector<TrafficEvent> events;

    std::recursive_mutex observerMutex; // an observer may call back into the simulator
    Observer observer;

    mutable std::mutex waitMutex;
    mutable std::condition_variable waitCv;
    // Incremented on every flush; waitUntil wakes when it changes.
    std::uint64_t version = 0;

    // --- helpers, called with m held ---

    void emit(TrafficEvent::Type type, int device, int iface, std::string text, Bytes bytes = {},
              bool stream = false) {
        // Only queued here. Nothing reaches the log or the observer until flush, so code holding m
        // never calls out.
        TrafficEvent e;
        e.type = type;
        e.device = device;
        e.iface = iface;
        e.text = std::move(text);
        e.bytes = std::move(bytes);
        e.stream = stream;
        events.push_back(std::move(e));
    }

    // The pointer refers into the map node and stays valid until that device is erased.
    Device* dev(int handle) {
        auto it = devices.find(handle);
        return it == devices.end() ? nullptr : &it->second;
    }
    const Device* dev(int handle) const {
        auto it = devices.find(handle);
        return it == devices.end() ? nullptr : &it->second;
    }

    // For example "mouse#3"; the interface form reads like "mouse#3 wired if1 [5]".
    std::string who(const Device& d) const { return format("%s#%d", kindName(d.kind).data(), d.handle); }
    std::string who(const Iface& i) const {
        const Device* d = dev(i.info.device);
        return format("%s %s if%d [%d]", d ? who(*d).c_str() : "?", linkName(i.info.link).data(),
                      i.info.interfaceNumber, i.info.id);
    }

    // Returns the existing id without a new Plug event if (link, mi) is already present. New ids
    // come from nextIface and are never reused.
    int addIface(Device& d, Link link, int mi) {
        auto key = std::make_pair(idx(link), mi);
        if (d.ifaces.count(key)) return d.ifaces[key];
        Iface ifc;
        ifc.info.id = nextIface++;
        ifc.info.device = d.handle;
        ifc.info.link = link;
        ifc.info.vendorId = vendorId(d.kind);
        ifc.info.productId = productId(d.kind, link);
        ifc.info.version = firmwareVersion(d.kind, link);
        ifc.info.interfaceNumber = mi;
        ifc.info.descriptor = reportDescriptor(d.kind, link, mi);
        const int id = ifc.info.id;
        ifaces.emplace(id, std::move(ifc));
        d.ifaces[key] = id;
        // Looked up again after the emplace because ifc has been moved from.
        const Iface& i = ifaces.at(id);
        emit(TrafficEvent::Type::Plug, d.handle, id,
             format("plug   %s (%04x:%04x mi %d)", who(i).c_str(), i.info.vendorId, i.info.productId, mi));
        return id;
    }

    // Connections are only shut down here, not closed. The server thread then sees recv return 0
    // and closes them in closeConn. Setting iface to 0 first makes any report still queued on them
    // get ignored.
    void removeIface(int id) {
        auto it = ifaces.find(id);
        if (it == ifaces.end()) return;
        for (int fd : it->second.conns) {
            ::shutdown(fd, SHUT_RDWR); // the server thread reaps it
            auto c = conns.find(fd);
            if (c != conns.end()) c->second.iface = 0;
        }
        emit(TrafficEvent::Type::Unplug, it->second.info.device, id,
             format("unplug %s", who(it->second).c_str()));
        if (Device* d = dev(it->second.info.device))
            d->ifaces.erase(std::make_pair(idx(it->second.info.link), it->second.info.interfaceNumber));
        ifaces.erase(it);
    }

    // The firmware is told only whether the wired link is attached (attached[0]), whichever link
    // changed.
    void attachLocked(Device& d, Link link) {
        d.attached[idx(link)] = true;
        for (int mi : interfaceNumbers(d.kind, link)) addIface(d, link, mi);
        d.fw.onLinkChange(d.attached[0]);
    }

    // The ids are collected first because removeIface erases entries from d.ifaces, which would
    // invalidate this loop's iterators.
    void detachLocked(Device& d, Link link) {
        std::vector<int> ids;
        for (auto& [key, id] : d.ifaces)
            if (key.first == idx(link)) ids.push_back(id);
        for (int id : ids) removeIface(id);
        d.attached[idx(link)] = false;
        d.fw.onLinkChange(d.attached[0]);
    }

    // Events go out on interface 3 for a headset and interface 1 otherwise. The wired interface is
    // preferred, the receiver one is used only while the link is up, and 0 means nowhere to send.
    int notifyInterface(const Device& d) const {
        const int mi = d.kind == Kind::Headset ? 3 : 1;
        auto find = [&](Link l) {
            auto it = d.ifaces.find(std::make_pair(idx(l), mi));
            return it == d.ifaces.end() ? 0 : it->second;
        };
        if (int w = find(Link::Wired)) return w;
        if (d.linkUp) return find(Link::Receiver);
        return 0;
    }

    // Sends without blocking to each open connection. A failed send, such as a full socket buffer,
    // drops the report for that client only and leaves a Note.
    void sendNow(Iface& ifc, const Bytes& report) {
        for (int fd : ifc.conns) {
            if (::send(fd, report.data(), report.size(), MSG_DONTWAIT | MSG_NOSIGNAL) < 0)
                emit(TrafficEvent::Type::Note, ifc.info.device, ifc.info.id,
                     format("dropped a report to a client of %s (%s)", who(ifc).c_str(),
                            std::strerror(errno)));
        }
    }

    // An input report of the interface, to every connection that has it open.
    void deliver(int ifaceId, Bytes report, std::chrono::milliseconds delay = {}) {
        auto it = ifaces.find(ifaceId);
        if (it == ifaces.end()) return;
        Iface& ifc = it->second;
        const auto now = Clock::now();
        // Without USB pacing and without a delay, the report goes out before this call returns.
        if (!usb && delay.count() == 0) {
            sendNow(ifc, report);
            return;
        }
        // With pacing, due is rounded up to the next whole millisecond after epoch. For example,
        // 2.3 ms past epoch divides to 2, plus 1 gives 3 ms. Exactly 2 ms also becomes 3 ms, so
        // the boundary is always strictly later.
        auto due = now + delay;
        if (usb) { // the next 1 ms frame boundary, and one report per frame and interface
            const auto frame = std::chrono::milliseconds(1);
            const auto frames = std::chrono::duration_cast<std::chrono::nanoseconds>(due - epoch) / frame + 1;
            due = epoch + frames * frame;
            // a late reply does not hold back the ones after it: it arrives out of turn
            if (delay.count() == 0) {
                // Zero-delay reports queue one per frame. Two due at frame 3 leave at frames 3 and
                // 4. Delayed reports neither wait for nor advance nextSlot.
                due = std::max(due, ifc.nextSlot);
                ifc.nextSlot = due + frame;
            }
        }
        schedule.push_back({due, seq++, ifaceId, std::move(report)});
        // With std::greater the heap front is the earliest (due, seq).
        std::push_heap(schedule.begin(), schedule.end(), std::greater<>{});
    }

    // Sends every report whose time has come, earliest first. Reports for interfaces removed
    // meanwhile are dropped.
    void sendDue() {
        const auto now = Clock::now();
        while (!schedule.empty() && schedule.front().due <= now) {
            std::pop_heap(schedule.begin(), schedule.end(), std::greater<>{});
            Scheduled s = std::move(schedule.back());
            schedule.pop_back();
            auto it = ifaces.find(s.iface);
            if (it != ifaces.end()) sendNow(it->second, s.report);
        }
    }

    // -1 lets poll block until activity. Rounding up keeps poll from waking before the front is
    // due (0.2 ms waits 1 ms). A past-due front gives 0.
    int pollTimeout() const {
        if (schedule.empty()) return -1;
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(schedule.front().due - Clock::now());
        return static_cast<int>(std::max<long>(0, wait.count()));
    }

    // The first fault whose command matches, or whose command is negative (meaning any), wins. A
    // positive count is decremented and the fault is removed at zero, so a count of 2 fires twice.
    // A negative count never runs out. The copy is taken before the erase. With no match a
    // default-constructed FaultSpec is returned.
    FaultSpec takeFault(Device& d, std::uint8_t command) {
        for (auto it = d.faults.begin(); it != d.faults.end(); ++it) {
            if (it->command >= 0 && it->command != command) continue;
            FaultSpec f = *it;
            if (it->count > 0 && --it->count == 0) d.faults.erase(it);
            return f;
        }
        return {};
    }

    // The report is the notify report id followed by the code in little-endian order: 1027
    // (0x0403) becomes {id, 0x03, 0x04}.
    void notifyLocked(Device& d, std::uint16_t code) {
        const int id = notifyInterface(d);
        if (id == 0) {
            emit(TrafficEvent::Type::Note, d.handle, 0,
                 format("%s: event %u (0x%04x) not sent, no connection", who(d).c_str(), code, code));
            return;
        }
        Bytes r{kNotifyReportId, static_cast<std::uint8_t>(code & 0xFF),
                static_cast<std::uint8_t>(code >> 8)};
        emit(TrafficEvent::Type::Input, d.handle, id,
             format("%s <- event %u (0x%04x): %s", who(ifaces.at(id)).c_str(), code, code,
                    eventMeaning(code).c_str()),
             r);
        deliver(id, std::move(r));
    }

    // Short input is zero-padded to kReportSize and longer input is cut. Byte 3 is the command,
    // byte 4 the payload length, and bytes 5 and 6 a little-endian address.
    void handleCommand(Iface& ifc, const std::uint8_t* data, std::size_t n) {
        Device* d = dev(ifc.info.device);
        if (!d) return;
        Report req{};
        std::copy_n(data, std::min(n, kReportSize), req.begin());
        const std::uint8_t c = req[3];
        const bool stream = c == cmd::SendLightFrame;
        const std::string w = who(ifc);
        emit(TrafficEvent::Type::Request, d->handle, ifc.info.id,
             format("%s -> %s len %u addr 0x%04x", w.c_str(), commandName(c), req[4], req[5] | (req[6] << 8)),
             Bytes(req.begin(), req.end()), stream);

        // the receiver carries at most 24 payload bytes a report; it refuses longer ones itself
        const bool tooLongForReceiver = ifc.info.link == Link::Receiver && req[4] > kReceiverMaxPayload;
        // Decides only whether the firmware counts the request. A receiver-side QueryLink, an
        // over-long receiver request and anything sent while out of range are answered without the
        // device.
        const bool reachesDevice =
            ifc.info.link == Link::Wired || (d->linkUp && c != cmd::QueryLink && !tooLongForReceiver);
        if (reachesDevice) d->fw.count(c);
        // A fault is consumed even when the request never reaches the device.
        const FaultSpec f = takeFault(*d, c);
        auto faultNote = [&](const char* what) {
            emit(TrafficEvent::Type::Fault, d->handle, ifc.info.id, format("%s fault: %s", w.c_str(), what));
        };
        // The request stays counted, but no reply is logged or sent.
        if (f.fault == Fault::NoAnswer) {
            faultNote("no answer");
            return;
        }
        Report reply;
        // A status fault overrides every other answer. After it come the receiver's own link
        // answer, its refusal of long payloads, its out-of-range answer, and finally the firmware.
        if (f.fault == Fault::StatusFF || f.fault == Fault::StatusFE) {
            faultNote(f.fault == Fault::StatusFF ? "status 0xff" : "status 0xfe");
            reply = makeReply(req, f.fault == Fault::StatusFF ? 0xFF : 0xFE);
        } else if (ifc.info.link == Link::Receiver && c == cmd::QueryLink) {
            reply = linkAnswer(req, d->linkUp);
        } else if (tooLongForReceiver) {
            reply = makeReply(req, kStatusRefused);
        } else if (ifc.info.link == Link::Receiver && !d->linkUp) {
            reply = receiverAnswer(req);
        } else {
            reply = d->fw.execute(req);
        }

        // Late, wrong-command, garbage and extra-reply faults alter or accompany the reply chosen
        // above.
        std::chrono::milliseconds delay{0};
        switch (f.fault) {
        case Fault::Late:
            faultNote(format("late by %lld ms", static_cast<long long>(f.delay.count())).c_str());
            delay = f.delay;
            break;
        case Fault::WrongCommand:
            faultNote("wrong command code");
            reply[3] = otherCommand(c);
            setChecksum(reply);
            break;
        case Fault::Garbage: {
            faultNote("garbage");
            // Byte 0, the report id, is kept. The command byte is redrawn until it is neither the
            // request's command nor kReceiverAnswer, and no checksum is set afterwards.
            for (std::size_t i = 1; i < reply.size(); ++i) reply[i] = static_cast<std::uint8_t>(rng());
            while (reply[3] == c || reply[3] == kReceiverAnswer) reply[3] = static_cast<std::uint8_t>(rng());
            break;
        }
        // The stale copy is delivered with no delay ahead of the real reply. Under USB pacing it
        // therefore takes the earlier frame.
        case Fault::ExtraReply: {
            faultNote("stale reply first");
            Report stale = reply;
            stale[3] = otherCommand(c);
            setChecksum(stale);
            emit(TrafficEvent::Type::Reply, d->handle, ifc.info.id,
                 format("%s <- stale reply 0x%02x", w.c_str(), stale[3]), Bytes(stale.begin(), stale.end()));
            deliver(ifc.info.id, Bytes(stale.begin(), stale.end()));
            break;
        }
        default: break;
        }
        std::string text;
        // The receiver's out-of-range answer is named as such except for QueryLink, whose text
        // reads "linked" when byte 8 of the reply is 0xFF.
        if (reply[3] == kReceiverAnswer && c != cmd::QueryLink)
            text = format("%s <- receiver answers 0xaa (device out of range)", w.c_str());
        else if (c == cmd::QueryLink)
            text = format("%s <- QueryLink %s", w.c_str(), reply[8] == 0xFF ? "linked" : "not linked");
        else
            text = format("%s <- %s status 0x%02x", w.c_str(), commandName(reply[3]), reply[7]);
        emit(TrafficEvent::Type::Reply, d->handle, ifc.info.id, std::move(text),
             Bytes(reply.begin(), reply.end()), stream);
        // delay is non-zero only for a Late fault. Such a reply bypasses nextSlot under pacing, so
        // later replies can overtake it.
        deliver(ifc.info.id, Bytes(reply.begin(), reply.end()), delay);
    }

    // The first byte is the report id. Command reports go to handleCommand, LED reports go to a
    // headset's firmware, and anything else is only noted.
    void handleReport(Conn& conn, const std::uint8_t* data, std::size_t n) {
        auto it = ifaces.find(conn.iface);
        if (it == ifaces.end()) return;
        Iface& ifc = it->second;
        if (n == 0) return;
        if (data[0] == kCommandReportId) {
            handleCommand(ifc, data, n);
            return;
        }
        Device* d = dev(ifc.info.device);
        if (d && data[0] == kHeadsetLedReportId && d->kind == Kind::Headset) {
            const bool ok = d->fw.ledReport(std::span<const std::uint8_t>(data, n));
            emit(TrafficEvent::Type::Report, d->handle, ifc.info.id,
                 format("%s -> LED report %02x %02x%s", who(ifc).c_str(), n > 1 ? data[1] : 0,
                        n > 2 ? data[2] : 0, ok ? "" : " (rejected)"),
                 Bytes(data, data + n), true);
            return;
        }
        emit(TrafficEvent::Type::Note, ifc.info.device, ifc.info.id,
             format("%s -> ignored report id %u, %zu bytes", who(ifc).c_str(), data[0], n),
             Bytes(data, data + n));
    }

    // Connections that never opened had no interface, so they produce no Close event. After
    // removeIface the interface lookup fails and the event carries device 0.
    void closeConn(int fd) {
        auto it = conns.find(fd);
        if (it == conns.end()) return;
        if (it->second.open) {
            auto i = ifaces.find(it->second.iface);
            if (i != ifaces.end()) i->second.conns.erase(fd);
            emit(TrafficEvent::Type::Close, i != ifaces.end() ? i->second.info.device : 0, it->second.iface,
                 format("close  connection to [%d]", it->second.iface));
        }
        ::close(fd);
        conns.erase(it);
    }

    // Non-blocking with the result ignored, so a message that does not fit in the socket buffer is
    // lost.
    void sendText(int fd, std::string_view text) {
        ::send(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    }

    // First message of a connection. Returns false when the connection is to be closed.
    bool handleRequest(Conn& conn, std::string_view msg) {
        // Each interface goes in its own message: the kIface prefix, the decimal id, vendor,
        // product and version as four hex digits, the decimal interface number, then the
        // descriptor as unbroken hex. A list connection is always closed after kEnd.
        if (msg == devsim::kList) {
            int count = 0;
            for (auto& [id, ifc] : ifaces) {
                const auto& i = ifc.info;
                std::string line = format("%s%d %04x %04x %04x %d ", devsim::kIface.data(), id, i.vendorId,
                                          i.productId, i.version, i.interfaceNumber);
                line += hex(i.descriptor.data(), i.descriptor.size());
                sendText(conn.fd, line);
                ++count;
            }
            sendText(conn.fd, devsim::kEnd);
            emit(TrafficEvent::Type::List, 0, 0, format("list   %d interfaces", count), {}, true);
            return false;
        }
        // The rest of the message must be a complete decimal number: "12" is accepted, while "12x"
        // or nothing at all is refused.
        if (msg.substr(0, devsim::kOpen.size()) == devsim::kOpen) {
            const std::string arg(msg.substr(devsim::kOpen.size()));
            char* end = nullptr;
            const long id = std::strtol(arg.c_str(), &end, 10);
            auto it =
                (end && *end == '\0' && !arg.empty()) ? ifaces.find(static_cast<int>(id)) : ifaces.end();
            if (it == ifaces.end()) {
                sendText(conn.fd, std::string(devsim::kErr) + "no such interface");
                emit(TrafficEvent::Type::Note, 0, 0,
                     format("open   %s refused: no such interface", arg.c_str()));
                return false;
            }
            conn.open = true;
            conn.iface = it->first;
            it->second.conns.insert(conn.fd);
            sendText(conn.fd, devsim::kOk);
            emit(TrafficEvent::Type::Open, it->second.info.device, it->first,
                 format("open   %s (%zu open)", who(it->second).c_str(), it->second.conns.size()));
            return true;
        }
        sendText(conn.fd, std::string(devsim::kErr) + "bad request");
        return false;
    }

    // Drains every queued message until recv would block. The connection is looked up again on
    // each pass because closeConn erases it. A return of 0 means the peer hung up, which is also
    // how connections shut down by removeIface end.
    void readConn(int fd, std::vector<std::uint8_t>& buf) {
        for (;;) {
            auto it = conns.find(fd);
            if (it == conns.end()) return;
            Conn& conn = it->second;
            const ssize_t n = ::recv(fd, buf.data(), buf.size(), MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
            if (n <= 0) {
                closeConn(fd);
                return;
            }
            if (!conn.open) {
                if (conn.iface != 0 ||
                    !handleRequest(conn, std::string_view(reinterpret_cast<char*>(buf.data()),
                                                          static_cast<std::size_t>(n)))) {
                    closeConn(fd);
                    return;
                }
                continue;
            }
            if (conn.iface == 0) continue; // interface gone, connection being shut down
            handleReport(conn, buf.data(), static_cast<std::size_t>(n));
        }
    }

    // --- outside the lock ---

    void flush() {
        std::vector<TrafficEvent> out;
        {
            std::lock_guard lk(m);
            out.swap(events);
        }
        {
            std::lock_guard lk(waitMutex);
            ++version;
        }
        waitCv.notify_all();
        if (out.empty()) return;
        if (zv::log::enabled(zv::log::Channel::Sim))
            for (const auto& e : out)
                if (!e.stream) zv::log::write(zv::log::Channel::Sim, e.text);
        std::lock_guard lk(observerMutex);
        if (!observer) return;
        for (const auto& e : out) observer(e);
    }

    // Adds 1 to the eventfd counter to break the server's poll, so it rebuilds its descriptor set
    // and timeout. A failed write is ignored.
    void wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto r = ::write(wakeFd, &one, sizeof one);
    }

    // Each round builds the poll set under m, polls without the lock, then handles readiness under
    // m and flushes. Slot 0 is the eventfd and slot 1 the listener. Connections accepted in a
    // round are first polled in the next one.
    void serve() {
        std::vector<std::uint8_t> buf(devsim::kMaxMessage);
        std::vector<pollfd> fds;
        while (!stop.load()) {
            int timeout;
            {
                std::lock_guard lk(m);
                fds.clear();
                fds.push_back({wakeFd, POLLIN, 0});
                fds.push_back({listenFd, POLLIN, 0});
                for (auto& [fd, c] : conns) fds.push_back({fd, POLLIN, 0});
                timeout = pollTimeout();
            }
            const int r = ::poll(fds.data(), fds.size(), timeout);
            // Any poll error other than an interrupt ends the server thread.
            if (r < 0 && errno != EINTR) break;
            if (stop.load()) break;
            {
                std::lock_guard lk(m);
                if (fds[0].revents & POLLIN) {
                    std::uint64_t v;
                    [[maybe_unused]] auto n = ::read(wakeFd, &v, sizeof v);
                }
                if (fds[1].revents & POLLIN) {
                    for (;;) {
                        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                        if (fd < 0) break;
                        conns[fd] = Conn{fd, false, 0};
                    }
                }
                for (std::size_t i = 2; i < fds.size(); ++i)
                    if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) readConn(fds[i].fd, buf);
                sendDue();
            }
            flush();
        }
    }
};

// --- Simulator ---------------------------------------------------------------------------------

Simulator::Simulator(std::filesystem::path socketPath) : impl_(std::make_unique<Impl>()) {
    // The path plus its terminating null must fit in sun_path, and an empty path is refused.
    Impl& s = *impl_;
    s.path = std::move(socketPath);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string p = s.path.string();
    if (p.empty() || p.size() >= sizeof addr.sun_path)
        throw std::system_error(std::make_error_code(std::errc::filename_too_long), "devsim socket path");
    std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode))
            throw std::system_error(std::make_error_code(std::errc::file_exists),
                                    p + " exists and is not a socket");
        // Only a socket nobody listens on any more is replaced; a live one belongs to another
        // simulator, which would become unreachable.
        const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (probe < 0) throw std::system_error(errno, std::generic_category(), "devsim socket");
        // A successful connect means a live listener. ECONNREFUSED means a leftover socket that
        // may be unlinked, and any other error aborts construction.
        const int rc = ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        const int e = errno;
        ::close(probe);
        if (rc == 0)
            throw std::system_error(std::make_error_code(std::errc::address_in_use),
                                    "another simulator is listening on " + p);
        if (e != ECONNREFUSED)
            throw std::system_error(e, std::generic_category(), "cannot check the old socket " + p);
        ::unlink(p.c_str());
    }
    s.listenFd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s.listenFd < 0) throw std::system_error(errno, std::generic_category(), "devsim socket");
    if (::bind(s.listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 ||
        ::listen(s.listenFd, 64) < 0) {
        const int e = errno;
        ::close(s.listenFd);
        throw std::system_error(e, std::generic_category(), "devsim bind " + p);
    }
    // The inode lets the destructor tell its own socket from one made later at the same path.
    if (::lstat(p.c_str(), &st) == 0) s.socketInode = st.st_ino;
    s.wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (s.wakeFd < 0) {
        const int e = errno;
        ::close(s.listenFd);
        ::unlink(p.c_str());
        throw std::system_error(e, std::generic_category(), "devsim eventfd");
    }
    // Started only after both descriptors exist, since serve polls them from its first round.
    s.thread = std::thread([this] { impl_->serve(); });
}

// stop is set before the wake so the thread leaves its loop. The connections are closed after the
// join, when no other thread touches conns.
Simulator::~Simulator() {
    Impl& s = *impl_;
    s.stop.store(true);
    s.wake();
    if (s.thread.joinable()) s.thread.join();
    for (auto& [fd, c] : s.conns) ::close(fd);
    s.conns.clear();
    ::close(s.listenFd);
    ::close(s.wakeFd);
    // Removed only while it is still the socket this simulator made.
    struct stat st {};
    if (::lstat(s.path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == s.socketInode)
        ::unlink(s.path.c_str());
}

const std::filesystem::path& Simulator::socketPath() const {
    return impl_->path;
}

namespace {
// Holds the lock for one public operation; afterwards tells the observer, the waiters and the
// server thread.
template <class I> struct Op {
    I* s;
    std::unique_lock<std::mutex> lk;
    explicit Op(I* impl) : s(impl), lk(impl->m) {}
    // The unlock comes first because flush takes m itself. The wake makes the server pick up new
    // schedule entries and connections shut down during the operation.
    ~Op() {
        lk.unlock();
        s->wake();
        s->flush();
    }
};
} // namespace

// Returns 0 for the receiver link on a kind without a receiver, before any lock or flush. Handles
// start at 1 and are never reused.
int Simulator::plug(Kind kind, Link link) {
    if (link == Link::Receiver && !hasReceiver(kind)) return 0;
    Op op(impl_.get());
    const int h = impl_->nextDevice++;
    auto [it, ok] = impl_->devices.emplace(h, Device(kind));
    it->second.handle = h;
    impl_->attachLocked(it->second, link);
    return h;
}

// Both links are detached first, so the Unplug events of every interface are emitted before the
// device disappears.
void Simulator::unplug(int device) {
    Op op(impl_.get());
    Device* d = impl_->dev(device);
    if (!d) return;
    impl_->detachLocked(*d, Link::Wired);
    impl_->detachLocked(*d, Link::Receiver);
    impl_->devices.erase(device);
}

// Unknown devices, and the receiver link on kinds without one, are silently ignored.
void Simulator::attach(int device, Link link) {
    Op op(impl_.get());
    if (Device* d = impl_->dev(device); d && (link == Link::Wired || hasReceiver(d->kind)))
        impl_->attachLocked(*d, link);
}

void Simulator::detach(int device, Link link) {
    Op op(impl_.get());
    if (Device* d = impl_->dev(device)) impl_->detachLocked(*d, link);
}

bool Simulator::attached(int device, Link link) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d && d->attached[idx(link)];
}

// An unknown handle reads as Kind::Mouse.
Kind Simulator::kind(int device) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d ? d->kind : Kind::Mouse;
}

std::vector<int> Simulator::devices() const {
    std::lock_guard lk(impl_->m);
    std::vector<int> out;
    for (auto& [h, d] : impl_->devices) out.push_back(h);
    return out;
}

// connections is filled in from the live connection count of each interface.
std::vector<InterfaceInfo> Simulator::interfaces() const {
    std::lock_guard lk(impl_->m);
    std::vector<InterfaceInfo> out;
    for (auto& [id, i] : impl_->ifaces) {
        out.push_back(i.info);
        out.back().connections = static_cast<int>(i.conns.size());
    }
    return out;
}

void Simulator::unplugInterface(int iface) {
    Op op(impl_.get());
    impl_->removeIface(iface);
}

// Only interface numbers that interfaceNumbers lists for this kind and link are accepted, and 0
// means refused. The link counts as attached even if its other interfaces stay absent.
int Simulator::plugInterface(int device, Link link, int interfaceNumber) {
    Op op(impl_.get());
    Device* d = impl_->dev(device);
    if (!d || (link == Link::Receiver && !hasReceiver(d->kind))) return 0;
    const auto numbers = interfaceNumbers(d->kind, link);
    if (std::find(numbers.begin(), numbers.end(), interfaceNumber) == numbers.end()) return 0;
    d->attached[idx(link)] = true;
    const int id = impl_->addIface(*d, link, interfaceNumber);
    d->fw.onLinkChange(d->attached[0]);
    return id;
}

// A repeat of the current state emits no Link event. Only receiver traffic depends on this flag.
void Simulator::setLinkUp(int device, bool up) {
    Op op(impl_.get());
    Device* d = impl_->dev(device);
    if (!d || d->linkUp == up) return;
    d->linkUp = up;
    impl_->emit(TrafficEvent::Type::Link, device, 0,
                format("link   %s %s", impl_->who(*d).c_str(), up ? "up (in range)" : "down (out of range)"));
}

bool Simulator::linkUp(int device) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d && d->linkUp;
}

// Faults of type None, or with a count of 0, are dropped. Others are appended, so matching faults
// fire in the order they were added.
void Simulator::addFault(int device, const FaultSpec& fault) {
    Op op(impl_.get());
    if (Device* d = impl_->dev(device); d && fault.fault != Fault::None && fault.count != 0)
        d->faults.push_back(fault);
}

void Simulator::clearFaults(int device) {
    Op op(impl_.get());
    if (Device* d = impl_->dev(device)) d->faults.clear();
}

int Simulator::pendingFaults(int device) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d ? static_cast<int>(d->faults.size()) : 0;
}

// Only later deliveries are affected; reports already scheduled keep their due time.
void Simulator::setUsbInterval(bool on) {
    Op op(impl_.get());
    impl_->usb = on;
}

bool Simulator::usbInterval() const {
    std::lock_guard lk(impl_->m);
    return impl_->usb;
}

void Simulator::notify(int device, std::uint16_t code) {
    Op op(impl_.get());
    if (Device* d = impl_->dev(device)) impl_->notifyLocked(*d, code);
}

// The slot is masked to 0..255: slot 3 sends 1283, and slot 256 wraps to 1280.
void Simulator::pressKey(int device, int slot) {
    notify(device, static_cast<std::uint16_t>(1280 + (slot & 0xFF)));
}
void Simulator::releaseKey(int device, int slot) {
    notify(device, static_cast<std::uint16_t>(1536 + (slot & 0xFF)));
}
void Simulator::click(int device) {
    notify(device, 1027);
}
void Simulator::requestSync(int device, bool profilesChanged) {
    notify(device, profilesChanged ? 1026 : 1025);
}

// The profile is masked to its low four bits and stored in memory byte 0. For a mouse with a
// stage, each profile has a 128-byte block whose byte 12 receives the stage: profile 2 writes
// offset 268 unless the area is shorter, and the event is 0x1132 for stage 3. Kinds other than
// mouse and keyboard get a plain sync request.
void Simulator::switchProfile(int device, int profile, int dpiStage) {
    Op op(impl_.get());
    Device* d = impl_->dev(device);
    if (!d) return;
    const auto p = static_cast<std::uint8_t>(profile & 0x0F);
    auto& mem = d->fw.area(Area::Memory);
    mem[0] = p;
    switch (d->kind) {
    case Kind::Mouse:
        if (dpiStage >= 0) {
            const std::size_t at = static_cast<std::size_t>(p) * 128 + 12;
            if (at < mem.size()) mem[at] = static_cast<std::uint8_t>(dpiStage & 0x0F);
            impl_->notifyLocked(*d, static_cast<std::uint16_t>(0x1100 | ((dpiStage & 0x0F) << 4) | p));
        } else {
            impl_->notifyLocked(*d, static_cast<std::uint16_t>(0x1000 | p));
        }
        break;
    case Kind::Keyboard: impl_->notifyLocked(*d, static_cast<std::uint16_t>(0x1000 | p)); break;
    default: impl_->notifyLocked(*d, 1025); break;
    }
}

std::size_t Simulator::areaSize(int device, Area area) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d ? d->fw.area(area).size() : 0;
}

// The result is clamped to the area: reading 20 bytes at address 90 of a 100-byte area gives 10
// bytes, and an address at or past the end gives none.
std::vector<std::uint8_t> Simulator::read(int device, Area area, std::size_t address,
                                          std::size_t length) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    if (!d) return {};
    const auto& v = d->fw.area(area);
    if (address >= v.size()) return {};
    const std::size_t n = std::min(length, v.size() - address);
    return {v.begin() + static_cast<long>(address), v.begin() + static_cast<long>(address + n)};
}

// Clamped like read. Bytes past the end of the area are dropped, and an address past the end
// writes nothing.
void Simulator::write(int device, Area area, std::size_t address, std::span<const std::uint8_t> bytes) {
    Op op(impl_.get());
    Device* d = impl_->dev(device);
    if (!d) return;
    auto& v = d->fw.area(area);
    if (address >= v.size()) return;
    const std::size_t n = std::min(bytes.size(), v.size() - address);
    std::copy_n(bytes.begin(), n, v.begin() + static_cast<long>(address));
}

void Simulator::setStatus(int device, const std::array<std::uint8_t, 6>& status) {
    write(device, Area::Status, 0, status);
}

// Bytes a short read does not cover stay zero, so an unknown device reads as all zeros.
std::array<std::uint8_t, 6> Simulator::status(int device) const {
    std::array<std::uint8_t, 6> out{};
    const auto v = read(device, Area::Status, 0, 6);
    std::copy(v.begin(), v.end(), out.begin());
    return out;
}

LightFrames Simulator::lightFrames(int device) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d ? d->fw.lightFrames() : LightFrames{};
}

HeadsetLeds Simulator::headsetLeds(int device) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d ? d->fw.headsetLeds() : HeadsetLeds{};
}

std::uint64_t Simulator::requests(int device, int command) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d ? d->fw.requests(command) : 0;
}

bool Simulator::inConfig(int device) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d && d->fw.inConfig();
}

bool Simulator::lightingClaimed(int device) const {
    std::lock_guard lk(impl_->m);
    const Device* d = impl_->dev(device);
    return d && d->fw.lightingClaimed();
}

void Simulator::setObserver(Observer observer) {
    std::lock_guard lk(impl_->observerMutex);
    impl_->observer = std::move(observer);
}

// version is read before pred runs, so a change made while pred runs still ends the next wait at
// once. Each wait lasts at most 10 ms, so pred is rechecked even when nothing flushes. At the
// deadline pred gets one final call.
bool Simulator::waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::uint64_t seen;
        {
            std::lock_guard lk(impl_->waitMutex);
            seen = impl_->version;
        }
        if (pred()) return true;
        const auto now = Clock::now();
        if (now >= deadline) return pred();
        std::unique_lock lk(impl_->waitMutex);
        impl_->waitCv.wait_for(lk, std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(10)),
                               [&] { return impl_->version != seen; });
    }
}

} // namespace zv::sim
