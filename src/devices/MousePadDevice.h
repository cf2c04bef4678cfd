#pragma once
// The mouse pad: host-lit LEDs and the phone charger on its power panel.

#include "devices/StripSupport.h"
#include "profiles/BasicProfiledata.h"

namespace zv::devices {

class CZentroviMousePadDevice : public CStripDevice {
    Q_OBJECT
public:
    using CStripDevice::CStripDevice;
    // The engine and the readers call this kind's operations: they stop before it goes.
    ~CZentroviMousePadDevice() override { Shutdown(); }
    zv::lighting::LightingKind lightingKind() const override { return zv::lighting::LightingKind::MousePad; }
    void BuildPage() override;
    void LoadFromDevice() override;
    int LoadProfile() override;
    void RefreshPage() override;
    void ReloadProfile() override;

    CBasicProfiledata& Profile() { return m_profile; }

protected:
    const char* ReaderExitText() const override { return "MP 设备同步线程设定退出"; }
    CBasicProfiledata& StripProfile() override { return m_profile; }
    const char* SaveFailedText() const override { return "MP 配置保存失败"; }

private:
    CBasicProfiledata m_profile;
};

} // namespace zv::devices
