/*
 * Checks how ProbeDeviceAccess classifies what it finds as Searching, NoAccess or
 * SimulatorUnreachable, and how UdevRuleFolder derives the rule folder from the program folder.
 * Tree builds a private sys and dev tree under the temporary folder with one hidraw entry, whose
 * uevent carries an HID_ID and a physical path and whose report descriptor holds fixed bytes. Its
 * probe() hands the probe those two folders. The socket test instead fills only the simulator
 * socket of a default probe and steps a real Unix socket through missing, bound and listening.
 */
#include "app/DeviceAccessStatus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using zv::app::DeviceAccess;

namespace {

// A sysfs and /dev tree with one hidraw node of the given vendor and product.
struct Tree {
    // The process id in the folder name keeps parallel test processes apart, and anything left
    // from an earlier run is removed before dev is created.
    explicit Tree(const std::string& name)
        : root(fs::temp_directory_path() / (name + std::to_string(::getpid()))) {
        fs::remove_all(root);
        fs::create_directories(root / "dev");
    }
    // Removing the whole tree on destruction gives each loop iteration in the first test a fresh
    // tree.
    ~Tree() { fs::remove_all(root); }
    // `hidId` is written in the uevent's bus:vendor:product form. `devNode` decides whether the
    // matching file exists under dev, which is the only difference between the openable and
    // not-openable cases.
    void addHidraw(int n, const char* hidId, bool devNode) {
        const fs::path dev = root / "sys" / "class" / "hidraw" / ("hidraw" + std::to_string(n)) / "device";
        fs::create_directories(dev);
        std::ofstream(dev / "uevent") << "HID_ID=" << hidId << "\nHID_PHYS=usb-0000:00:14.0-1/input1\n";
        std::ofstream(dev / "report_descriptor", std::ios::binary)
            << std::string("\x06\x1c\xff\x09\x92\xa1\x01\xc0", 8);
        if (devNode) std::ofstream(root / "dev" / ("hidraw" + std::to_string(n)));
    }
    // The third member is left default, so only the sys and dev folders are probed.
    zv::app::DeviceAccessProbe probe() const {
        return {(root / "sys").string(), (root / "dev").string(), {}};
    }
    fs::path root;
};

} // namespace

// Traced: the supported id with a dev file gives Searching, the same id without one gives
// NoAccess, and another maker's id without a dev file gives Searching, the same as a tree with no
// hidraw class.
TEST(DeviceAccess, HidrawNodesOfSupportedDevicesDecideBetweenSearchingAndNoAccess) {
    const struct {
        const char* hidId;
        bool devNode;
        DeviceAccess expected;
    } cases[] = {
        {"0003:0000320F:00007C1F", true, DeviceAccess::Searching},  // the mouse, openable
        {"0003:0000320F:00007C1F", false, DeviceAccess::NoAccess},  // the mouse, not openable
        {"0003:00000C76:00001630", false, DeviceAccess::NoAccess},  // the headset
        {"0003:0000046D:0000C077", false, DeviceAccess::Searching}, // another maker's mouse: not ours
    };
    for (const auto& c : cases) {
        // A new tree for each case, always with hidraw3, so earlier cases leave no nodes behind.
        Tree tree("zv-access-");
        tree.addHidraw(3, c.hidId, c.devNode);
        EXPECT_EQ(zv::app::ProbeDeviceAccess(tree.probe()), c.expected) << c.hidId << " " << c.devNode;
    }
    Tree empty("zv-access-empty-"); // no hidraw class at all
    EXPECT_EQ(zv::app::ProbeDeviceAccess(empty.probe()), DeviceAccess::Searching);
}

TEST(DeviceAccess, ASimulatorSocketWithoutAListenerIsUnreachable) {
    const fs::path path = fs::temp_directory_path() / ("zv-access-" + std::to_string(::getpid()) + ".sock");
    // Removes a leftover socket file, so the first probe sees a missing path.
    fs::remove(path);
    zv::app::DeviceAccessProbe probe;
    probe.devsimSocket = path.string();
    EXPECT_EQ(zv::app::ProbeDeviceAccess(probe), DeviceAccess::SimulatorUnreachable);

    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // `addr{}` zeroed the struct and the copy stops one byte short, so sun_path stays terminated
    // even for a long path.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(zv::app::ProbeDeviceAccess(probe), DeviceAccess::SimulatorUnreachable)
        << "bound, not listening";
    // Only once listen succeeds does the probe report Searching; a bound socket without listen
    // still counts as unreachable.
    ASSERT_EQ(::listen(fd, 4), 0);
    EXPECT_EQ(zv::app::ProbeDeviceAccess(probe), DeviceAccess::Searching);
    ::close(fd);
    fs::remove(path);
}

// The rule folder is the program folder's parent plus lib/udev/rules.d; for example, /usr/bin
// gives /usr/lib/udev/rules.d.
TEST(DeviceAccess, TheUdevRuleIsFoundBesideTheInstalledProgram) {
    EXPECT_EQ(zv::app::UdevRuleFolder("/opt/zentrovi/bin"), "/opt/zentrovi/lib/udev/rules.d");
    EXPECT_EQ(zv::app::UdevRuleFolder("/usr/bin"), "/usr/lib/udev/rules.d");
}
