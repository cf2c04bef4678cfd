#include "devices/MousePadDevice.h"

#include "devices/KindSupport.h"

namespace zv::devices {

void CZentroviMousePadDevice::LoadFromDevice() {
    if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("MP 读取设备信息失败");
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
}

void CZentroviMousePadDevice::SyncFromDevice() {
    ReadDeviceInformation();
}

} // namespace zv::devices
