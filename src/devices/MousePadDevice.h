#pragma once
// The mouse pad: host-lit LEDs and the phone charger on its power panel.

#include "devices/ZentroviUSBDevice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zv::devices {

class CZentroviMousePadDevice : public CZentroviUSBDevice {
    Q_OBJECT
public:
    using CZentroviUSBDevice::CZentroviUSBDevice;
    // The engine and the readers call this kind's operations: they stop before it goes.
    ~CZentroviMousePadDevice() override { Shutdown(); }
    zv::lighting::LightingKind lightingKind() const override { return zv::lighting::LightingKind::MousePad; }
    void LoadFromDevice() override;
    void SyncFromDevice() override;
    int SyncRequestDelayMs() const override { return 500; }

protected:
    const char* ReaderExitText() const override { return "MP 设备同步线程设定退出"; }
};

} // namespace zv::devices
