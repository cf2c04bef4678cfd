#include "app/DeviceAccessStatus.h"

#include "common/AppPaths.h"
#include "common/DevsimWire.h"
#include "hid/Catalogue.h"
#include "hid/HidBackend.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace zv::app {
namespace {

bool catalogued(const zv::hid::InterfaceInfo& info) {
    for (const auto& record : zv::hid::InterfaceCatalogue())
        if (record.vendorId == info.vendorId && record.productId == info.productId) return true;
    return false;
}

bool socketAnswers(const std::string& path) {
    sockaddr_un addr{};
    if (path.size() >= sizeof addr.sun_path) return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

} // namespace

DeviceAccessProbe SystemDeviceAccessProbe() {
    DeviceAccessProbe probe;
    if (const char* sock = std::getenv(std::string(zv::devsim::kEnvSocket).c_str()); sock && *sock)
        probe.devsimSocket = sock;
    return probe;
}

DeviceAccess ProbeDeviceAccess(const DeviceAccessProbe& probe) {
    if (!probe.devsimSocket.empty())
        return socketAnswers(probe.devsimSocket) ? DeviceAccess::Searching
                                                 : DeviceAccess::SimulatorUnreachable;
    // Discovery opens every interface it needs read and write; one supported interface that
    // cannot be opened so is what keeps a present device off the tab strip.
    auto backend = zv::hid::MakeHidrawBackend(probe.sysfsRoot, probe.devRoot);
    std::vector<zv::hid::InterfaceInfo> present;
    if (!backend->enumerate(present)) return DeviceAccess::Searching;
    for (const auto& info : present) {
        if (!catalogued(info)) continue;
        zv::hid::InterfaceInfo opened;
        if (!backend->open(info.node, true, true, opened)) return DeviceAccess::NoAccess;
    }
    return DeviceAccess::Searching;
}

std::string UdevRuleFolder(const std::string& exeDir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A program run from its build tree has the rule in the source tree only.
    if (fs::exists(fs::path(exeDir) / zv::paths::kBuildTreeMarker, ec))
        return (zv::paths::dataDirFor(exeDir) / "packaging").string();
    // Installed to <prefix>/lib/udev/rules.d.
    return (fs::path(exeDir).parent_path() / "lib" / "udev" / "rules.d").lexically_normal().string();
}

} // namespace zv::app
