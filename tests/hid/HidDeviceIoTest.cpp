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

struct HidIo : ::testing::Test {
    FakeBench bench;
    int id = bench.sim.addInterface(0x320F, 0x7C1F, 1, zv::test::MakerInterfaceDescriptor());
    HidDevice dev{bench.backend};
    void SetUp() override { ASSERT_TRUE(dev.Open(FakeBench::commandPath(id), true, true, true, false)); }
};

// Waits until the device sits in a read (the flag is set before it polls).
void waitReading(HidDevice& d) {
    while (!d.reading.load()) std::this_thread::sleep_for(milliseconds(1));
    std::this_thread::sleep_for(milliseconds(20));
}

} // namespace

TEST_F(HidIo, EnumerationListsEveryCollectionOfTheSimulator) {
    bench.sim.addInterface(0x0C76, 0x1630, 3, zv::test::HeadsetDescriptor());
    ASSERT_TRUE(dev.EnumeratePaths());
    ASSERT_EQ(dev.pathCount, 5);
    std::vector<std::string> paths;
    while (const char* p = dev.NextPath()) paths.emplace_back(p);
    EXPECT_EQ(paths[3], FakeBench::commandPath(id));
    EXPECT_EQ(paths[4], "devsim:" + std::to_string(id + 1) + "#vid_0c76&pid_1630&mi_03");
}

TEST_F(HidIo, TimeOutThenANormalRead) {
    uint8_t buf[64];
    uint32_t got = 99;
    const auto t0 = steady_clock::now();
    EXPECT_EQ(dev.Read(buf, sizeof buf, &got, 300), 0);
    EXPECT_GE(steady_clock::now() - t0, milliseconds(290));
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(dev.reading.load(), 0);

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
        EXPECT_LT(when - t0, milliseconds(500));
    }
    // after a reopen the interface works as before
    zv::test::Report r(64, 4);
    bench.sim.sendInput(id, r);
    uint8_t buf[64];
    EXPECT_EQ(dev.Read(buf, sizeof buf, nullptr, 2000), 1);
}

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

TEST_F(HidIo, PresenceFollowsThePlug) {
    const std::string path = FakeBench::commandPath(id);
    EXPECT_EQ(dev.ArePresent({path, "devsim:999#vid_320f&pid_7c1f&mi_01&col04"}), (std::vector<bool>{true, false}));
    // the same node with another identity is not the same interface
    EXPECT_EQ(dev.ArePresent({"devsim:" + std::to_string(id) + "#vid_320f&pid_5088&mi_01&col04"}),
              std::vector<bool>{false});
    bench.sim.removeInterface(id);
    EXPECT_EQ(dev.ArePresent({path}), std::vector<bool>{false});
}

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
