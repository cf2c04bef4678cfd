#include "devices/MousePadDevice.h"

#include "devices/KindSupport.h"
#include "devices/StripSupport.h"

namespace zv::devices {

void CZentroviMousePadDevice::loadModeCodes() {
    if (m_modeCodes.empty()) m_modeCodes = strip::ModeCodes(*this);
}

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

void CZentroviMousePadDevice::SyncFromDevice() {
    ReadProfileRecord();
}

int CZentroviMousePadDevice::ReadProfileRecord() {
    loadModeCodes();
    return strip::ReadRecord(*this, m_profile, m_record, m_modeCodes);
}

int CZentroviMousePadDevice::WriteProfileSettings(int profile, int, int, int, int) {
    loadModeCodes();
    return m_record.Write(Channel(), profile, m_modeCodes);
}

void CZentroviMousePadDevice::PollStatus() {
    if (!CommandChannelOpen() || StatusPaused()) return;
    std::array<std::uint8_t, kStatusLength> status{};
    if (Channel().ReadStatus(status.data(), kStatusLength, 0) != zv::hid::kResultSuccess) return;
    status[3] = CommandChannelWireless() ? 1 : 0;
    m_status = status;
    showStatus(PowerPanel(), m_status);
}

void CZentroviMousePadDevice::SetProfilePaths() {
    loadModeCodes();
    strip::SetPaths(*this, m_profile, static_cast<int>(m_modeCodes.size()));
}

int CZentroviMousePadDevice::LoadProfile() {
    SetProfilePaths();
    m_profile.LoadDocument(ProfileDocument());
    m_profileLoaded = true;
    ApplyLightSettings();
    return 1;
}

int CZentroviMousePadDevice::ApplyLightSettings() {
    strip::Apply(*this, m_profile, m_record);
    return 1;
}

void CZentroviMousePadDevice::RefreshPage() {
    if (auto* panel = strip::LightPanelOf(*this)) panel->ShowLightEffect(m_profile.GetLightInfo());
}

void CZentroviMousePadDevice::ReloadProfile() {
    SetProfilePaths();
    m_profile.LoadDocument(DefaultDataDocument());
    m_profile.SetProfilePath(ProfileDocument());
    ApplyLightSettings();
    SaveProfile();
    RefreshPage();
}

void CZentroviMousePadDevice::SaveProfile() {
    // A change made before the profile was read must not replace the document with that change alone.
    if (!m_profileLoaded) {
        SetProfilePaths();
        m_profile.LoadDocument(ProfileDocument());
        m_profileLoaded = true;
    }
    if (m_lightSettingsKnown) strip::StoreLight(*this, m_profile);
    if (!m_profile.Save()) debugOut("MP 配置保存失败");
}

} // namespace zv::devices
