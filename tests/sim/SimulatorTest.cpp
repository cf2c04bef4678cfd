// The simulator seen from a client of its socket (raw seqpacket, as the program's backend sees it)
// and from its C++ API.
#include "sim/Simulator.h"
#include "common/DevsimWire.h"
#include "sim/Firmware.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zv::sim;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr int kWaitMs = 5000; // generous: the machine may be loaded

std::filesystem::path freshSocketPath() {
    static std::atomic<int> n{0};
    return std::filesystem::temp_directory_path() /
           ("zvsim-" + std::to_string(::getpid()) + "-" + std::to_string(n++) + ".sock");
}

class Client {
public:
    explicit Client(const std::filesystem::path& path) {
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // strncpy copies at most one byte less than sun_path, so the zero left by
        // value-initialising addr always ends the string; a longer path is cut short without
        // notice.
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        // A failed connect is not fatal here: connected() reports it, so a test can check that
        // nobody listens on a path.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    // The descriptor is closed even if socket() failed and left -1; close then just returns an
    // error.
    ~Client() { ::close(fd_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return connected_; }
    // ASSERT_EQ inside a void member returns only from this call, so the test goes on after a
    // short or failed send and is marked failed.
    void send(std::string_view text) {
        // MSG_NOSIGNAL makes a send to a peer that has already closed return an error instead of
        // raising SIGPIPE, so the assertion reports it rather than the process dying.
        ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL), (ssize_t)text.size());
    }
    void send(const Bytes& b) { ASSERT_EQ(::send(fd_, b.data(), b.size(), MSG_NOSIGNAL), (ssize_t)b.size()); }

    // One message; nullopt on time-out, an empty vector at end of stream.
    std::optional<Bytes> receive(int timeoutMs = kWaitMs) {
        pollfd p{fd_, POLLIN, 0};
        // A poll result of 0 (time-out) or below 0 (error) both give nullopt; tests that expect
        // silence pass a short time-out here.
        if (::poll(&p, 1, timeoutMs) <= 0) return std::nullopt;
        // With SOCK_SEQPACKET each recv takes one whole message, so a buffer of kMaxMessage bytes
        // is sized for any message the protocol sends.
        Bytes b(zv::devsim::kMaxMessage);
        const ssize_t n = ::recv(fd_, b.data(), b.size(), 0);
        // recv gives 0 when the server has closed the connection; an error is folded into the same
        // empty result.
        if (n <= 0) return Bytes{};
        b.resize(static_cast<std::size_t>(n));
        return b;
    }
    std::string receiveText(int timeoutMs = kWaitMs) {
        auto b = receive(timeoutMs);
        // The "<timeout>" text makes a silent server fail equality checks with a readable value.
        return b ? std::string(b->begin(), b->end()) : std::string("<timeout>");
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// One parsed IFACE line of a listing: the interface id, then vendor, product and version read as
// hex, the interface number in decimal, and the report descriptor.
struct Listed {
    int id;
    unsigned vid, pid, ver;
    int mi;
    Bytes descriptor;
};

// Uses its own connection: sends LIST and parses lines until END. An unexpected line adds a
// failure and returns what was parsed so far. If clean is given, it is set true only when the
// receive after END sees end of stream, not a time-out or another message.
std::vector<Listed> listInterfaces(const std::filesystem::path& path, bool* clean = nullptr) {
    Client c(path);
    c.send(zv::devsim::kList);
    std::vector<Listed> out;
    for (;;) {
        const std::string line = c.receiveText();
        if (line == zv::devsim::kEnd) break;
        // rfind with position 0 only matches at the start, so this is a starts-with test for the
        // IFACE prefix.
        if (line.rfind(zv::devsim::kIface, 0) != 0) {
            ADD_FAILURE() << "unexpected listing line: " << line;
            return out;
        }
        std::istringstream in(line.substr(zv::devsim::kIface.size()));
        Listed l{};
        std::string hex;
        in >> l.id >> std::hex >> l.vid >> l.pid >> l.ver >> std::dec >> l.mi >> hex;
        EXPECT_EQ(hex.size() % 2, 0u);
        // Each pair of hex digits becomes one byte, for example "a1" gives 0xA1; the i + 1 bound
        // skips a lone trailing digit that the parity check above has already flagged.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            EXPECT_TRUE(std::islower(hex[i]) || std::isdigit(hex[i])) << hex;
            l.descriptor.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
        out.push_back(std::move(l));
    }
    // After END the server is expected to close: this receive gives an empty vector on close, or
    // nullopt if the connection stays open until the time-out.
    const auto end = c.receive(); // the server closes after END
    if (clean) *clean = end && end->empty();
    return out;
}

// Top-level collections of a report descriptor, with the bits of each report per id.
struct Collection {
    unsigned usagePage = 0, usage = 0;
    // Key: kind (0 for Input items, 1 for Output items) and report id. Value: the sum of Report
    // Size times Report Count for those items inside this collection.
    std::map<std::pair<int, int>, unsigned> bits; // (kind 0 input / 1 output, report id) -> bits
};

// Walks the HID short items of a descriptor. The two low bits of a prefix give 0, 1, 2 or 4 data
// bytes, read little-endian. Usage page, usage, report size, count and id persist from item to
// item. A top-level Collection takes a snapshot of page and usage. Each Input or Output item then
// adds size times count under the current id; for example, size 8 with count 63 under id 4 adds
// 504 bits.
std::vector<Collection> parseCollections(const Bytes& d) {
    std::vector<Collection> out;
    unsigned page = 0, usage = 0, size = 0, count = 0;
    int id = 0, depth = 0;
    for (std::size_t i = 0; i < d.size();) {
        const std::uint8_t prefix = d[i];
        // A size code of 3 means four bytes: prefix 0x75 carries one data byte, 0x27 carries four.
        const std::size_t n = (prefix & 3) == 3 ? 4 : (prefix & 3);
        unsigned v = 0;
        for (std::size_t k = 0; k < n; ++k) v |= static_cast<unsigned>(d[i + 1 + k]) << (8 * k);
        i += 1 + n;
        // Masking off the size bits leaves tag and type as defined by HID: 0x04 Usage Page, 0x08
        // Usage, 0x74 Report Size, 0x94 Report Count, 0x84 Report ID, 0xA0 Collection, 0xC0 End
        // Collection, 0x80 Input, 0x90 Output.
        switch (prefix & 0xFC) {
        case 0x04: page = v; break;
        case 0x08: usage = v; break;
        case 0x74: size = v; break;
        case 0x94: count = v; break;
        case 0x84: id = static_cast<int>(v); break;
        case 0xA0:
            // Only collections opened at depth 0 are recorded; a nested collection only adds
            // depth, so its items count towards the enclosing top-level entry.
            if (depth++ == 0) out.push_back({page, usage, {}});
            break;
        case 0xC0: --depth; break;
        case 0x80: out.back().bits[{0, id}] += size * count; break;
        case 0x90: out.back().bits[{1, id}] += size * count; break;
        default: break;
        }
    }
    // Every Collection must be matched by an End Collection.
    EXPECT_EQ(depth, 0);
    return out;
}

// Lays out a command report: the report id in byte 0, the checksum in bytes 1-2, the command in
// byte 3, the length in byte 4 and the little-endian address in bytes 5-6, with any payload from
// byte 8 on. Writes take the payload size as the length, reads take the explicit length. For
// example, address 4608 gives 0x00 in byte 5 and 0x12 in byte 6. Byte 7 stays zero here; replies
// carry their status there.
Report request(std::uint8_t command, std::size_t address = 0, const Bytes& payload = {},
               std::size_t length = 0) {
    Report r{};
    r[0] = kCommandReportId;
    r[3] = command;
    r[4] = static_cast<std::uint8_t>(payload.empty() ? length : payload.size());
    r[5] = static_cast<std::uint8_t>(address & 0xFF);
    r[6] = static_cast<std::uint8_t>(address >> 8);
    std::copy(payload.begin(), payload.end(), r.begin() + 8);
    // The checksum is set last, once every other field is final; a test that wants a bad sum
    // alters it after this call.
    setChecksum(r);
    return r;
}

// Any size other than kReportSize fails. Otherwise the little-endian value in bytes 1-2 must equal
// checksum() of the whole report.
bool checksumOk(const Bytes& b) {
    if (b.size() != kReportSize) return false;
    Report r;
    std::copy(b.begin(), b.end(), r.begin());
    return (r[1] | (r[2] << 8)) == checksum(r);
}

// Each test gets a fresh Simulator on its own socket path, built by the constructor and destroyed
// with the fixture.
class SimTest : public ::testing::Test {
protected:
    SimTest() : sim(freshSocketPath()) {}

    // Returns 0 when no interface matches the device, link and interface number, and tests use 0
    // to mean "absent".
    int ifaceOf(int device, Link link, int mi) {
        for (const auto& i : sim.interfaces())
            if (i.device == device && i.link == link && i.interfaceNumber == mi) return i.id;
        return 0;
    }
    // Opens a new connection and sends OPEN with the interface id. Interface number 1 is the
    // default because the command and event tests use that interface.
    std::unique_ptr<Client> open(int device, Link link, int mi = 1) {
        auto c = std::make_unique<Client>(sim.socketPath());
        c->send(std::string(zv::devsim::kOpen) + std::to_string(ifaceOf(device, link, mi)));
        EXPECT_EQ(c->receiveText(), zv::devsim::kOk);
        return c;
    }
    // Sends one command and returns the next report of the command collection.
    Bytes exchange(Client& c, const Report& r) {
        c.send(Bytes(r.begin(), r.end()));
        for (;;) {
            auto b = c.receive();
            if (!b || b->empty()) return {};
            if ((*b)[0] == kCommandReportId) return *b;
        }
    }
    // A whole chunked transfer from the client's side; returns the data read (reads) or the
    // status of the first failing chunk.
    std::uint8_t transfer(Client& c, std::uint8_t command, std::size_t address, Bytes& data,
                          std::size_t chunk, bool write) {
        for (std::size_t p = 0; p < data.size(); p += chunk) {
            const std::size_t n = std::min(chunk, data.size() - p);
            const Report r =
                write ? request(command, address + p, Bytes(data.begin() + p, data.begin() + p + n))
                      : request(command, address + p, {}, n);
            const Bytes reply = exchange(c, r);
            if (reply.size() != kReportSize || reply[3] != command) return 0xEE;
            // Only 0xFF and 0xFE in the status byte stop the transfer; any other value counts as
            // success for this chunk.
            if (reply[7] == 0xFF || reply[7] == 0xFE) return reply[7];
            // For reads, the reply's data from byte 8 fills the chunk's place in data.
            if (!write) std::copy_n(reply.begin() + 8, n, data.begin() + p);
        }
        return kStatusOk;
    }

    Simulator sim;
};

} // namespace

TEST_F(SimTest, ListingNamesEveryInterfaceOfTheCatalogueWithConsistentDescriptors) {
    // Plugs one device of each kind in order, the mouse through the receiver. The listing is
    // expected in that same order, so entries 0 and 1 are the mouse's receiver interfaces.
    const int mouse = sim.plug(Kind::Mouse, Link::Receiver);
    const int kb = sim.plug(Kind::Keyboard);
    const int pad = sim.plug(Kind::MousePad);
    const int hs = sim.plug(Kind::Headset);
    bool clean = false;
    const auto listed = listInterfaces(sim.socketPath(), &clean);
    // Per the streamed message, the listing connection must be closed after END.
    EXPECT_TRUE(clean) << "the server closes a listing connection after END";

    struct Expect {
        int device;
        unsigned vid, pid;
        int mi;
    };
    // The pad lists only interface 1 and the headset only interface 3, so six entries in all.
    const std::vector<Expect> expected{{mouse, 0x320F, 0x7C20, 0}, {mouse, 0x320F, 0x7C20, 1},
                                       {kb, 0x320F, 0x505B, 0},    {kb, 0x320F, 0x505B, 1},
                                       {pad, 0x320F, 0x1004, 1},   {hs, 0x0C76, 0x1630, 3}};
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].id,
                  ifaceOf(expected[i].device, i < 2 ? Link::Receiver : Link::Wired, expected[i].mi));
        EXPECT_EQ(listed[i].vid, expected[i].vid);
        EXPECT_EQ(listed[i].pid, expected[i].pid);
        EXPECT_EQ(listed[i].ver,
                  firmwareVersion(sim.kind(expected[i].device), i < 2 ? Link::Receiver : Link::Wired));
        EXPECT_NE(listed[i].ver, 0u);
        EXPECT_EQ(listed[i].mi, expected[i].mi);
        // Each descriptor's collection layout is checked by the interface number: 1, 3 or any
        // other.
        auto cols = parseCollections(listed[i].descriptor);
        if (expected[i].mi == 1) {
            // collection 3 carries the event codes, collection 4 the 64-byte command reports
            ASSERT_EQ(cols.size(), 4u);
            EXPECT_EQ(cols[2].usagePage, 0x0Cu);
            EXPECT_EQ(cols[2].usage, 1u);
            EXPECT_EQ((cols[2].bits[{0, 3}]), 16u);
            EXPECT_EQ(cols[3].usagePage, 0xFF1Cu);
            EXPECT_EQ(cols[3].usage, 0x92u);
            // 63u * 8 bits is 63 bytes of report data in each direction for report id 4.
            EXPECT_EQ((cols[3].bits[{0, 4}]), 63u * 8);
            EXPECT_EQ((cols[3].bits[{1, 4}]), 63u * 8);
        } else if (expected[i].mi == 3) {
            // the headset: one consumer collection with the events, the commands and the LED report
            ASSERT_EQ(cols.size(), 1u);
            EXPECT_EQ(cols[0].usagePage, 0x0Cu);
            EXPECT_EQ(cols[0].usage, 1u);
            EXPECT_EQ((cols[0].bits[{0, 3}]), 16u);
            EXPECT_EQ((cols[0].bits[{0, 4}]), 63u * 8);
            EXPECT_EQ((cols[0].bits[{1, 4}]), 63u * 8);
            // Report id 0xFF appears only as a 16-byte output on the headset, besides the shared
            // event and command reports.
            EXPECT_EQ((cols[0].bits[{1, 0xFF}]), 16u * 8);
        } else {
            ASSERT_EQ(cols.size(), 1u);
            EXPECT_EQ(cols[0].usagePage, 1u);
        }
    }
}

TEST_F(SimTest, OpenAnswersOkOrErrAndRefusesOtherRequests) {
    sim.plug(Kind::Mouse);
    // Each bad request uses its own connection, because the server closes a connection after ERR:
    // an unknown id, a non-numeric id, an empty id and an unknown verb.
    for (const std::string bad : {"OPEN 999", "OPEN x", "OPEN ", "HELLO"}) {
        Client c(sim.socketPath());
        c.send(bad);
        EXPECT_EQ(c.receiveText().rfind(zv::devsim::kErr, 0), 0u) << bad;
        EXPECT_EQ(c.receive(), Bytes{}) << bad << ": closed after ERR";
    }
    Client c(sim.socketPath());
    // at(1) throws if the simulator has fewer than two interfaces, so the test stops instead of
    // reading past the list.
    c.send(std::string(zv::devsim::kOpen) + std::to_string(sim.interfaces().at(1).id));
    EXPECT_EQ(c.receiveText(), zv::devsim::kOk);
    // The connection count is waited for rather than read at once, so the check does not depend on
    // when the server side records the connection.
    EXPECT_TRUE(sim.waitUntil([&] { return sim.interfaces().at(1).connections == 1; }, 5s));
}

TEST_F(SimTest, CommandRepliesCarryChecksumCommandAndStatus) {
    const int mouse = sim.plug(Kind::Mouse);
    auto c = open(mouse, Link::Wired);

    // The checksum is correct before the lowest bit of byte 1 is flipped, so only the sum is
    // wrong.
    Report badSum = request(cmd::ReadMemory, 0, {}, 1);
    badSum[1] ^= 1;
    Report tooLong = request(cmd::ReadMemory, 0, {}, 1);
    // A length of 57 is one above the 56-byte limit. The checksum is recomputed so that the length
    // is the only fault.
    tooLong[4] = 57;
    setChecksum(tooLong);
    struct Case {
        const char* name;
        Report req;
        std::uint8_t status;
    };
    // kStatusRefused covers malformed or out-of-range requests: a bad sum, too long, a read
    // crossing the end of memory, a config block at 512. kStatusUnsupported covers an unknown
    // command and a command the mouse does not implement.
    const std::vector<Case> cases{
        {"device info", request(cmd::ReadDeviceInfo, 0, {}, 34), kStatusOk},
        {"query link, wired", request(cmd::QueryLink), kStatusOk},
        {"bad checksum", badSum, kStatusRefused},
        {"payload above 56", tooLong, kStatusRefused},
        {"read past the memory", request(cmd::ReadMemory, 2044, {}, 8), kStatusRefused},
        {"config block 1", request(cmd::WriteConfigBlock, 512, Bytes(3, 1)), kStatusRefused},
        {"unknown command", request(0x40), kStatusUnsupported},
        {"keyboard-only command", request(cmd::ReadPage, 0, {}, 8), kStatusUnsupported},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Bytes reply = exchange(*c, k.req);
        // Every reply, a refusal as well, is full size, checksummed and echoes the command byte.
        ASSERT_EQ(reply.size(), kReportSize);
        EXPECT_TRUE(checksumOk(reply));
        EXPECT_EQ(reply[3], k.req[3]);
        EXPECT_EQ(reply[7], k.status);
    }

    // Device-info data starts at byte 8; the offsets below are into that data, and two-byte fields
    // are little-endian.
    const Bytes info = exchange(*c, request(cmd::ReadDeviceInfo, 0, {}, 34));
    EXPECT_EQ(info[8 + 5], 11);                           // key slots
    EXPECT_EQ(info[8 + 6], 32);                           // macro area 128 x 32
    EXPECT_EQ(info[8 + 9] | (info[8 + 10] << 8), 0x3325); // sensor
    EXPECT_EQ(info[8 + 11], 50);                          // DPI step
    EXPECT_EQ(info[8 + 12] | (info[8 + 13] << 8), 115);   // highest slider value
    EXPECT_EQ(info[8 + 14] | (info[8 + 15] << 8), 50);    // DPI base
    // A wired link answers 0xFF in the first data byte, the value the receiver test expects once
    // its link is up.
    EXPECT_EQ(exchange(*c, request(cmd::QueryLink))[8], 0xFF);
}

TEST_F(SimTest, KeyTablesHoldTheFactoryCodesInSlotOrder) {
    const int mouse = sim.plug(Kind::Mouse);
    const int kb = sim.plug(Kind::Keyboard);
    auto c = open(mouse, Link::Wired);
    Bytes table(33);
    // The mouse table is 33 bytes, three per slot for the 11 key slots the device info reports;
    // one read of 56 or fewer covers it.
    ASSERT_EQ(transfer(*c, cmd::ReadConfigBlock, 0, table, 56, false), kStatusOk);
    EXPECT_EQ(Bytes(table.begin() + 27, table.end()), (Bytes{0x16, 0x90, 0x01, 0x14, 0x78, 0x02}));
    EXPECT_EQ(Bytes(table.begin() + 9, table.begin() + 15), (Bytes{0x10, 0x10, 0x00, 0x10, 0x08, 0x00}));

    auto k = open(kb, Link::Wired);
    // The keyboard table is 378 bytes, three per slot for 126 slots, and needs seven 56-byte reads
    // (6 × 56 + 42). The LED map is one byte per slot.
    Bytes kbTable(3 * 126), ledMap(126);
    ASSERT_EQ(transfer(*k, cmd::ReadConfigBlock, 0, kbTable, 56, false), kStatusOk);
    ASSERT_EQ(transfer(*k, cmd::ReadLedMap, 0, ledMap, 56, false), kStatusOk);
    const std::map<int, Bytes> positions{
        {0, {0x20, 0, 0x29}},   {16, {0xA0, 0x1B, 0}},     {20, {0x30, 0x92, 0x01}},
        {83, {0x20, 0, 0x88}},  {84, {0x20, 0x02, 0}},     {104, {0x20, 0, 0}},
        {110, {0xA0, 0x01, 0}}, {124, {0xD0, 0xA2, 0x05}}, {125, {0x20, 0x80, 0}}};
    for (const auto& [slot, code] : positions) {
        // Slot s starts at byte 3 * s. The sampled slots also check that the LED map entry equals
        // the slot index.
        EXPECT_EQ(Bytes(kbTable.begin() + 3 * slot, kbTable.begin() + 3 * slot + 3), code) << slot;
        EXPECT_EQ(ledMap[static_cast<std::size_t>(slot)], slot);
    }
}

TEST_F(SimTest, ReceiverAnswersForADeviceOutOfRange) {
    const int mouse = sim.plug(Kind::Mouse, Link::Receiver);
    auto c = open(mouse, Link::Receiver);
    // Link down stands for a receiver that cannot reach its device: the receiver answers in its
    // place, with kReceiverAnswer in the command byte.
    sim.setLinkUp(mouse, false);

    Bytes r = exchange(*c, request(cmd::ReadMemory, 0, {}, 1));
    EXPECT_EQ(r[3], kReceiverAnswer);
    EXPECT_TRUE(checksumOk(r));
    r = exchange(*c, request(cmd::QueryLink));
    EXPECT_EQ(r[3], kReceiverAnswer);
    EXPECT_NE(r[8], 0xFF) << "not linked";
    sim.notify(mouse, 1025);
    // requests() counts what reached the device: neither exchange above nor the notify is counted.
    EXPECT_EQ(sim.requests(mouse), 0u) << "the device heard nothing";

    sim.setLinkUp(mouse, true);
    // With the link back up, commands pass through to the device again and get the device's own
    // reply.
    EXPECT_EQ(exchange(*c, request(cmd::QueryLink))[8], 0xFF);
    r = exchange(*c, request(cmd::ReadDeviceInfo, 24, {}, 10));
    EXPECT_EQ(r[3], cmd::ReadDeviceInfo);
    EXPECT_EQ(r[7], kStatusOk);
}

TEST_F(SimTest, FaultsAffectTheGivenNumberOfReplies) {
    const int kb = sim.plug(Kind::Keyboard);
    auto c = open(kb, Link::Wired);
    const Report begin = request(cmd::BeginConfig);

    struct Case {
        Fault fault;
        std::uint8_t firstCode;
        std::optional<std::uint8_t> firstStatus;
        bool executed;
    };
    const std::vector<Case> cases{
        {Fault::StatusFF, cmd::BeginConfig, 0xFF, false},
        {Fault::StatusFE, cmd::BeginConfig, 0xFE, false},
        {Fault::WrongCommand, static_cast<std::uint8_t>(cmd::BeginConfig ^ 0x10), std::nullopt, true},
        {Fault::ExtraReply, static_cast<std::uint8_t>(cmd::BeginConfig ^ 0x10), std::nullopt, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.fault));
        const auto before = sim.requests(kb, cmd::BeginConfig);
        // The braces give the fault kind, how many replies it affects, a delay and the command it
        // applies to, as this test and the Late case use them. The EndConfig fault must stay
        // queued while BeginConfig faults are consumed.
        sim.addFault(kb, {k.fault, 2, 0ms, cmd::BeginConfig});
        sim.addFault(kb, {k.fault, 1, 0ms, cmd::EndConfig}); // not consumed by BeginConfig
        for (int i = 0; i < 2; ++i) {
            c->send(Bytes(begin.begin(), begin.end()));
            const auto first = c->receive();
            ASSERT_TRUE(first && first->size() == kReportSize);
            // Status faults replace the reply and the command is not executed, so inConfig stays
            // false. WrongCommand and ExtraReply flip bit 0x10 of the command byte but still
            // execute it.
            EXPECT_EQ((*first)[3], k.firstCode);
            if (k.firstStatus) {
                EXPECT_EQ((*first)[7], *k.firstStatus);
            }
            if (k.fault == Fault::ExtraReply) {
                // ExtraReply sends the altered reply first, then the genuine one.
                EXPECT_EQ(c->receive()->at(3), cmd::BeginConfig);
            }
        }
        // Every request is counted, executed or not.
        EXPECT_EQ(sim.requests(kb, cmd::BeginConfig), before + 2);
        EXPECT_EQ(sim.inConfig(kb), k.executed);
        EXPECT_EQ(sim.pendingFaults(kb), 1);
        sim.clearFaults(kb);
        // After clearFaults the queued EndConfig fault is gone, so this EndConfig gets a normal
        // reply. It also leaves config mode before the next case.
        const Bytes normal = exchange(*c, request(cmd::EndConfig));
        EXPECT_EQ(normal[3], cmd::EndConfig);
        EXPECT_EQ(normal[7], kStatusOk);
    }
}

TEST_F(SimTest, LostGarbledAndLateRepliesThenNormalService) {
    const int mouse = sim.plug(Kind::Mouse);
    auto c = open(mouse, Link::Wired);
    const Report q = request(cmd::ReadStatus, 0, {}, 6);
    const Bytes ask(q.begin(), q.end());

    // A fault given with no command applies to the next reply, whatever its command. NoAnswer
    // still counts the request but sends nothing, hence the short 300 ms wait.
    sim.addFault(mouse, {Fault::NoAnswer, 1});
    c->send(ask);
    EXPECT_FALSE(c->receive(300)) << "nothing comes back";
    EXPECT_EQ(sim.requests(mouse, cmd::ReadStatus), 1u);

    sim.addFault(mouse, {Fault::Garbage, 1});
    c->send(ask);
    const auto garbage = c->receive();
    ASSERT_TRUE(garbage && garbage->size() == kReportSize);
    EXPECT_EQ((*garbage)[0], kCommandReportId);
    // A Garbage reply is full size with the command report id, but its command byte matches
    // neither the request nor a receiver answer.
    EXPECT_NE((*garbage)[3], cmd::ReadStatus);
    EXPECT_NE((*garbage)[3], kReceiverAnswer);

    // the late reply comes after the next request's, out of turn
    sim.addFault(mouse, {Fault::Late, 1, 1500ms, cmd::ReadStatus});
    // The time is taken before sending, so the check below proves the late reply came at least
    // 1500 ms after its request.
    const auto sent = std::chrono::steady_clock::now();
    c->send(ask);
    const Report next = request(cmd::ReadMemory, 0, {}, 1);
    c->send(Bytes(next.begin(), next.end()));
    const auto first = c->receive();
    ASSERT_TRUE(first);
    // The ReadMemory sent after the delayed request is answered first.
    EXPECT_EQ((*first)[3], cmd::ReadMemory);
    const auto late = c->receive();
    ASSERT_TRUE(late);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, 1500ms);
    EXPECT_EQ((*late)[3], cmd::ReadStatus);

    // The late reply has already been consumed, so this exchange sees a fresh ReadStatus reply. No
    // faults remain because each count-1 fault was used once.
    const Bytes ok = exchange(*c, q);
    EXPECT_EQ(ok[7], kStatusOk);
    EXPECT_EQ(sim.pendingFaults(mouse), 0);
}

TEST_F(SimTest, UnplugClosesOpenConnectionsAndReplugGivesNewIds) {
    const int mouse = sim.plug(Kind::Mouse, Link::Receiver);
    const int oldId = ifaceOf(mouse, Link::Receiver, 1);
    auto a = open(mouse, Link::Receiver);
    auto b = open(mouse, Link::Receiver);

    // Status byte 1 changes from 2 to 1 and byte 3 from 1 to 0 once the cable is attached as well.
    EXPECT_EQ(sim.status(mouse)[1], 2) << "on battery";
    EXPECT_EQ(sim.status(mouse)[3], 1) << "through the receiver";
    sim.attach(mouse, Link::Wired); // the cable as well: the receiver stays
    EXPECT_TRUE(sim.attached(mouse, Link::Receiver));
    EXPECT_EQ(sim.status(mouse)[1], 1) << "charging";
    EXPECT_EQ(sim.status(mouse)[3], 0);
    // Detaching the receiver closes both connections opened on it, while the wired link stays.
    sim.detach(mouse, Link::Receiver);
    EXPECT_EQ(a->receive(), Bytes{});
    EXPECT_EQ(b->receive(), Bytes{});
    // No listed interface may carry the product id that the receiver-link mouse lists with.
    for (const auto& l : listInterfaces(sim.socketPath())) EXPECT_NE(l.pid, 0x7C20u);

    sim.attach(mouse, Link::Receiver);
    // Re-attaching gives new, larger ids, and the old id is answered with ERR.
    EXPECT_GT(ifaceOf(mouse, Link::Receiver, 1), oldId);
    Client stale(sim.socketPath());
    stale.send(std::string(zv::devsim::kOpen) + std::to_string(oldId));
    EXPECT_EQ(stale.receiveText().rfind(zv::devsim::kErr, 0), 0u);

    auto wired = open(mouse, Link::Wired);
    // unplugInterface removes one interface and closes its connection; its sibling on interface 0
    // remains.
    sim.unplugInterface(ifaceOf(mouse, Link::Wired, 1));
    EXPECT_EQ(wired->receive(), Bytes{});
    EXPECT_NE(ifaceOf(mouse, Link::Wired, 0), 0) << "the other interface stays";
    sim.unplug(mouse);
    EXPECT_TRUE(listInterfaces(sim.socketPath()).empty());
    // plug returns 0 for a kind and link it cannot combine.
    EXPECT_EQ(sim.plug(Kind::MousePad, Link::Receiver), 0) << "the pad has no receiver";
}

TEST_F(SimTest, WritesThroughTheProtocolLandInTheDeviceAreas) {
    const int mouse = sim.plug(Kind::Mouse, Link::Receiver);
    const int kb = sim.plug(Kind::Keyboard);
    auto m = open(mouse, Link::Receiver);
    auto k = open(kb, Link::Wired);
    // iota on uint8_t wraps at 256: seed 1 gives 1, 2 … 255, 0, 1 and so on.
    auto pattern = [](std::size_t n, std::uint8_t seed) {
        Bytes b(n);
        std::iota(b.begin(), b.end(), seed);
        return b;
    };
    struct Case {
        const char* name;
        Client* c;
        int device;
        std::uint8_t command;
        Area area;
        std::size_t address;
        std::size_t length;
        std::size_t chunk;
    };
    // Chunks are 24 bytes through the receiver and 56 when wired. Each case writes with the
    // protocol and reads back with the API.
    const std::vector<Case> cases{
        {"mouse profile 1 record", m.get(), mouse, cmd::WriteMemory, Area::Memory, 128, 66, 24},
        {"mouse key table", m.get(), mouse, cmd::WriteConfigBlock, Area::KeyTable, 0, 33, 24},
        {"mouse macro area, full", m.get(), mouse, cmd::WriteMacroData, Area::Macro, 0, 4096, 24},
        {"mouse recoil area", m.get(), mouse, cmd::WriteShootData, Area::Recoil, 0, 2920, 24},
        {"keyboard profile 2 record", k.get(), kb, cmd::WriteMemory, Area::Memory, 52, 26, 56},
        {"keyboard colour page 9", k.get(), kb, cmd::WritePage, Area::Pages, 9 * 512, 378, 56},
        {"keyboard macro area, full", k.get(), kb, cmd::WriteMacroData, Area::Macro, 0, 7168, 56},
    };
    // Seeds rise by one per case, so the recoil case gets seed 4; the check after the refused
    // chunks relies on that.
    std::uint8_t seed = 1;
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Bytes data = pattern(t.length, seed++);
        ASSERT_EQ(transfer(*t.c, t.command, t.address, data, t.chunk, true), kStatusOk);
        EXPECT_EQ(sim.read(t.device, t.area, t.address, t.length), data);
    }
    Bytes past(1);
    // One byte at 7168 is just past the full 7168-byte keyboard macro area written above, so it is
    // refused.
    EXPECT_EQ(transfer(*k, cmd::WriteMacroData, 7168, past, 56, true), kStatusRefused);
    // a receiver carries 24 bytes a report: the receiver refuses a longer chunk, whatever the
    // command, and the device never sees it
    const std::uint64_t heard = sim.requests(mouse);
    for (std::uint8_t command : {cmd::WriteShootData, cmd::WriteMemory, cmd::ReadMemory}) {
        SCOPED_TRACE(int(command));
        Bytes chunk(25, 9);
        // 25-byte chunks are one over the receiver's 24. For ReadMemory, write is false, so a read
        // of 25 is asked with no payload.
        EXPECT_EQ(transfer(*m, command, 0, chunk, 25, command != cmd::ReadMemory), kStatusRefused);
    }
    EXPECT_EQ(sim.requests(mouse), heard);
    EXPECT_EQ(sim.read(mouse, Area::Recoil, 0, 2920), pattern(2920, 4)) << "nothing written";

    // ... and what the API writes, the protocol reads
    sim.setStatus(mouse, {57, 1, 0, 1, 0, 2});
    Bytes st(6);
    ASSERT_EQ(transfer(*m, cmd::ReadStatus, 0, st, 24, false), kStatusOk);
    EXPECT_EQ(st, (Bytes{57, 1, 0, 1, 0, 2}));
}

TEST_F(SimTest, EventsArriveOnTheNotificationCollection) {
    const int kb = sim.plug(Kind::Keyboard, Link::Receiver);
    const int mouse = sim.plug(Kind::Mouse);
    auto k = open(kb, Link::Receiver);
    auto m = open(mouse, Link::Wired);
    // Events are 3-byte reports with the notify report id and a little-endian 16-bit code in bytes
    // 1-2; anything else gives -1.
    auto code = [](Client& c) -> int {
        const auto r = c.receive();
        if (!r || r->size() != 3 || (*r)[0] != kNotifyReportId) return -1;
        return (*r)[1] | ((*r)[2] << 8);
    };
    sim.pressKey(kb, 17);
    sim.releaseKey(kb, 17);
    sim.requestSync(kb, true);
    // Codes arrive in the order of the calls: a press is 1280 plus the key, a release 1536 plus
    // the key, then the sync event.
    EXPECT_EQ(code(*k), 1280 + 17);
    EXPECT_EQ(code(*k), 1536 + 17);
    EXPECT_EQ(code(*k), 1026);

    sim.switchProfile(mouse, 3, 2);
    EXPECT_EQ(code(*m), 0x1123);
    // The profile switch also updates memory: byte 0 holds the profile number, and byte 12 of
    // profile 3's 128-byte record holds DPI stage 2.
    EXPECT_EQ(sim.read(mouse, Area::Memory, 0, 1), Bytes{3});
    EXPECT_EQ(sim.read(mouse, Area::Memory, 3 * 128 + 12, 1), Bytes{2});
    sim.click(mouse);
    EXPECT_EQ(code(*m), 1027);

    // Per the streamed message, with the keyboard out of range the press never arrives, so the 200
    // ms wait times out.
    sim.setLinkUp(kb, false); // out of range: the event is lost
    sim.pressKey(kb, 1);
    EXPECT_FALSE(k->receive(200));
}

// A profile switch made on the device: the event names the profile in four bits, and the host then
// reads the profile number at address 0 and that profile's record, so every profile an event can
// name must have a readable record.
TEST_F(SimTest, AProfileSwitchOnTheDeviceLeavesARecordTheHostCanRead) {
    struct Case {
        const char* name;
        Kind kind;
        Link link;
        int mi;
        int profile;
        int dpi;
        int code;
        std::size_t spacing, length;
    };
    const std::vector<Case> cases{
        {"mouse with DPI stage", Kind::Mouse, Link::Wired, 1, 3, 2, 0x1123, 128, 71},
        {"mouse, last profile", Kind::Mouse, Link::Receiver, 1, 15, -1, 0x100F, 128, 71},
        {"keyboard, last profile", Kind::Keyboard, Link::Receiver, 1, 15, -1, 0x100F, 26, 26},
        {"pad, last profile", Kind::MousePad, Link::Wired, 1, 15, -1, 1025, 26, 26},
        {"headset, on its one interface", Kind::Headset, Link::Wired, 3, 2, -1, 1025, 26, 26},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        // Each case plugs its own device and unplugs it at the end, so the cases stay independent.
        const int dev = sim.plug(t.kind, t.link);
        auto c = open(dev, t.link, t.mi);
        sim.switchProfile(dev, t.profile, t.dpi);
        const auto event = c->receive();
        ASSERT_TRUE(event && event->size() == 3);
        EXPECT_EQ((*event)[0], kNotifyReportId);
        // On a mouse the code ends in the profile number's four bits; the pad and the headset send
        // 1025 here.
        EXPECT_EQ((*event)[1] | ((*event)[2] << 8), t.code);

        // The chunk follows the link: 24 bytes through the receiver, 56 wired.
        const std::size_t chunk = t.link == Link::Receiver ? 24 : 56;
        Bytes number(1), record(t.length);
        ASSERT_EQ(transfer(*c, cmd::ReadMemory, 0, number, chunk, false), kStatusOk);
        EXPECT_EQ(number[0], t.profile);
        // The record of the highest profile, 15, must also be readable in full.
        EXPECT_EQ(transfer(*c, cmd::ReadMemory, t.profile * t.spacing, record, chunk, false), kStatusOk);
        if (t.dpi >= 0) {
            EXPECT_EQ(record[12], t.dpi) << "current DPI stage of the record";
        }
        sim.unplug(dev);
    }
}

TEST_F(SimTest, LightFramesAndHeadsetLedReportsAreKept) {
    const int kb = sim.plug(Kind::Keyboard);
    const int hs = sim.plug(Kind::Headset);
    auto k = open(kb, Link::Wired);
    Bytes frame(3 * 126);
    std::iota(frame.begin(), frame.end(), 0);
    // A 378-byte frame goes as seven chunks, sent twice; a count of 2 shows that whole frames are
    // counted, not chunks.
    for (int i = 0; i < 2; ++i) ASSERT_EQ(transfer(*k, cmd::SendLightFrame, 0, frame, 56, true), kStatusOk);
    EXPECT_EQ(sim.lightFrames(kb).count, 2u);
    EXPECT_EQ(sim.lightFrames(kb).last, frame);

    auto h = open(hs, Link::Wired, 3);
    // These 17-byte reports are sent raw on interface 3, without command framing. bad differs from
    // red1 in its second byte and is the one expected rejection.
    Bytes red1{0xFF, 0x22, 0xAA, 0, 10, 11, 12, 13, 14, 15, 16, 0, 0, 0, 0, 0, 0};
    Bytes red2{0xFF, 0x22, 0xAD, 0, 17, 18, 19, 20, 21, 22, 16, 0, 0, 0, 0, 0, 0};
    Bytes blue{0xFF, 0x44, 0xAF, 0, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0};
    Bytes bad{0xFF, 0x33, 0xAA, 0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0};
    // A copy of red1 padded with zeros to 64 bytes must be accepted like the original.
    Bytes padded = red1; // padded to the longest output report of the collection
    padded.resize(64, 0);
    for (const auto& r : {red1, red2, blue, bad, padded}) h->send(r);
    ASSERT_TRUE(
        sim.waitUntil([&] { return sim.headsetLeds(hs).reports + sim.headsetLeds(hs).rejected == 5; }, 5s));
    const auto leds = sim.headsetLeds(hs);
    EXPECT_EQ(leds.reports, 4u);
    EXPECT_EQ(leds.rejected, 1u);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(leds.rgb[0][static_cast<std::size_t>(i)][0], 10 + i) << i;
    EXPECT_EQ(leds.rgb[1][12][2], 6);
    EXPECT_EQ(leds.rgb[1][6][2], 0);
}

TEST_F(SimTest, UsbIntervalSpacesInputReportsOneMillisecondApart) {
    const int kb = sim.plug(Kind::Keyboard);
    auto k = open(kb, Link::Wired);
    sim.setUsbInterval(true);
    const auto start = std::chrono::steady_clock::now();
    // All twenty presses are queued before any is read.
    for (int i = 0; i < 20; ++i) sim.pressKey(kb, i);
    for (int i = 0; i < 20; ++i) {
        const auto r = k->receive();
        ASSERT_TRUE(r && r->size() == 3);
        EXPECT_EQ((*r)[1] | ((*r)[2] << 8), 1280 + i) << "order kept";
    }
    // Twenty reports one millisecond apart leave 19 gaps, hence at least 19 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 19ms);
}

TEST(SimLifetime, ShutdownClosesConnectionsAndRemovesTheSocket) {
    const auto path = freshSocketPath();
    std::unique_ptr<Client> c;
    {
        // The simulator lives only in this block, so the checks below run after its destructor.
        Simulator sim(path);
        const int mouse = sim.plug(Kind::Mouse);
        c = std::make_unique<Client>(path);
        c->send(std::string(zv::devsim::kOpen) + std::to_string(sim.interfaces().back().id));
        EXPECT_EQ(c->receiveText(), zv::devsim::kOk);
        std::vector<std::unique_ptr<Client>> idle; // connected, never a request
        // Twenty idle connections that never sent a request must not keep the destructor from
        // finishing.
        for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<Client>(path));
        (void)mouse;
    }
    // The open connection sees end of stream, the socket file is gone, and a new connect fails.
    EXPECT_EQ(c->receive(), Bytes{});
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Client(path).connected());
}

TEST(SimLifetime, ALiveSocketIsRefusedAStaleOneReplacedAndAnyOtherFileKept) {
    const auto path = freshSocketPath();
    {
        Simulator first(path);
        // A second simulator on a live path throws std::system_error and leaves the first one
        // serving.
        EXPECT_THROW(Simulator second(path), std::system_error);
        // The refused start neither took the socket over nor removed it.
        EXPECT_TRUE(Client(path).connected());
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    // A socket file left behind by a simulator that died: nobody listens, so it is replaced.
    {
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        // bind creates a socket file; closing the descriptor without listening or unlinking leaves
        // a file that nobody listens on.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    ASSERT_TRUE(std::filesystem::is_socket(path));
    {
        Simulator again(path);
        EXPECT_TRUE(Client(path).connected());
    }
    EXPECT_FALSE(std::filesystem::exists(path));

    // A file that is no socket is never deleted.
    { std::ofstream(path) << "keep"; }
    // A path that holds a regular file also throws, and the file is left as it was; the test
    // removes it itself.
    EXPECT_THROW(Simulator onFile(path), std::system_error);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    std::filesystem::remove(path);
}

TEST_F(SimTest, ServesManyClientsAtOnceWhileBeingListed) {
    constexpr int kDevices = 4, kRounds = 100;
    std::vector<int> devs;
    // Even indices plug keyboards, odd ones mice, all wired, so each device lists two interfaces.
    for (int i = 0; i < kDevices; ++i)
        devs.push_back(sim.plug(i % 2 ? Kind::Mouse : Kind::Keyboard, Link::Wired));
    std::vector<std::unique_ptr<Client>> clients;
    for (int d : devs) clients.push_back(open(d, Link::Wired));
    for (int i = 0; i < kDevices; ++i) {
        const auto b = static_cast<std::uint8_t>(0x40 + i);
        // Each device gets its own byte at address 300, so a reply routed to the wrong connection
        // shows up in the check below.
        sim.write(devs[static_cast<std::size_t>(i)], Area::Memory, 300, std::vector<std::uint8_t>{b});
    }

    // The counter is atomic because all client threads increment it at once.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kDevices; ++i)
        threads.emplace_back([&, i] {
            Client& c = *clients[static_cast<std::size_t>(i)];
            const Report q = request(cmd::ReadMemory, 300, {}, 1);
            for (int r = 0; r < kRounds; ++r) {
                c.send(Bytes(q.begin(), q.end()));
                const auto reply = c.receive();
                if (!reply || reply->size() != kReportSize || (*reply)[3] != cmd::ReadMemory ||
                    (*reply)[8] != 0x40 + i)
                    ++wrong;
            }
        });
    // Listings on separate connections run while the threads are busy, and must keep seeing all
    // eight interfaces.
    for (int r = 0; r < 20; ++r) EXPECT_EQ(listInterfaces(sim.socketPath()).size(), 2u * kDevices);
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(SimTest, NonsenseFromAClientIsIgnored) {
    const int kb = sim.plug(Kind::Keyboard);
    auto c = open(kb, Link::Wired);
    // A fixed seed makes the junk the same on every run: 200 messages of 1 to 300 random bytes.
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i) {
        Bytes junk(1 + rng() % 300);
        for (auto& b : junk) b = static_cast<std::uint8_t>(rng());
        // The first byte is kept away from the command report id so that no junk message is taken
        // as a command.
        if (junk[0] == kCommandReportId) junk[0] = 9; // not a command: nothing may come back
        c->send(junk);
    }
    const Bytes ok = exchange(*c, request(cmd::ReadDeviceInfo, 0, {}, 34));
    EXPECT_EQ(ok[3], cmd::ReadDeviceInfo);
    EXPECT_EQ(ok[8 + 5], 126);
    // Only the final ReadDeviceInfo counts as a request, so none of the junk reached the device.
    EXPECT_EQ(sim.requests(kb), 1u);
}
