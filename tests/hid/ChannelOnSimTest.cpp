// The command channel against the simulator's firmware: data lands where it should, faults map
// to the described result codes.
#include "hid/Catalogue.h"
#include "hid/CommandChannel.h"
#include "hid/TestSupport.h"

#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <gtest/gtest.h>

#include <thread>

using namespace zv::hid;
using namespace std::chrono;
using zv::sim::Fault;
using zv::sim::Link;

namespace {

// Fixture shared by every test: a simulator listening on a socket inside a temporary folder, a
// backend speaking to that socket, and one channel over the backend. Members initialise in
// declaration order, so the folder must come before the simulator and the simulator before the
// backend.
struct ChannelOnSim : ::testing::Test {
    zv::test::TempFolder dir;
    zv::sim::Simulator sim{dir.path / "sim.sock"};
    std::shared_ptr<HidBackend> backend = MakeDevsimBackend(sim.socketPath());
    CommandChannel ch{backend};

    // The command collection's path of the device's connection (through discovery's own rules).
    std::string commandPath(uint16_t pid) {
        // Enumerates afresh on each call, so devices plugged after the fixture was built are seen.
        // Returns the first path whose pid matches and whose collection number is 4, or an empty
        // string when none does; the callers' OpenInterface assertions then fail on it.
        HidDevice scan(backend);
        EXPECT_TRUE(scan.EnumeratePaths());
        while (const char* p = scan.NextPath()) {
            const std::string s(p);
            if (HidDevice::ParsePathNumber(s, "pid_") == pid && HidDevice::ParsePathNumber(s, "&col") == 4)
                return s;
        }
        return {};
    }
};

} // namespace

TEST_F(ChannelOnSim, ConfigBlockAndLightFramesReachTheDevice) {
    // The same mouse is plugged by cable and then attached to the receiver, so the loop below
    // reaches one device's memory over both links.
    const int mouse = sim.plug(zv::sim::Kind::Mouse, Link::Wired);
    sim.attach(mouse, Link::Receiver);
    for (bool wireless : {false, true}) {
        SCOPED_TRACE(wireless);
        // Each link has its own pid, and the channel must be opened on that link's command
        // collection.
        const std::string path = commandPath(wireless ? 0x7C20 : 0x7C1F);
        {
            // A separate device is opened and closed in its own scope before the channel takes the
            // path. It checks that the version reported on each link is the simulator firmware's
            // version for that link.
            HidDevice identity(backend);
            ASSERT_TRUE(identity.Open(path, true, true, true, false));
            EXPECT_EQ(
                identity.attributes.versionNumber,
                zv::sim::firmwareVersion(zv::sim::Kind::Mouse, wireless ? Link::Receiver : Link::Wired));
        }
        // Connection mode 1 is the cable and 2 the receiver, matching the pid chosen above.
        ASSERT_TRUE(ch.OpenInterface(wireless ? 2 : 1, path));
        std::vector<uint8_t> block(512);
        // The pattern shifts by one between the two passes (i * 3 + wireless; byte 1 is 3 by cable
        // and 4 through the receiver), so the wireless pass cannot pass on bytes left over from
        // the wired pass.
        for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 3 + wireless);
        // Begin, write block 0, end: together they must place all 512 bytes in the simulator's key
        // table.
        EXPECT_EQ(ch.BeginConfig(), 1);
        EXPECT_EQ(ch.WriteConfigBlock(block.data(), 0), 1);
        EXPECT_EQ(ch.EndConfig(0), 1);
        EXPECT_EQ(sim.read(mouse, zv::sim::Area::KeyTable, 0, 512), block);
        uint8_t info[34];
        EXPECT_EQ(ch.ReadDeviceInfo(info), 1);
        EXPECT_EQ(std::vector<uint8_t>(info, info + 34), sim.read(mouse, zv::sim::Area::Info, 0, 34));

        // The frame count is taken before sending because earlier passes may already have added
        // frames.
        const uint64_t frames = sim.lightFrames(mouse).count;
        const std::vector<uint8_t> frame(15 * 3, 0x40);
        // Through the receiver the call still reports success although no frame reaches the
        // device.
        EXPECT_EQ(ch.SendLightFrame(frame.data(), static_cast<int>(frame.size())), 1);
        EXPECT_EQ(sim.lightFrames(mouse).count, frames + (wireless ? 0 : 1)); // never through the receiver
        ch.CloseInterfaces();
    }
}

TEST_F(ChannelOnSim, FaultsGiveTheirResultCodes) {
    const int mouse = sim.plug(zv::sim::Kind::Mouse, Link::Wired);
    ASSERT_TRUE(ch.OpenInterface(1, commandPath(0x7C1F)));
    struct Case {
        Fault fault;
        int result;
    };
    // Each fault maps to its result code: status 0xFF gives -102, 0xFE gives -103, an extra reply
    // still succeeds, and a missing, mismatched or garbled reply gives 0.
    const Case cases[] = {
        {Fault::StatusFF, -102}, {Fault::StatusFE, -103},  {Fault::ExtraReply, 1},
        {Fault::NoAnswer, 0},    {Fault::WrongCommand, 0}, {Fault::Garbage, 0},
    };
    uint8_t buf[8];
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // The fault is aimed at command code 0x05, the code ReadMemory sends.
        sim.addFault(mouse, {c.fault, 1, milliseconds(0), 0x05});
        EXPECT_EQ(ch.ReadMemory(buf, 8, 0), c.result);
        // Clearing the fault and reading again shows that a fault leaves no residue for the next
        // exchange.
        sim.clearFaults(mouse);
        EXPECT_EQ(ch.ReadMemory(buf, 8, 0), 1); // and the next command is fine
    }
    // a reply later than the time limit: 0, and the late reply is skipped by the next exchange
    sim.addFault(mouse, {Fault::Late, 1, milliseconds(1300), 0x01});
    EXPECT_EQ(ch.BeginConfig(), 0);
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_EQ(ch.ReadMemory(buf, 8, 0), 1);
}

TEST_F(ChannelOnSim, LateReplyNeverPassesForALaterRequestOfTheSameCommand) {
    // With the 1 ms USB model a reply held back for the whole time limit arrives just around the
    // moment its read gives up; the very next read of other memory must get its own bytes.
    const int mouse = sim.plug(zv::sim::Kind::Mouse, Link::Wired);
    const std::vector<uint8_t> at100(8, 0x10), at300(8, 0x30);
    sim.write(mouse, zv::sim::Area::Memory, 0x100, at100);
    sim.write(mouse, zv::sim::Area::Memory, 0x300, at300);
    sim.setUsbInterval(true);
    ASSERT_TRUE(ch.OpenInterface(1, commandPath(0x7C1F)));
    // The delays sit right at the time limit, and 1000 ms is repeated so that both sides of the
    // race are likely to occur. The first read may fail, but if it succeeds its bytes must be
    // 0x10. The second read must always get the 0x30 bytes, and no fault may remain queued.
    for (int delay : {1000, 1000, 1000, 1040}) {
        SCOPED_TRACE(delay);
        sim.addFault(mouse, {Fault::Late, 1, milliseconds(delay), 0x05});
        std::vector<uint8_t> first(8, 0), second(8, 0);
        if (ch.ReadMemory(first.data(), 8, 0x100) == 1) {
            EXPECT_EQ(first, at100);
        }
        EXPECT_EQ(ch.ReadMemory(second.data(), 8, 0x300), 1);
        EXPECT_EQ(second, at300);
        EXPECT_EQ(sim.pendingFaults(mouse), 0);
    }
}

TEST_F(ChannelOnSim, ReceiverWithItsDeviceOutOfRange) {
    const int mouse = sim.plug(zv::sim::Kind::Mouse, Link::Receiver);
    ASSERT_TRUE(ch.OpenInterface(2, commandPath(0x7C20)));
    // With the link up, the query through the receiver succeeds.
    EXPECT_TRUE(ch.QueryLink());
    sim.setLinkUp(mouse, false);
    EXPECT_FALSE(ch.QueryLink());
    uint8_t buf[8];
    // Once the device is out of range, the receiver's own answer gives -101; bringing the link
    // back restores normal reads.
    EXPECT_EQ(ch.ReadMemory(buf, 8, 0), -101);
    sim.setLinkUp(mouse, true);
    EXPECT_EQ(ch.ReadMemory(buf, 8, 0), 1);
}

TEST_F(ChannelOnSim, EveryKindAnswersOnItsCataloguedCommandInterface) {
    struct Case {
        zv::sim::Kind kind;
        Link link;
        int row;
    };
    // Each row indexes the interface catalogue for that kind and link.
    const Case cases[] = {
        {zv::sim::Kind::Keyboard, Link::Wired, 0}, {zv::sim::Kind::Keyboard, Link::Receiver, 2},
        {zv::sim::Kind::Mouse, Link::Wired, 4},    {zv::sim::Kind::Mouse, Link::Receiver, 6},
        {zv::sim::Kind::MousePad, Link::Wired, 8}, {zv::sim::Kind::Headset, Link::Wired, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int device = sim.plug(c.kind, c.link);
        const InterfaceRecord row = InterfaceCatalogue()[static_cast<size_t>(c.row)];
        std::string path;
        HidDevice scan(backend);
        ASSERT_TRUE(scan.EnumeratePaths());
        // The loop keeps the last path matching all four numbers from the catalogue row.
        while (const char* p = scan.NextPath()) {
            const std::string s(p);
            if (HidDevice::ParsePathNumber(s, "vid_") == row.vendorId &&
                HidDevice::ParsePathNumber(s, "pid_") == row.productId &&
                HidDevice::ParsePathNumber(s, "&mi_") == row.interfaceNumber &&
                HidDevice::ParsePathNumber(s, "&col") == row.collectionNumber)
                path = s;
        }
        ASSERT_FALSE(path.empty());
        ASSERT_TRUE(ch.OpenInterface(c.link == Link::Receiver ? 2 : 1, path));
        // Only one of the two interfaces is open; the sum relies on the unopened one reading zero,
        // so it equals the opened interface's usage page.
        EXPECT_EQ(ch.wired.capabilities.usagePage + ch.receiver.capabilities.usagePage, row.usagePage);
        uint8_t status[6];
        EXPECT_EQ(ch.ReadStatus(status, 6, 0), 1);
        EXPECT_TRUE(ch.QueryLink());
        ch.CloseInterfaces();
        // Unplugging keeps the next case's scan from finding this device.
        sim.unplug(device);
    }
}
