#pragma once
// What the no-device page tells the user: why no device is shown. A plain probe of the system,
// cheap enough to repeat every few seconds while the page is up.

#include <string>

namespace zv::app {

enum class DeviceAccess {
    Searching,            // nothing found yet that the program could not reach
    NoAccess,             // a supported device is present, but its HID node cannot be opened
    SimulatorUnreachable, // the simulator socket in use does not answer
};

struct DeviceAccessProbe {
    std::string sysfsRoot = "/sys";
    std::string devRoot = "/dev";
    std::string devsimSocket; // non-empty: the devices are reached through the simulator
};

// The probe the program runs: the simulator socket from ZENTROVI_DEVSIM, else hidraw.
DeviceAccessProbe SystemDeviceAccessProbe();
DeviceAccess ProbeDeviceAccess(const DeviceAccessProbe& probe);

// The folder holding the udev rule that grants access, for the program in exeDir: the installed
// <prefix>/lib/udev/rules.d, or the source tree's packaging folder for a build.
std::string UdevRuleFolder(const std::string& exeDir);
inline constexpr const char* kUdevRuleFile = "70-zentrovi.rules";

} // namespace zv::app
