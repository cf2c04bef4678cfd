// hidraw: interfaces from sysfs, reports through /dev/hidrawN.
#include "hid/HidBackend.h"
#include "hid/ReportDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace zv::hid {
namespace {

// Reads in 4096-byte chunks until end of file or until at least limit bytes are held. An empty
// file still gives true.
bool readFile(const std::string& file, std::string& out, size_t limit = 65536) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.clear();
    char buf[4096];
    while (in && out.size() < limit) {
        in.read(buf, sizeof buf);
        out.append(buf, static_cast<size_t>(in.gcount()));
    }
    return true;
}

// HID_ID=0003:0000320F:00007C1F in the HID device's uevent.
bool parseHidId(const std::string& uevent, uint16_t& vid, uint16_t& pid) {
    // Example: "HID_ID=0003:0000320F:00007C1F" gives vid 0x320f and pid 0x7c1f, cut to 16 bits.
    // The first matching line is used.
    std::istringstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        unsigned bus = 0, v = 0, p = 0;
        if (line.rfind("HID_ID=", 0) == 0 && std::sscanf(line.c_str() + 7, "%x:%x:%x", &bus, &v, &p) == 3) {
            vid = static_cast<uint16_t>(v);
            pid = static_cast<uint16_t>(p);
            return true;
        }
    }
    return false;
}

// The number after the last "/input" in HID_PHYS; a line without it gives -1, and a line with no
// digits after it gives 0.
int interfaceFromPhys(const std::string& uevent) {
    std::istringstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("HID_PHYS=", 0) != 0) continue;
        const auto at = line.rfind("/input");
        if (at == std::string::npos) return -1;
        return std::atoi(line.c_str() + at + 6);
    }
    return -1;
}

// "hidraw12" -> true with the number, anything else false.
bool hidrawName(const char* name, long& number) {
    // "hidraw12" gives 12; "hidraw" alone or "hidraw1a" gives false.
    if (std::strncmp(name, "hidraw", 6) != 0 || !name[6]) return false;
    char* end = nullptr;
    number = std::strtol(name + 6, &end, 10);
    return *end == 0 && number >= 0;
}

class HidrawConnection final : public HidConnection {
public:
    HidrawConnection(int fd, bool numbered) : fd_(fd), numbered_(numbered) {}
    ~HidrawConnection() override { ::close(fd_); }
    int fd() const override { return fd_; }
    long readReport(uint8_t* buf, size_t cap) override {
        if (cap == 0) return 0;
        // without report ids the kernel hands out the bare report; the host shape has id 0 first
        uint8_t* dst = numbered_ ? buf : buf + 1;
        const size_t room = numbered_ ? cap : cap - 1;
        uint8_t scratch[4097];
        // With cap 1 and no ids there is no room, so the report is read into scratch and dropped,
        // and only the id byte is returned.
        const ssize_t n = ::read(fd_, room ? dst : scratch, room ? room : sizeof scratch);
        if (n < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
        // End of file from the node is reported as the interface being gone.
        if (n == 0) return -1;
        if (!numbered_) buf[0] = 0;
        return static_cast<long>(numbered_ ? static_cast<size_t>(n)
                                           : std::min(cap, static_cast<size_t>(n) + 1));
    }
    int writeReport(const uint8_t* buf, size_t len) override {
        const ssize_t n = ::write(fd_, buf, len);
        // The whole buffer goes out, id byte included; any non-negative count counts as sent.
        if (n < 0) return errno == EAGAIN || errno == EINTR ? 0 : -1;
        return 1;
    }

private:
    int fd_;
    bool numbered_;
};

class HidrawBackend final : public HidBackend {
public:
    HidrawBackend(std::string sys, std::string dev) : sys_(std::move(sys)), dev_(std::move(dev)) {}

    bool enumerate(std::vector<InterfaceInfo>& out) override {
        out.clear();
        const std::string cls = sys_ + "/class/hidraw";
        DIR* dir = ::opendir(cls.c_str());
        // A missing class directory means nothing is present; any other error is a failure.
        if (!dir) return errno == ENOENT; // no hidraw at all: nothing present
        std::vector<std::pair<long, std::string>> names;
        while (dirent* e = ::readdir(dir)) {
            long number = 0;
            if (hidrawName(e->d_name, number)) names.emplace_back(number, e->d_name);
        }
        ::closedir(dir);
        // Sorting by number keeps "hidraw2" before "hidraw10", which gives the stable order
        // enumerate promises.
        std::sort(names.begin(), names.end());
        for (const auto& entry : names) {
            InterfaceInfo info;
            // An interface whose sysfs files cannot be read is skipped rather than failing the
            // listing.
            if (describe(entry.second, info)) out.push_back(std::move(info));
        }
        return true;
    }

    std::unique_ptr<HidConnection> open(const std::string& node, bool read, bool write,
                                        InterfaceInfo& info) override {
        const auto slash = node.rfind('/');
        // Only the last path component is used, so the file always opens under dev_.
        const std::string name = slash == std::string::npos ? node : node.substr(slash + 1);
        long number = 0;
        if (!hidrawName(name.c_str(), number) || !describe(name, info)) return nullptr;
        ParsedDescriptor parsed;
        // Only the parser's flag for report ids is used here; it decides how readReport shapes
        // byte 0.
        ParseReportDescriptor(info.descriptor.data(), info.descriptor.size(), parsed);
        // Asking for neither read nor write opens read-only.
        const int mode = read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
        // Non-blocking is what HidConnection promises: readReport and writeReport return 0 instead
        // of waiting.
        const int fd = ::open((dev_ + "/" + name).c_str(), mode | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return nullptr;
        return std::make_unique<HidrawConnection>(fd, parsed.usesReportIds);
    }

    std::vector<bool> present(const std::vector<PresenceQuery>& nodes) override {
        std::vector<bool> out;
        for (const PresenceQuery& q : nodes) {
            const auto slash = q.node.rfind('/');
            const std::string name = slash == std::string::npos ? q.node : q.node.substr(slash + 1);
            std::string uevent;
            uint16_t vid = 0, pid = 0;
            long number = 0;
            // same node name and the same device behind it (a reused number is another device)
            out.push_back(hidrawName(name.c_str(), number) &&
                          readFile(sys_ + "/class/hidraw/" + name + "/device/uevent", uevent) &&
                          parseHidId(uevent, vid, pid) && vid == q.vendorId && pid == q.productId);
        }
        return out;
    }

private:
    bool describe(const std::string& name, InterfaceInfo& info) {
        const std::string base = sys_ + "/class/hidraw/" + name + "/device";
        std::string uevent, desc, ifnum;
        // The uevent and the report descriptor are required; the interface number and version are
        // optional.
        if (!readFile(base + "/uevent", uevent) || !parseHidId(uevent, info.vendorId, info.productId))
            return false;
        if (!readFile(base + "/report_descriptor", desc, 4096)) return false;
        info.node = dev_ + "/" + name;
        info.descriptor.assign(desc.begin(), desc.end());
        info.interfaceNumber = -1;
        // bInterfaceNumber is hex in sysfs; without it, the number is taken from HID_PHYS.
        if (readFile(base + "/../bInterfaceNumber", ifnum) && !ifnum.empty())
            info.interfaceNumber = static_cast<int>(std::strtol(ifnum.c_str(), nullptr, 16));
        else
            info.interfaceNumber = interfaceFromPhys(uevent);
        info.version = 0;
        std::string ver;
        // bcdDevice is read as hex, so "0110" gives 0x0110; if it is missing, the version stays 0.
        if (readFile(base + "/../../bcdDevice", ver) && !ver.empty())
            info.version = static_cast<uint16_t>(std::strtol(ver.c_str(), nullptr, 16));
        return true;
    }

    std::string sys_, dev_;
};

} // namespace

std::shared_ptr<HidBackend> MakeHidrawBackend(std::string sysfsRoot, std::string devRoot) {
    return std::make_shared<HidrawBackend>(std::move(sysfsRoot), std::move(devRoot));
}

} // namespace zv::hid
