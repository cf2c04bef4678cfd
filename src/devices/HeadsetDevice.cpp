#include "devices/HeadsetDevice.h"

#include "devices/KindSupport.h"

namespace zv::devices {

void CZentroviHS6533Device::LoadFromDevice() {
    if (ReadDeviceInformation() != zv::hid::kResultSuccess) debugOut("HS 读取设备信息失败");
    if (!m_lightSettingsKnown) UseFactoryLightSettings();
    StartLightEffects();
}

void CZentroviHS6533Device::SyncFromDevice() {
    ReadDeviceInformation();
}

} // namespace zv::devices
