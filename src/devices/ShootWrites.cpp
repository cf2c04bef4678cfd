// The mouse's recoil memory: the four gun patterns in one image, written by the panel's save
// button.
#include "devices/DeviceKinds.h"

#include "devices/KindSupport.h"
#include "macros/ShootData.h"

namespace zv::devices {

void CZentroviMouseDevice::SendShootData() {
    const bool open = CommandChannelOpen();
    const bool wireless = CommandChannelWireless();
    // Through the receiver a sleeping mouse hears nothing: leave its patterns as they are.
    auto linked = [&] { return !wireless || (CommandChannelOpen() && Channel().QueryLink()); };
    if (open) {
        if (!linked()) return;
        ReadDeviceInformation();
    }
    const std::vector<std::uint8_t> image = zv::macros::BuildShootFolderImage(UserFolder());
    if (image.empty()) {
        debugOut("MS shoot image too long for its length field, not sent");
        return;
    }
    if (!CommandChannelOpen()) return;
    if (!linked()) return;
    Channel().BeginConfig();
    if (!linked()) return;
    Channel().WriteShootData(image.data(), static_cast<int>(image.size()));
    if (!linked()) return;
    Channel().EndConfig();
}

} // namespace zv::devices
