/*
 * Exercises CommandChannel against FakeBench's in-process simulated HID devices: a wired and a
 * receiver interface share one FakeCommandDevice, the fake records every request report, and a
 * test can swap in its own responder per interface. Requests are 64 bytes: byte 0 is 4, bytes 1
 * and 2 hold the checksum, byte 3 the command, byte 4 the length, bytes 5 and 6 the little-endian
 * address, byte 7 the status, and data starts at byte 8. The tests check chunk sizes (56 by cable,
 * 24 through the receiver), request layout, result codes for refusals, silence and mismatched
 * replies, lock groups, logging and concurrent use. Interfaces are opened one at a time and closed
 * before the other mode is opened.
 */
#include "hid/CommandChannel.h"
#include "hid/TestSupport.h"

#include "common/DebugLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <numeric>
#include <thread>

using namespace zv::hid;
using namespace std::chrono;
using zv::test::FakeBench;
using zv::test::Report;

namespace {

struct Channel : ::testing::Test {
    FakeBench bench;
    zv::test::FakeCommandDevice device;
    // Both interfaces answer through the same device, so data written over one can be read back
    // over the other.
    int wiredId =
        bench.sim.addInterface(0x320F, 0x7C1F, 1, zv::test::MakerInterfaceDescriptor(), device.responder());
    int airId =
        bench.sim.addInterface(0x320F, 0x7C20, 1, zv::test::MakerInterfaceDescriptor(), device.responder());
    CommandChannel ch{bench.backend};

    void open(bool wireless) {
        // Receiver mode 2 uses the receiver interface's path for pid 0x7c20; cable mode 1 uses the
        // default command path of the wired interface.
        ASSERT_TRUE(wireless ? ch.OpenInterface(2, FakeBench::commandPath(airId, 0x7c20))
                             : ch.OpenInterface(1, FakeBench::commandPath(wiredId)));
    }
    int id(bool wireless) const { return wireless ? airId : wiredId; }
    // (length, address) of every request the device received
    std::vector<std::pair<int, int>> chunks(bool wireless) {
        std::vector<std::pair<int, int>> out;
        // Decodes byte 4 as the length and bytes 5 and 6 as a little-endian address; for example,
        // bytes 0x38 and 0x01 give 0x138.
        for (const Report& r : bench.sim.requests(id(wireless))) out.emplace_back(r[4], r[5] | r[6] << 8);
        return out;
    }
    void respond(bool wireless, zv::test::FakeDevsim::Responder r) {
        bench.sim.setResponder(id(wireless), std::move(r));
    }
};

std::vector<uint8_t> pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    // Bytes step by 7 modulo 256, so neighbouring bytes always differ (seed 3 gives 3, 10, 17, …).
    // Different seeds make data from different writes tell apart.
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7);
    return v;
}

Report reply(uint8_t cmd, uint8_t status = 0) {
    // The reply echoes the command at byte 3 and carries the status at byte 7. Everything else,
    // checksum included, stays zero.
    Report r(64, 0);
    r[0] = 4;
    r[3] = cmd;
    r[7] = status;
    return r;
}

} // namespace

// The checksum is the sum of bytes 3 through 63, stored little-endian in bytes 1 and 2. With only
// byte 3 set to 1 the sum is 1, giving 0x01 and 0x00; byte 0 takes no part.
TEST(Checksum, SumOfBytesThreeToSixtyThree) {
    uint8_t r[64] = {4};
    r[3] = 1;
    SetChecksum(r);
    EXPECT_EQ(r[1], 0x01);
    EXPECT_EQ(r[2], 0x00);
    std::fill(r + 3, r + 64, 0xFF);
    SetChecksum(r); // 61 x 255 = 0x3CC3
    EXPECT_EQ(r[1], 0xC3);
    EXPECT_EQ(r[2], 0x3C);
}

TEST_F(Channel, ChunkingWiredAndWireless) {
    struct Case {
        const char* name;
        std::function<int(CommandChannel&, std::vector<uint8_t>&)> op;
        std::vector<std::pair<int, int>> wired, wireless;
    };
    // Expected (length, address) lists. Writing 130 bytes at 0x100 by cable gives 56 + 56 + 18 at
    // 0x100, 0x138 and 0x170, and through the receiver five chunks of 24 plus one of 10. Page 2 of
    // 512 bytes starts at 1024. A configuration size of 300 makes ReadLedMap read 100 bytes (56 +
    // 44). A zero-length transfer sends nothing and still succeeds.
    const std::vector<Case> cases = {
        {"ReadDeviceInfo",
         [](CommandChannel& c, std::vector<uint8_t>& b) { return c.ReadDeviceInfo(b.data()); },
         {{34, 0}},
         {{24, 0}, {10, 24}}},
        {"WriteMemory",
         [](CommandChannel& c, std::vector<uint8_t>& b) { return c.WriteMemory(b.data(), 130, 0x100); },
         {{56, 0x100}, {56, 0x138}, {18, 0x170}},
         {{24, 0x100}, {24, 0x118}, {24, 0x130}, {24, 0x148}, {24, 0x160}, {10, 0x178}}},
        {"WriteShootData", // 56 by cable; the receiver carries no more than 24
         [](CommandChannel& c, std::vector<uint8_t>& b) { return c.WriteShootData(b.data(), 60); },
         {{56, 0}, {4, 56}},
         {{24, 0}, {24, 24}, {12, 48}}},
        {"ReadPage",
         [](CommandChannel& c, std::vector<uint8_t>& b) { return c.ReadPage(b.data(), 60, 2, 512); },
         {{56, 1024}, {4, 1080}},
         {{24, 1024}, {24, 1048}, {12, 1072}}},
        {"ReadLedMap of 300/3",
         [](CommandChannel& c, std::vector<uint8_t>& b) {
             c.SetConfigSize(300);
             return c.ReadLedMap(b.data());
         },
         {{56, 0}, {44, 56}},
         {{24, 0}, {24, 24}, {24, 48}, {24, 72}, {4, 96}}},
        {"empty transfer",
         [](CommandChannel& c, std::vector<uint8_t>& b) { return c.WriteMemory(b.data(), 0, 0); },
         {},
         {}},
    };
    for (bool wireless : {false, true}) {
        open(wireless);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wireless ? " wireless" : " wired"));
            bench.sim.clearRequests(id(wireless));
            // The 512-byte buffer covers the largest operation in the table.
            std::vector<uint8_t> buf = pattern(512, 3);
            EXPECT_EQ(c.op(ch, buf), 1);
            EXPECT_EQ(chunks(wireless), wireless ? c.wireless : c.wired);
        }
        ch.CloseInterfaces();
    }
    // No request in either mode reached the device with a wrong checksum.
    EXPECT_FALSE(device.badChecksum);
}

TEST_F(Channel, ConfigBlockTakesTenOrTwentyTwoExchangesAndRoundTrips) {
    for (bool wireless : {false, true}) {
        SCOPED_TRACE(wireless);
        open(wireless);
        bench.sim.clearRequests(id(wireless));
        const std::vector<uint8_t> block = pattern(512, wireless ? 9 : 5);
        ASSERT_EQ(ch.WriteConfigBlock(block.data(), 0), 1);
        // The 512-byte block needs ceil(512 / 56) = 10 chunks by cable and ceil(512 / 24) = 22
        // through the receiver.
        EXPECT_EQ(bench.sim.requests(id(wireless)).size(), wireless ? 22u : 10u);
        std::vector<uint8_t> back(512);
        ASSERT_EQ(ch.ReadConfigBlock(back.data()), 1);
        EXPECT_EQ(back, block);
        ch.CloseInterfaces();
    }
}

TEST_F(Channel, DeviceInfoIsHandedOutOnlyWhenComplete) {
    open(true);
    {
        std::lock_guard lock(device.mutex);
        // The first 34 device bytes become 1 … 34, so the first and last bytes of a complete read
        // are known.
        std::iota(device.memory.begin(), device.memory.begin() + 34, 1);
    }
    uint8_t info[34] = {};
    ASSERT_EQ(ch.ReadDeviceInfo(info), 1);
    EXPECT_EQ(info[0], 1);
    EXPECT_EQ(info[33], 34);
    // the second chunk refused: the caller's record stays as it was
    auto n = std::make_shared<std::atomic<int>>(0); // shared with the fake server thread
    // Through the receiver the 34 bytes travel as 24 + 10, so refusing the second request refuses
    // the last chunk. The counter lives behind a shared pointer because the responder runs on the
    // fake's server thread.
    respond(true, [n](const Report& q) { return std::vector<Report>{reply(q[3], ++*n == 2 ? 0xFF : 0)}; });
    uint8_t untouched[34] = {};
    EXPECT_EQ(ch.ReadDeviceInfo(untouched), -102);
    EXPECT_EQ(untouched[0], 0);
}

TEST_F(Channel, RefusedThirdChunkEndsTheWrite) {
    open(false);
    for (uint8_t status : {0xFF, 0xFE}) {
        SCOPED_TRACE(status);
        bench.sim.clearRequests(wiredId);
        auto n = std::make_shared<std::atomic<int>>(0); // shared with the fake server thread
        respond(false, [n, status](const Report& q) {
            return std::vector<Report>{reply(q[3], ++*n == 3 ? status : 0)};
        });
        const std::vector<uint8_t> data = pattern(200, 1);
        // Writing 200 bytes by cable would take 56, 56, 56 and 32; refusing the third stops the
        // write there.
        EXPECT_EQ(ch.WriteMemory(data.data(), 200, 0), status == 0xFF ? -102 : -103);
        EXPECT_EQ(bench.sim.requests(wiredId).size(), 3u); // two accepted, the third refused, no fourth
    }
}

TEST_F(Channel, BadBlockAndClosedChannelSendNothing) {
    open(false);
    const std::vector<uint8_t> block(512, 1);
    // Block 1 is refused with -201 before anything is sent.
    EXPECT_EQ(ch.WriteConfigBlock(block.data(), 1), -201);
    // A size above 512 is rejected and the stored size stays 512.
    EXPECT_FALSE(ch.SetConfigSize(513));
    EXPECT_EQ(ch.configSize.load(), 512);
    EXPECT_TRUE(ch.SetConfigSize(512));
    uint8_t status[64];
    EXPECT_EQ(ch.ReadStatus(status, 57, 0), 0); // more than one report carries
    ch.CloseInterfaces();
    EXPECT_EQ(ch.BeginConfig(), 0);
    EXPECT_TRUE(ch.QueryLink()); // wired mode: true without asking
    ch.SetConnectionMode(2);
    EXPECT_FALSE(ch.QueryLink());
    // None of the refused or skipped calls above put a request on either interface.
    EXPECT_TRUE(bench.sim.requests(wiredId).empty());
    EXPECT_TRUE(bench.sim.requests(airId).empty());
    EXPECT_EQ(ch.busy.load(), 0); // a refused exchange does not leave the channel busy
}

TEST_F(Channel, ReceiverAnswersAndMismatchedReplies) {
    struct Case {
        bool wireless;
        std::vector<Report> replies;
        int result;
    };
    const Case cases[] = {
        {true, {reply(0xAA)}, -101},            // the receiver answered: no second read (it would wait 5 s)
        {false, {reply(0xAA), reply(0x05)}, 1}, // wired: read again and find the reply
        {false, {reply(0xAA), reply(0x33)}, 0}, // never matched: no reply to this request
        {true, {reply(0x12), reply(0x33)}, 0},
        {true, {reply(0x12), reply(0x05, 0xFE)}, -103}, // a stray light-frame reply, then a refusal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        open(c.wireless);
        respond(c.wireless, [replies = c.replies](const Report&) {
            std::vector<Report> out = replies;
            for (Report& r : out) std::fill(r.begin() + 8, r.end(), 0xEE); // another command's data
            return out;
        });
        uint8_t buf[8] = {};
        EXPECT_EQ(ch.ReadMemory(buf, 8, 0), c.result);
        // On failure no 0xEE byte may reach the caller's buffer.
        if (c.result != 1) {
            EXPECT_EQ(std::count(buf, buf + 8, 0xEE), 0) << "another command's bytes handed out";
        }
        ch.CloseInterfaces();
    }
}

TEST_F(Channel, QueryLinkThroughTheReceiver) {
    open(true);
    EXPECT_TRUE(ch.QueryLink());
    device.linkUp = false;
    EXPECT_FALSE(ch.QueryLink());
    // Each query sent one request, and the second found the link down.
    EXPECT_EQ(bench.sim.requests(airId).size(), 2u);
    // byte 8 says linked, but the status is a failure
    for (uint8_t status : {0xFE, 0xFF}) {
        SCOPED_TRACE(int(status));
        respond(true, [status](const Report& q) {
            Report r = reply(q[3], status);
            r[8] = 0xFF;
            return std::vector<Report>{r};
        });
        EXPECT_FALSE(ch.QueryLink());
    }
}

TEST_F(Channel, SilenceShortRepliesAndUnplugGiveResultCodesNotHangs) {
    open(false);
    uint8_t buf[64];
    // silent device: the read times out after 1000 ms, then a normal command works
    respond(false, [](const Report&) { return std::vector<Report>{}; });
    // The check allows 10 ms under the 1000 ms limit for clock granularity.
    auto t0 = steady_clock::now();
    EXPECT_EQ(ch.BeginConfig(), 0);
    EXPECT_GE(steady_clock::now() - t0, milliseconds(990));
    respond(false, device.responder());
    EXPECT_EQ(ch.ReadMemory(buf, 4, 0), 1);

    // the reply of a timed-out chunk arrives late: the next read of the same command must not
    // take it for its own (every later chunk would be shifted by one)
    respond(false, [](const Report&) { return std::vector<Report>{}; });
    // This read times out, and its late reply is then injected by hand with 0xEE data.
    EXPECT_EQ(ch.ReadMemory(buf, 8, 0x100), 0);
    Report late = reply(0x05);
    std::fill(late.begin() + 8, late.end(), 0xEE);
    bench.sim.sendInput(wiredId, late);
    respond(false, device.responder());
    {
        std::lock_guard lock(device.mutex);
        std::fill(device.memory.begin() + 0x100, device.memory.begin() + 0x100 + 112, 0x11);
    }
    std::vector<uint8_t> fresh(112, 0);
    // 112 bytes take two chunks at 0x100 and 0x138. If the stale reply were accepted, the first
    // chunk would get 0xEE and every later chunk would take its predecessor's reply.
    EXPECT_EQ(ch.ReadMemory(fresh.data(), 112, 0x100), 1);
    EXPECT_EQ(fresh, std::vector<uint8_t>(112, 0x11));

    // replies too short to carry a status byte
    respond(false, [](const Report& q) {
        // Four-byte replies end before byte 7, so no status can be read from them.
        return std::vector<Report>{Report{4, 0, 0, q[3]}, Report{4, 0, 0, q[3]}};
    });
    EXPECT_EQ(ch.ReadStatus(buf, 6, 0), 0);

    // replies with a status byte but cut short before the data asked for: no zeros handed out
    struct Cut {
        size_t replyBytes;
        bool status;
        int result;
    };
    // Data starts at byte 8, so an 8-byte ReadMemory needs a 16-byte reply and a 6-byte ReadStatus
    // needs 14. One byte short fails; exactly enough succeeds.
    for (const Cut& c : {Cut{12, false, 0}, Cut{16, false, 1}, Cut{13, true, 0}, Cut{14, true, 1}}) {
        SCOPED_TRACE(c.replyBytes);
        respond(false, [&c](const Report& q) {
            Report r = reply(q[3]);
            std::fill(r.begin() + 8, r.end(), 0x5A);
            r.resize(c.replyBytes);
            return std::vector<Report>{r};
        });
        std::fill(buf, buf + 8, 0);
        EXPECT_EQ(c.status ? ch.ReadStatus(buf, 6, 0) : ch.ReadMemory(buf, 8, 0), c.result);
        if (c.result == 1) {
            // Byte 5 is inside the data, so 0x5A there shows the reply was copied rather than left
            // as zeros.
            EXPECT_EQ(buf[5], 0x5A);
        }
    }

    // unplugged after the second chunk of a configuration block
    auto n = std::make_shared<std::atomic<int>>(0); // shared with the fake server thread
    // The first two chunks are answered. The third removes the interface and gets no reply, so the
    // write must end on the removal rather than on the time limit, giving 0 or -1.
    respond(false, [this, n](const Report& q) {
        if (++*n == 3) bench.sim.removeInterface(wiredId);
        return *n >= 3 ? std::vector<Report>{} : std::vector<Report>{reply(q[3])};
    });
    const std::vector<uint8_t> block(512, 2);
    t0 = steady_clock::now();
    const int r = ch.WriteConfigBlock(block.data(), 0);
    EXPECT_TRUE(r == 0 || r == -1) << r;
    EXPECT_LT(steady_clock::now() - t0, milliseconds(900)); // the unplug ends the wait, not the time limit
    // After the removal a new exchange must not succeed.
    EXPECT_LE(ch.BeginConfig(), 0);
}

TEST_F(Channel, LightFramesSkipWhenBusyOrWireless) {
    const std::vector<uint8_t> frame = pattern(120, 4);
    ch.SetConnectionMode(2);
    // With nothing open the frame reports 0.
    EXPECT_EQ(ch.SendLightFrame(frame.data(), 120), 0); // closed
    open(true);
    // Through the receiver the frame is dropped with success, and no request is sent.
    EXPECT_EQ(ch.SendLightFrame(frame.data(), 120), 1);
    EXPECT_TRUE(bench.sim.requests(airId).empty());
    ch.CloseInterfaces();

    open(false);
    EXPECT_EQ(ch.SendLightFrame(frame.data(), 120), 1);
    // 120 bytes by cable go out as 56 + 56 + 8.
    EXPECT_EQ(chunks(false), (std::vector<std::pair<int, int>>{{56, 0}, {56, 56}, {8, 112}}));
    bench.sim.clearRequests(wiredId);
    ch.busy = 1; // a configuration exchange under way
    // While busy is set the frame is skipped but still reports success.
    EXPECT_EQ(ch.SendLightFrame(frame.data(), 120), 1);
    EXPECT_TRUE(bench.sim.requests(wiredId).empty());
    ch.busy = 0;
    respond(false, [](const Report& q) { return std::vector<Report>{reply(q[3], 0xFE)}; });
    // A refusal of a frame's chunk is passed back as -103.
    EXPECT_EQ(ch.SendLightFrame(frame.data(), 120), -103);
}

namespace {
// Lines collected by the log sink. capture is declared here so the tests below can install it
// before its definition further down.
std::vector<std::string> g_lines;
void capture(zv::log::Channel, std::string_view text);
} // namespace

TEST_F(Channel, IdleChannelSendsLightFramesWithTheLightExchange) {
    // The light exchange reads one reply, compares nothing and writes no dump: a reply with another
    // command code is taken at once (a full exchange would read a second time and fail).
    open(false);
    respond(false, [](const Report&) { return std::vector<Report>{reply(0x33)}; });
    g_lines.clear();
    // The mask enables only the Hid log channel.
    zv::log::setSink(&capture, 1u << static_cast<unsigned>(zv::log::Channel::Hid));
    const std::vector<uint8_t> frame = pattern(45, 1);
    const int result = ch.SendLightFrame(frame.data(), 45);
    zv::log::setSink(nullptr, 0);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(g_lines.empty());
    // 45 bytes fit in one chunk at address 0.
    EXPECT_EQ(chunks(false), (std::vector<std::pair<int, int>>{{45, 0}}));
    // Even after a mismatched reply, the channel must be idle again.
    EXPECT_EQ(ch.busy.load(), 0);
    // the reply that did not match may still be on its way: the next exchange is not misled by it
    respond(false, device.responder());
    uint8_t buf[4];
    EXPECT_EQ(ch.ReadMemory(buf, 4, 0), 1);
}

namespace {
void capture(zv::log::Channel, std::string_view text) {
    g_lines.emplace_back(text);
}
} // namespace

TEST_F(Channel, DebugDumpOfAnExchange) {
    open(false);
    g_lines.clear();
    zv::log::setSink(&capture, 1u << static_cast<unsigned>(zv::log::Channel::Hid));
    // An exchange is logged as a label, the request in two lines of 32 bytes, a second label, and
    // the reply in the same form. Groups of four bytes are separated by three spaces in the first
    // half of a line and by two spaces in the second half.
    EXPECT_EQ(ch.BeginConfig(), 1);
    ch.busy = 1;
    const uint8_t frame[4] = {};
    // With busy set the frame is skipped, and this leaves only the final expected line.
    ch.SendLightFrame(frame, 4);
    ch.busy = 0;
    zv::log::setSink(nullptr, 0);
    const std::string zeros = "00 00 00 00   00 00 00 00   00 00 00 00   00 00 00 00  "
                              "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00";
    const std::vector<std::string> want = {
        "命令",
        "04 01 00 01   00 00 00 00   00 00 00 00   00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 "
        "00 00",
        zeros,
        "返回",
        "04 00 00 01   00 00 00 00   00 00 00 00   00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 "
        "00 00",
        zeros,
        "放弃灯光数据",
    };
    // The request line shows byte 0 = 4, checksum 01 00 and command 01. The reply line echoes 04
    // and 01 with a zero checksum.
    EXPECT_EQ(g_lines, want);
}

TEST_F(Channel, ThreadsShareTheChannelWhileLightFramesStream) {
    open(false);
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::thread lights([&] {
        // A 510-byte frame is streamed without pause until the workers finish, so every other
        // command competes with it.
        const std::vector<uint8_t> frame = pattern(170 * 3, 1);
        while (!stop)
            if (ch.SendLightFrame(frame.data(), static_cast<int>(frame.size())) != 1) ++failures;
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 30; ++i) {
                const std::vector<uint8_t> data = pattern(100, static_cast<uint8_t>(t * 31 + i));
                std::vector<uint8_t> back(100);
                // Each worker has its own 0x400-byte region (0x1000, 0x1400, 0x1800), so one
                // worker's round trip cannot be overwritten by another's. Workers 1 and 2 also run
                // a status read and a page read to mix command groups.
                const int base = 0x1000 + t * 0x400;
                if (ch.WriteMemory(data.data(), 100, base) != 1 ||
                    ch.ReadMemory(back.data(), 100, base) != 1 || back != data)
                    ++failures;
                if (t == 2 && ch.ReadPage(back.data(), 60, 4, 512) != 1) ++failures;
                if (t == 1 && ch.ReadStatus(back.data(), 6, 0) != 1) ++failures;
            }
        });
    for (auto& w : workers) w.join();
    stop = true;
    lights.join();
    EXPECT_EQ(failures.load(), 0);
    // Concurrent use must never interleave the bytes of one request, which would show as a bad
    // checksum.
    EXPECT_FALSE(device.badChecksum);
}

TEST_F(Channel, EveryCommandsFirstRequestAndLock) {
    enum class L { Command, Stream, None };
    struct Case {
        const char* name;
        bool wireless;
        std::function<int(CommandChannel&, std::vector<uint8_t>&)> op;
        uint8_t code, length;
        int address;
        bool payload; // bytes 8 ... 8 + length - 1 carry the source
        L lock;
    };
    // Each case gives the first request's command code, length, address, whether the source bytes
    // follow, and the lock group that serialises it. Through the receiver, WriteShootData takes
    // neither lock, and its first chunk is 24 bytes. ReadPage and WritePage of page 3 start at 3 *
    // 512.
    const std::vector<Case> cases = {
        {"BeginConfig", false, [](CommandChannel& c, auto&) { return c.BeginConfig(); }, 0x01, 0, 0, false,
         L::Command},
        {"EndConfig", false, [](CommandChannel& c, auto&) { return c.EndConfig(7); }, 0x02, 0, 0, false,
         L::Command},
        {"ReadDeviceInfo", false, [](CommandChannel& c, auto& b) { return c.ReadDeviceInfo(b.data()); }, 0x03,
         34, 0, false, L::Command},
        {"ReadMemory", false, [](CommandChannel& c, auto& b) { return c.ReadMemory(b.data(), 20, 0x234); },
         0x05, 20, 0x234, false, L::Command},
        {"WriteMemory", false, [](CommandChannel& c, auto& b) { return c.WriteMemory(b.data(), 20, 0x234); },
         0x06, 20, 0x234, true, L::Command},
        {"ReadConfigBlock", false, [](CommandChannel& c, auto& b) { return c.ReadConfigBlock(b.data()); },
         0x07, 56, 0, false, L::Command},
        {"WriteConfigBlock", false,
         [](CommandChannel& c, auto& b) { return c.WriteConfigBlock(b.data(), 0); }, 0x09, 56, 0, true,
         L::Command},
        {"ReadPage", false, [](CommandChannel& c, auto& b) { return c.ReadPage(b.data(), 30, 3, 512); }, 0x0A,
         30, 3 * 512, false, L::Stream},
        {"WritePage", false, [](CommandChannel& c, auto& b) { return c.WritePage(b.data(), 30, 3, 512); },
         0x0B, 30, 3 * 512, true, L::Stream},
        {"SendLightFrame", false, [](CommandChannel& c, auto& b) { return c.SendLightFrame(b.data(), 45); },
         0x12, 45, 0, true, L::Stream},
        {"WriteMacroData", false, [](CommandChannel& c, auto& b) { return c.WriteMacroData(b.data(), 40); },
         0x15, 40, 0, true, L::Command},
        {"WriteShootData", true, [](CommandChannel& c, auto& b) { return c.WriteShootData(b.data(), 60); },
         0x17, 24, 0, true, L::None},
        {"ReadStatus", false, [](CommandChannel& c, auto& b) { return c.ReadStatus(b.data(), 6, 0x10); },
         0x1A, 6, 0x10, false, L::Command},
        {"ReadLedMap", false, [](CommandChannel& c, auto& b) { return c.ReadLedMap(b.data()); }, 0x1B, 56, 0,
         false, L::Command},
        {"ClaimLighting", false, [](CommandChannel& c, auto&) { return c.ClaimLighting(); }, 0x1C, 0, 0,
         false, L::Command},
        {"QueryLink", true, [](CommandChannel& c, auto&) { return c.QueryLink() ? 1 : 0; }, 0xAA, 0, 0, false,
         L::Command},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.wireless);
        std::vector<uint8_t> buf = pattern(512, 0x21);
        bench.sim.clearRequests(id(c.wireless));
        // the command's own lock held elsewhere keeps it waiting; the other group's lock does not
        for (L held : {L::Command, L::Stream}) {
            std::recursive_mutex& m = held == L::Command ? ch.commandLock : ch.streamLock;
            std::unique_lock hold(m);
            // The call runs on another thread while this one holds a lock. It is taken as waiting
            // if it has not finished after 300 ms, which must happen only when the held lock is
            // the command's own group.
            auto result = std::async(std::launch::async, [&] {
                std::vector<uint8_t> b = buf;
                return c.op(ch, b);
            });
            const bool waits = result.wait_for(milliseconds(300)) == std::future_status::timeout;
            EXPECT_EQ(waits, c.lock == held)
                << "holding the " << (held == L::Command ? "command" : "stream") << " lock";
            hold.unlock();
            // Once the lock is released, each call must complete successfully.
            EXPECT_EQ(result.get(), 1);
        }
        const std::vector<Report> sent = bench.sim.requests(id(c.wireless));
        ASSERT_FALSE(sent.empty());
        const Report& r = sent.front();
        ASSERT_EQ(r.size(), 64u);
        EXPECT_EQ(r[0], 4);
        EXPECT_EQ(r[3], c.code);
        EXPECT_EQ(r[4], c.length);
        EXPECT_EQ(r[5] | r[6] << 8, c.address);
        EXPECT_EQ(r[7], 0);
        // Everything after the payload must be zero up to byte 63; 56 - data is the remaining
        // room, since data starts at byte 8.
        const size_t data = c.payload ? c.length : 0;
        EXPECT_EQ(Report(r.begin() + 8, r.begin() + 8 + static_cast<long>(data)),
                  Report(buf.begin(), buf.begin() + static_cast<long>(data)));
        EXPECT_EQ(Report(r.begin() + 8 + static_cast<long>(data), r.end()),
                  Report(56 - data, 0)); // first report
        ch.CloseInterfaces();
    }
    EXPECT_FALSE(device.badChecksum);
}

TEST_F(Channel, EndConfigGoesOutTenMillisecondsAfterTheCall) {
    open(false);
    // A first exchange is run beforehand so that its set-up cost is not counted in the measured
    // time.
    ASSERT_EQ(ch.BeginConfig(), 1); // the first exchange's set-up cost stays out of the measure
    const auto t0 = steady_clock::now();
    EXPECT_EQ(ch.EndConfig(0), 1);
    // EndConfig takes at least 10 ms from the call until it returns.
    EXPECT_GE(steady_clock::now() - t0, milliseconds(10));
}
