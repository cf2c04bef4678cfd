#include "devices/KeyboardDevice.h"

#include "controls/LightControl.h"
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

int CZentroviKeyboardDevice::ApplyLightSettings() {
    if (auto* panel = qobject_cast<zv::controls::CLightControlUI*>(LightPanel()))
        m_packed.storeMusic(panel->KeptAudioLightInfo());
    WakeLightEffects();
    return 1;
}

void CZentroviKeyboardDevice::PassMusicBands(const std::int32_t* values, int count) {
    if (Engine() && values && count >= 25) Engine()->SetSpectrum(values, 25, count);
}

void CZentroviKeyboardDevice::PassHostColour(const std::int32_t* values, int count) {
    if (Engine() && values && count >= 3) Engine()->SetHostColour(values[0], values[1], values[2]);
}

bool CZentroviKeyboardDevice::IsLinkUp() {
    return CommandChannelOpen() && CommandChannelWireless() && Channel().QueryLink();
}

} // namespace zv::devices
