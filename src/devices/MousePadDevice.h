#pragma once
// The mouse pad: host-lit LEDs and the phone charger on its power panel.

#include "devices/StripRecord.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/BasicProfiledata.h"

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
    void BuildPage() override;
    void LoadFromDevice() override;
    void SyncFromDevice() override;
    void PollStatus() override;
    int SyncRequestDelayMs() const override { return 500; }
    int LoadProfile() override;
    int ApplyLightSettings() override;
    void RefreshPage() override;
    void ReloadProfile() override;
    void SetProfilePaths() override;
    void SaveProfile() override;
    int WriteProfileSettings(int profile, int, int, int, int) override;
    // The current profile's record from the device; the profile number, or -1.
    int ReadProfileRecord();

    const StripRecord& Record() const { return m_record; }
    const std::array<std::uint8_t, 6>& LastStatus() const { return m_status; }
    CBasicProfiledata& Profile() { return m_profile; }

protected:
    const char* ReaderExitText() const override { return "MP 设备同步线程设定退出"; }

private:
    void loadModeCodes();

    CBasicProfiledata m_profile;
    StripRecord m_record;
    bool m_profileLoaded = false;
    std::vector<int> m_modeCodes;
    std::array<std::uint8_t, 6> m_status{};
};

} // namespace zv::devices
