// Timed and cancellable reads and writes over the simulator socket.
#include "hid/HidDevice.h"
#include "hid/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using namespace zv::hid;
using namespace std::chrono;
using zv::test::FakeBench;

namespace {

// Each test gets a fresh bench (private folder, fake socket, simulator backend), plugs in one
// interface with the maker's descriptor and opens its command collection. The first two flags of
// Open are read and write access, as the access test below shows.
struct HidIo : ::testing::Test {
    FakeBench bench;
    // The fake numbers interfaces from 1 upward, so this id is the first one and a second
    // interface added later gets id + 1.
    int id = bench.sim.addInterface(0x320F, 0x7C1F, 1, zv::test::MakerInterfaceDescriptor());
    HidDevice dev{bench.backend};
    // An ASSERT in SetUp ends the test before its body runs, so no test works on a device that
    // failed to open.
    void SetUp() override { ASSERT_TRUE(dev.Open(FakeBench::commandPath(id), true, true, true, false)); }
};

// Waits until the device sits in a read (the flag is set before it polls).
void waitReading(HidDevice& d) {
    while (!d.reading.load()) std::this_thread::sleep_for(milliseconds(1));
    // The flag is raised before the read polls, so the extra pause gives the reader time to
    // actually block. Without it, Close or Reopen could land before the poll, and the test would
    // not cover ending a read that is already waiting.
    std::this_thread::sleep_for(milliseconds(20));
}

} // namespace

// Four collections of the maker's interface plus the headset's one make five paths. The command
// collection is the fourth, so it sits at index 3. The headset has a single collection, so its
// path has no col part.
TEST_F(HidIo, EnumerationListsEveryCollectionOfTheSimulator) {
    bench.sim.addInterface(0x0C76, 0x1630, 3, zv::test::HeadsetDescriptor());
    ASSERT_TRUE(dev.EnumeratePaths());
    ASSERT_EQ(dev.pathCount, 5);
    std::vector<std::string> paths;
    while (const char* p = dev.NextPath()) paths.emplace_back(p);
    EXPECT_EQ(paths[3], FakeBench::commandPath(id));
    EXPECT_EQ(paths[4], "devsim:" + std::to_string(id + 1) + "#vid_0c76&pid_1630&mi_03");
}

// The count starts at 99, so the check for 0 shows that a timed-out Read writes the count rather
// than leaving it alone. The 290 ms bound leaves 10 ms of timer slack below the 300 ms limit.
TEST_F(HidIo, TimeOutThenANormalRead) {
    uint8_t buf[64];
    uint32_t got = 99;
    const auto t0 = steady_clock::now();
    EXPECT_EQ(dev.Read(buf, sizeof buf, &got, 300), 0);
    EXPECT_GE(steady_clock::now() - t0, milliseconds(290));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(dev.reading.load(), 0);

    // The id-3 report is queued before the id-4 one. The read must skip it and still return the
    // 64-byte command report within its single call.
    zv::test::Report other(4, 0);
    other[0] = 3; // the consumer collection's report is not handed to the command collection
    bench.sim.sendInput(id, other);
    zv::test::Report r(64, 0);
    r[0] = 4;
    r[1] = 0x5A;
    bench.sim.sendInput(id, r);
    EXPECT_EQ(dev.Read(buf, sizeof buf, &got, 2000), 1);
    EXPECT_EQ(got, 64u);
    EXPECT_EQ(buf[1], 0x5A);
}

// The first pass closes the device, so the second pass must reopen it before starting another
// reader. Both ways of ending an endless read must return 0 within 500 ms of the call.
TEST_F(HidIo, CloseOrReopenEndsABlockedReadPromptly) {
    for (bool reopen : {false, true}) {
        SCOPED_TRACE(reopen);
        if (!dev.IsOpen()) {
            ASSERT_TRUE(dev.Reopen());
        }
        auto reader = std::async(std::launch::async, [&] {
            uint8_t buf[64];
            uint32_t got = 0;
            const int r = dev.Read(buf, sizeof buf, &got, kInfinite);
            return std::make_pair(r, steady_clock::now());
        });
        waitReading(dev);
        const auto t0 = steady_clock::now();
        if (reopen) {
            ASSERT_TRUE(dev.Reopen());
        } else {
            dev.Close();
        }
        ASSERT_EQ(reader.wait_for(seconds(5)), std::future_status::ready);
        const auto [result, when] = reader.get();
        EXPECT_EQ(result, 0);
        // The time is measured from just before Close or Reopen, not from the start of the read,
        // so the wait in waitReading does not count.
        EXPECT_LT(when - t0, milliseconds(500));
    }
    // after a reopen the interface works as before
    zv::test::Report r(64, 4);
    // A report of 64 bytes all set to 4 carries id 4. A null count pointer is accepted by Read.
    bench.sim.sendInput(id, r);
    uint8_t buf[64];
    EXPECT_EQ(dev.Read(buf, sizeof buf, nullptr, 2000), 1);
}

// removeInterface closes the fake's connections, which wakes the blocked read with 0. After that,
// writes fail with a count of 0, and Reopen fails because the interface is no longer listed.
TEST_F(HidIo, UnplugEndsReadsAndWrites) {
    auto reader = std::async(std::launch::async, [&] {
        uint8_t buf[64];
        return dev.Read(buf, sizeof buf, nullptr, kInfinite);
    });
    waitReading(dev);
    bench.sim.removeInterface(id);
    ASSERT_EQ(reader.wait_for(seconds(5)), std::future_status::ready);
    EXPECT_EQ(reader.get(), 0);
    uint8_t req[64] = {4};
    uint32_t sent = 5;
    EXPECT_EQ(dev.Write(req, sizeof req, &sent, 1000), 0);
    EXPECT_EQ(sent, 0u);
    EXPECT_FALSE(dev.Reopen()); // gone from the listing
}

// ArePresent answers one bool per path, in order. Id 999 was never added, and the right id with
// another pid is not a match either.
TEST_F(HidIo, PresenceFollowsThePlug) {
    const std::string path = FakeBench::commandPath(id);
    EXPECT_EQ(dev.ArePresent({path, "devsim:999#vid_320f&pid_7c1f&mi_01&col04"}),
              (std::vector<bool>{true, false}));
    // the same node with another identity is not the same interface
    EXPECT_EQ(dev.ArePresent({"devsim:" + std::to_string(id) + "#vid_320f&pid_5088&mi_01&col04"}),
              std::vector<bool>{false});
    bench.sim.removeInterface(id);
    EXPECT_EQ(dev.ArePresent({path}), std::vector<bool>{false});
}

// Open is called on an open device to switch access. Without write access, Write fails and no
// request reaches the fake. Without read access, Read times out even with input queued.
// waitRequests comes before the size check because the fake records requests on its own thread.
TEST_F(HidIo, TransfersNeedTheAccessTheOpenAskedFor) {
    // a read-only probe must not reach the device with an output report, on any backend
    ASSERT_TRUE(dev.Open(FakeBench::commandPath(id), true, false, true, false));
    uint8_t req[64] = {4, 0, 0, 1};
    uint32_t sent = 7;
    EXPECT_EQ(dev.Write(req, sizeof req, &sent, 200), 0);
    EXPECT_EQ(sent, 0u);
    EXPECT_EQ(dev.writing.load(), 0);
    ASSERT_TRUE(dev.Open(FakeBench::commandPath(id), false, true, true, false));
    bench.sim.sendInput(id, zv::test::Report(64, 4));
    uint8_t buf[64];
    EXPECT_EQ(dev.Read(buf, sizeof buf, nullptr, 200), 0);
    EXPECT_EQ(dev.Write(req, sizeof req, &sent, 1000), 1);
    EXPECT_TRUE(bench.sim.waitRequests(id, 1));
    EXPECT_EQ(bench.sim.requests(id).size(), 1u);
}

// A second device on the same backend opens this single-collection interface, whose path has no
// col part.
TEST_F(HidIo, OpenBuildsTheUsageTablesButtonsFirstThenEachValueUsage) {
    // report 7: buttons 1..5, padding, values 0x30..0x32 (a range), wheel 0x38 (signed)
    const int other = bench.sim.addInterface(
        0x320F, 0x7C1F, 1,
        {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x07, 0x05, 0x09, 0x19, 0x01, 0x29, 0x05, 0x15,
         0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x05, 0x81, 0x02, 0x95, 0x01, 0x75, 0x03, 0x81, 0x01,
         0x05, 0x01, 0x19, 0x30, 0x29, 0x32, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x03,
         0x81, 0x02, 0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06, 0xC0});
    HidDevice d(bench.backend);
    ASSERT_TRUE(
        d.Open("devsim:" + std::to_string(other) + "#vid_320f&pid_7c1f&mi_01", true, false, true, false));
    EXPECT_EQ(d.capabilities.usagePage, 0x01);
    EXPECT_EQ(d.capabilities.usage, 0x02);
    EXPECT_EQ(d.capabilities.inputReportByteLength, 6);
    // One button cap and two value caps, yet the table below has five entries: the buttons form
    // one entry with a usage range, and each value usage gets its own entry.
    EXPECT_EQ(d.capabilities.numberInputButtonCaps, 1);
    EXPECT_EQ(d.capabilities.numberInputValueCaps, 2);
    // The buffer is sized to the six-byte input report and starts zeroed.
    EXPECT_EQ(d.input.reportBuffer, std::vector<uint8_t>(6, 0));
    EXPECT_TRUE(d.output.usageTable.empty());
    EXPECT_TRUE(d.feature.usageTable.empty());

    struct Want {
        bool button;
        uint16_t page, usage;
        uint32_t min, max;
    };
    const Want want[] = {{true, 0x09, 0, 1, 5},
                         {false, 0x01, 0x30, 0, 0},
                         {false, 0x01, 0x31, 0, 0},
                         {false, 0x01, 0x32, 0, 0},
                         {false, 0x01, 0x38, 0, 0}};
    std::vector<HidUsageEntry>& table = d.input.usageTable;
    ASSERT_EQ(table.size(), std::size(want));
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].isButton, want[i].button);
        EXPECT_EQ(table[i].usagePage, want[i].page);
        EXPECT_EQ(table[i].reportId, 7u);
        EXPECT_EQ(table[i].status, kHidpStatusSuccess);
        EXPECT_FALSE(table[i].isSet);
        if (want[i].button) {
            EXPECT_EQ(table[i].usageMin, want[i].min);
            EXPECT_EQ(table[i].usageMax, want[i].max);
            // Five matches the five buttons 1..5, so the usage list has room for all of them
            // pressed at once.
            EXPECT_EQ(table[i].maxUsageListLength, 5u);
            EXPECT_EQ(table[i].usageList, std::vector<uint16_t>(5, 0));
        } else {
            EXPECT_EQ(table[i].usage, want[i].usage);
        }
    }

    // decoded with the device's own tables: buttons 1 and 3, values 10, 20, 30, wheel -1
    const uint8_t report[] = {7, 0x05, 10, 20, 30, 0xFF};
    ASSERT_TRUE(HidDevice::UnpackReport(report, sizeof report, 0, table.data(), d.input.usageCount(),
                                        d.preparsedData.get()));
    // 0x05 has bits 0 and 2 set, which gives buttons 1 and 3. The unused slots stay 0.
    EXPECT_EQ(table[0].usageList, (std::vector<uint16_t>{1, 3, 0, 0, 0}));
    EXPECT_EQ(table[1].value, 10u);
    EXPECT_EQ(table[3].value, 30u);
    // The wheel byte 0xFF is read as signed, giving -1 in scaledValue.
    EXPECT_EQ(table[4].scaledValue, -1);
    for (const HidUsageEntry& e : table) EXPECT_TRUE(e.isSet);
}
