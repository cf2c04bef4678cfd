#pragma once
// The headset: its LEDs through their own output report and its audio side.

#include "devices/ZentroviUSBDevice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zv::devices {

class CZentroviHS6533Device : public CZentroviUSBDevice {
    Q_OBJECT
public:
    using CZentroviUSBDevice::CZentroviUSBDevice;
    // The engine and the readers call this kind's operations: they stop before it goes.
    ~CZentroviHS6533Device() override { Shutdown(); }
    zv::lighting::LightingKind lightingKind() const override { return zv::lighting::LightingKind::Headset; }
    void LoadFromDevice() override;
    void SyncFromDevice() override;
    // The headset takes no light frames (its LEDs have their own output report): the page's
    // preview only.
    void SendLightState() override {
        if (LightControl()) PreviewLeds();
    }

protected:
    const char* ReaderExitText() const override { return "HS 设备同步线程设定退出"; }
};

} // namespace zv::devices
