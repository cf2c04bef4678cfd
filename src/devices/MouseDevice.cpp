#include "devices/MouseDevice.h"

#include "devices/KindSupport.h"

namespace zv::devices {

void CZentroviMouseDevice::LoadFromDevice() {
    if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("MS 读取设备信息失败");
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
}

void CZentroviMouseDevice::SyncFromDevice() {
    ReadDeviceInformation();
}

void CZentroviMouseDevice::PollStatus() {
    if (StatusPaused()) return;
    std::array<std::uint8_t, kStatusLength> status{};
    const int rc = Channel().ReadStatus(status.data(), kStatusLength, 0);
    if (rc != zv::hid::kResultSuccess) return;
    m_status = status;
    showStatus(PowerPanel(), m_status);
}

bool CZentroviMouseDevice::IsLinkUp() {
    return CommandChannelOpen() && CommandChannelWireless() && Channel().QueryLink();
}

} // namespace zv::devices
