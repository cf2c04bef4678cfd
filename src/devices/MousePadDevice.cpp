#include "devices/MousePadDevice.h"

namespace zv::devices {

void CZentroviMousePadDevice::BuildPage() {
    CZentroviUSBDevice::BuildPage();
    // Until the profile is read the light panel acts on the factory settings, never on zeros.
    UseFactoryLightSettings();
}

void CZentroviMousePadDevice::LoadFromDevice() {
    if (CommandChannelOpen()) {
        Channel().BeginConfig();
        if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("MP 读取设备信息失败");
        Channel().EndConfig(0);
    }
    LoadProfile();
    RefreshPage();
    StartLightEffects();
    // The engine that has just started takes the profile's zones and user effect.
    if (auto* engine = Engine())
        engine->ApplyProfile(m_profile.GetLightList(), m_profile.GetLightEffectSteps());
}

int CZentroviMousePadDevice::LoadProfile() {
    LoadProfileDocument();
    ApplyLightSettings();
    return 1;
}

void CZentroviMousePadDevice::RefreshPage() {
    if (auto* panel = strip::LightPanelOf(*this)) panel->ShowLightEffect(m_profile.GetLightInfo());
}

void CZentroviMousePadDevice::ReloadProfile() {
    LoadFactoryDocument();
    ApplyLightSettings();
    SaveProfile();
    RefreshPage();
}

} // namespace zv::devices
