#include "devices/KeyboardDevice.h"

#include "devices/KindSupport.h"

namespace zv::devices {

void CZentroviKeyboardDevice::LoadFromDevice() {
    if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("KB 读取设备信息失败");
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
}

void CZentroviKeyboardDevice::SyncFromDevice() {
    ReadDeviceInformation();
}

void CZentroviKeyboardDevice::PollStatus() {
    if (StatusPaused()) return;
    std::array<std::uint8_t, kStatusLength> status{};
    if (Channel().ReadStatus(status.data(), kStatusLength, 0) == zv::hid::kResultSuccess)
        showStatus(PowerPanel(), status);
}

void CZentroviKeyboardDevice::SendLightState() {
    if (!LightControl()) return;
    PreviewLeds();
    const int mode = m_lightBytes[0];
    if (mode != 29 && mode != 30) return;
    BuildFrame();
    StreamFrame(LastFrame().data(), static_cast<int>(LastFrame().size()));
}

bool CZentroviKeyboardDevice::IsLinkUp() {
    return CommandChannelOpen() && CommandChannelWireless() && Channel().QueryLink();
}

} // namespace zv::devices
