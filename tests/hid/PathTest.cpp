// Path parsing, enumeration into paths, and hidraw against a fixture sysfs tree.
#include "hid/FakeDevsim.h"
#include "hid/HidDevice.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace zv::hid;
namespace fs = std::filesystem;

// Digits after the key are read as hex, and keys match in either case: MI_0A gives 10 and COL0B
// gives 11. A missing key, or one with no hex digits after it (vid_zz, mi_, col at the end), gives
// 0.
TEST(HidPath, InterfaceAndCollectionNumbers) {
    struct Case {
        const char* path;
        uint32_t mi, col, vid, pid;
    };
    const Case cases[] = {
        {"/dev/hidraw3#vid_320f&pid_7c1f&mi_01&col02", 1, 2, 0x320F, 0x7C1F},
        {"/dev/hidraw3#VID_320F&PID_7C1F&MI_0A&COL0B", 10, 11, 0x320F, 0x7C1F},
        {"devsim:4#vid_0c76&pid_1630&mi_03", 3, 0, 0x0C76, 0x1630},
        {"/dev/hidraw0", 0, 0, 0, 0},
        {"x#vid_zz&mi_&col", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(HidDevice::ParsePathNumber(c.path, "&mi_"), c.mi);
        EXPECT_EQ(HidDevice::ParsePathNumber(c.path, "&col"), c.col);
        EXPECT_EQ(HidDevice::ParsePathNumber(c.path, "vid_"), c.vid);
        EXPECT_EQ(HidDevice::ParsePathNumber(c.path, "pid_"), c.pid);
    }
}

namespace {

// The test build defines ZENTROVI_TEST_DATA_DIR. Under it lies a fixture sysfs tree, so no real
// hidraw device is needed.
const fs::path kSys = fs::path(ZENTROVI_TEST_DATA_DIR) / "fixture/sys";

// Reads the cursor until NextPath returns null. This leaves the cursor at the end.
std::vector<std::string> allPaths(HidDevice& d) {
    std::vector<std::string> out;
    while (const char* p = d.NextPath()) out.emplace_back(p);
    return out;
}

// mkdtemp fills in the XXXXXX of the template in place. The destructor removes the folder with
// everything in it.
struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/zv-hid-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
};

} // namespace

// Device paths are built under the second argument, not the real /dev. hidraw10 comes after
// hidraw2, which shows nodes are ordered by number rather than by name. The ten entries also cover
// a listing longer than eight.
TEST(Hidraw, EnumeratesTheFixtureTreeIntoCollectionPaths) {
    HidDevice d(MakeHidrawBackend(kSys, "/dev/fixture"));
    ASSERT_TRUE(d.EnumeratePaths());
    const std::vector<std::string> want = {
        "/dev/fixture/hidraw0#vid_320f&pid_7c1f&mi_01&col01",
        "/dev/fixture/hidraw0#vid_320f&pid_7c1f&mi_01&col02",
        "/dev/fixture/hidraw0#vid_320f&pid_7c1f&mi_01&col03",
        "/dev/fixture/hidraw0#vid_320f&pid_7c1f&mi_01&col04",
        "/dev/fixture/hidraw1#vid_f00d&pid_0002&mi_00", // number from HID_PHYS, single collection
        "/dev/fixture/hidraw2#vid_320f&pid_505b&mi_01&col01",
        "/dev/fixture/hidraw2#vid_320f&pid_505b&mi_01&col02",
        "/dev/fixture/hidraw2#vid_320f&pid_505b&mi_01&col03",
        "/dev/fixture/hidraw2#vid_320f&pid_505b&mi_01&col04",
        "/dev/fixture/hidraw10#vid_0c76&pid_1630&mi_03", // hidraw3 has no identity and is left out
    };
    EXPECT_EQ(d.pathCount, static_cast<int32_t>(want.size())); // past 8 entries
    EXPECT_EQ(allPaths(d), want);
    // Once the cursor is at the end, further calls keep returning null.
    EXPECT_EQ(d.NextPath(), nullptr); // stays at the end
    ASSERT_TRUE(d.EnumeratePaths());  // until the next enumeration resets the cursor
    EXPECT_STREQ(d.NextPath(), want[0].c_str());
    // After FreePaths the list is empty, so the cursor has nothing left to return.
    d.FreePaths();
    EXPECT_EQ(d.NextPath(), nullptr);
}

// An empty class/hidraw folder and a root that does not exist both count as a successful
// enumeration with zero paths.
TEST(Hidraw, NoInterfacesAtAll) {
    TempDir empty;
    fs::create_directories(empty.path / "class/hidraw");
    for (const fs::path& root : {empty.path, empty.path / "missing"}) {
        HidDevice d(MakeHidrawBackend(root, "/dev"));
        ASSERT_TRUE(d.EnumeratePaths());
        EXPECT_EQ(d.pathCount, 0);
        EXPECT_EQ(d.NextPath(), nullptr);
    }
}

// A FIFO stands in for the device node, so bytes written to it reach the device's reads. Identity
// and descriptor come from the fixture sysfs entry for hidraw0.
TEST(Hidraw, OpenReadsIdentityAndFiltersReportsOfOtherCollections) {
    TempDir dev;
    ASSERT_EQ(::mkfifo((dev.path / "hidraw0").c_str(), 0600), 0);
    auto backend = MakeHidrawBackend(kSys, dev.path);
    HidDevice d(backend);
    const std::string path = (dev.path / "hidraw0").string() + "#vid_320f&pid_7c1f&mi_01&col04";
    ASSERT_TRUE(d.Open(path, true, true, true, false));
    EXPECT_EQ(d.attributes.vendorId, 0x320F);
    EXPECT_EQ(d.attributes.productId, 0x7C1F);
    EXPECT_EQ(d.attributes.versionNumber, 0x0102);
    EXPECT_EQ(d.capabilities.usagePage, 0xFF1C);
    EXPECT_EQ(d.capabilities.usage, 0x92);
    EXPECT_EQ(d.capabilities.inputReportByteLength, 64);
    EXPECT_EQ(d.interfaceNumber, 1u);
    EXPECT_EQ(d.collectionNumber, 4u);
    EXPECT_EQ(d.input.reportBuffer.size(), 64u);

    // the node hands every report to every reader: a consumer report is not ours and is dropped
    const int w = ::open((dev.path / "hidraw0").c_str(), O_WRONLY | O_NONBLOCK);
    // Opening a FIFO write-only and non-blocking succeeds only while a reader has it open. That is
    // why the writer is opened after d.Open.
    ASSERT_GE(w, 0);
    const uint8_t consumer[3] = {3, 0xE9, 0};
    ASSERT_EQ(::write(w, consumer, sizeof consumer), 3);
    uint8_t buf[64] = {};
    uint32_t got = 7;
    // The id-3 consumer report does not belong to collection 4. It is dropped, and the read times
    // out with 0 and a count of 0.
    EXPECT_EQ(d.Read(buf, sizeof buf, &got, 200), 0);
    EXPECT_EQ(got, 0u);
    uint8_t command[64] = {4, 1, 2, 3};
    ASSERT_EQ(::write(w, command, sizeof command), 64);
    // The 64-byte id-4 report is handed over whole, report id byte included.
    EXPECT_EQ(d.Read(buf, sizeof buf, &got, 2000), 1);
    EXPECT_EQ(got, 64u);
    EXPECT_EQ(buf[0], 4);
    EXPECT_EQ(buf[3], 3);
    ::close(w);

    // a read-only open cannot write
    HidDevice probe(backend);
    // This open has no write access, so Write returns 0 without writing to the node.
    ASSERT_TRUE(probe.Open(path, true, false, true, false));
    EXPECT_EQ(probe.Write(command, sizeof command, &got, 100), 0);
    // a path naming a collection the interface does not have
    EXPECT_FALSE(probe.Open((dev.path / "hidraw0").string() + "#vid_320f&pid_7c1f&mi_01&col05", true, false,
                            true, false));
    // The failed open leaves the device closed, not holding the earlier open.
    EXPECT_FALSE(probe.IsOpen());
    // a path too long for the path field is refused, not cut into another path
    EXPECT_FALSE(probe.Open(path + std::string(260, 'x'), true, false, true, false));
    // The refused path is not kept in any form, so the path field stays empty.
    EXPECT_TRUE(probe.path.empty());
}
