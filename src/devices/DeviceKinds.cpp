/*
 * Per-kind device steps for the mouse, keyboard, mouse pad and headset. Each LoadFromDevice reads
 * the device information and logs a failure. It falls back to the factory light settings when none
 * are known yet, then starts the light effects. SyncFromDevice only rereads the information. Mouse
 * and keyboard poll a 6-byte status block and show it on the power panel, and their link checks
 * need an open, wireless command channel before the link itself is queried.
 */
#include "devices/ZentroviUSBDevice.h"

#include "common/DebugLog.h"
#include "controls/MpDevicePower.h"

namespace zv::devices {

namespace {

constexpr int kStatusLength = 6;

void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::Devices, text);
}

// Shows a status block on the device's power panel.
void showStatus(QWidget* panel, const std::array<std::uint8_t, 6>& status) {
    // Only a CMpDevicePowerUI panel is updated; any other widget, or null, shows nothing.
    if (auto* power = qobject_cast<zv::controls::CMpDevicePowerUI*>(panel))
        power->ShowStatus(status.data(), static_cast<int>(status.size()));
}

} // namespace

// ---- Mouse ----------------------------------------------------------------------------------------

void CZentroviMouseDevice::LoadFromDevice() {
    if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("MS 读取设备信息失败");
    // The factory settings are used whenever the read left the light settings unknown, so the
    // effects never start without settings.
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
}

void CZentroviMouseDevice::SyncFromDevice() {
    ReadDeviceInformation();
}

void CZentroviMouseDevice::PollStatus() {
    // While polling is paused, or when the read fails, the panel keeps its last status and nothing
    // is stored.
    if (StatusPaused()) return;
    std::array<std::uint8_t, kStatusLength> status{};
    const int rc = Channel().ReadStatus(status.data(), kStatusLength, 0);
    if (rc != zv::hid::kResultSuccess) return;
    // The mouse keeps its last good status, while the keyboard below only shows its status.
    m_status = status;
    showStatus(PowerPanel(), m_status);
}

bool CZentroviMouseDevice::IsLinkUp() {
    // Because of the && order, the link is queried only on an open, wireless channel.
    return CommandChannelOpen() && CommandChannelWireless() && Channel().QueryLink();
}

// ---- Keyboard -------------------------------------------------------------------------------------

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
    // The first light byte is the mode. The LED preview always updates, but only modes 29 and 30
    // build and stream a frame.
    const int mode = m_lightBytes[0];
    if (mode != 29 && mode != 30) return;
    BuildFrame();
    StreamFrame(LastFrame().data(), static_cast<int>(LastFrame().size()));
}

bool CZentroviKeyboardDevice::IsLinkUp() {
    return CommandChannelOpen() && CommandChannelWireless() && Channel().QueryLink();
}

// ---- Mouse pad ------------------------------------------------------------------------------------

void CZentroviMousePadDevice::LoadFromDevice() {
    if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("MP 读取设备信息失败");
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
}

void CZentroviMousePadDevice::SyncFromDevice() {
    ReadDeviceInformation();
}

// ---- Headset --------------------------------------------------------------------------------------

void CZentroviHS6533Device::LoadFromDevice() {
    if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("HS 读取设备信息失败");
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
}

void CZentroviHS6533Device::SyncFromDevice() {
    ReadDeviceInformation();
}

} // namespace zv::devices
