#pragma once
// What the mouse pad and the headset do alike around their lighting record and profile document:
// the helpers below, and the kind they both are (CStripDevice, at the end).

#include "controls/LightControl.h"
#include "devices/KindSupport.h"
#include "devices/StripRecord.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/BasicProfiledata.h"
#include "profiles/LightDocuments.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zv::devices::strip {

// The device codes of the kind's mode list (positions 0-8 stand for themselves without a list).
inline std::vector<int> ModeCodes(const CZentroviUSBDevice& d) {
    std::vector<int> codes;
    for (const auto& m : zv::profiles::LoadLightNameLists(d.DefaultLightDocument(), d.GetDataIndex()).modes)
        codes.push_back(m.value);
    if (codes.empty())
        for (int i = 0; i < kStripModeCount; ++i) codes.push_back(i);
    return codes;
}

inline void SetPaths(CZentroviUSBDevice& d, CBasicProfiledata& profile, int builtinModes) {
    profile.SetDeviceIndex(0);
    profile.SetFactoryPath(d.DefaultDataDocument());
    profile.SetProfilePath(d.ProfileDocument());
    profile.SetBuiltinModeCount(builtinModes);
    profile.LoadLightConfig(d.LightNamesDocument());
}

inline std::uint32_t word(const LightEffect& fx, int w) {
    const auto b = fx.toBytes();
    std::uint32_t v = 0;
    for (int i = 0; i < 4 && w * 4 + i < LightEffect::kSize; ++i)
        v |= std::uint32_t{b[static_cast<std::size_t>(w * 4 + i)]} << (8 * i);
    return v;
}

inline void SetLightSettings(CZentroviUSBDevice& d, const LightEffect& fx) {
    d.SetLightSettings(word(fx, 0), word(fx, 1), word(fx, 2), word(fx, 3));
}

// The device's current record read into `record`; its effect becomes the device's light settings.
// Returns the profile number, or a negative value when the read failed (nothing changes then).
inline int ReadRecord(CZentroviUSBDevice& d, const CBasicProfiledata& profile, StripRecord& record,
                      const std::vector<int>& modeCodes) {
    const int number = record.Read(d.Channel(), modeCodes);
    if (number >= 0) SetLightSettings(d, record.Effect(profile.GetCurrentLightEffect()));
    return number;
}

// The profile's light effect into the record, the device's light settings and the engine.
inline void Apply(CZentroviUSBDevice& d, CBasicProfiledata& profile, StripRecord& record) {
    const LightEffect fx = profile.GetLightInfo();
    record.Take(fx);
    SetLightSettings(d, record.Effect(fx));
    if (auto* engine = d.Engine())
        engine->ApplyProfile(profile.GetLightList(), profile.GetLightEffectSteps());
}

// The light settings stored on the device become the profile's light effect, all of it: `Apply`
// reads the effect back from the profile, so a byte left out here (the mode to return to after a
// game event, the secondary mode, the colour group) would be undone by the next apply.
inline void StoreLight(CZentroviUSBDevice& d, CBasicProfiledata& profile) {
    std::array<std::uint8_t, LightEffect::kSize> b{};
    for (int i = 0; i < LightEffect::kSize; ++i)
        b[static_cast<std::size_t>(i)] = d.LightSettingsBytes()[static_cast<std::size_t>(i)];
    profile.SetLightInfo(LightEffect::fromBytes(b));
}

inline zv::controls::CLightControlUI* LightPanelOf(CZentroviUSBDevice& d) {
    if (auto* p = qobject_cast<zv::controls::CLightControlUI*>(d.LightPanel())) return p;
    return d.findChild<zv::controls::CLightControlUI*>();
}

} // namespace zv::devices::strip

namespace zv::devices {

// The mouse pad and the headset: a strip of host-lit LEDs with one lighting record per profile.
// Their profile, record, sync and status code is this one.
class CStripDevice : public CZentroviUSBDevice {
    Q_OBJECT
public:
    using CZentroviUSBDevice::CZentroviUSBDevice;

    void SyncFromDevice() override { ReadProfileRecord(); }
    // Both wait half a second after a sync request before they read.
    int SyncRequestDelayMs() const override { return 500; }
    void PollStatus() override;
    int ApplyLightSettings() override;
    void SetProfilePaths() override;
    void SaveProfile() override;
    int WriteProfileSettings(int profile, int, int, int, int) override;
    // The current profile's record from the device; the profile number, or -1.
    int ReadProfileRecord();

    const StripRecord& Record() const { return m_record; }
    const std::array<std::uint8_t, 6>& LastStatus() const { return m_status; }

protected:
    // The kind's profile data (the headset's has its audio sections besides the light).
    virtual CBasicProfiledata& StripProfile() = 0;
    // Written when the profile document could not be saved.
    virtual const char* SaveFailedText() const = 0;
    // Points the profile at its document and loads it.
    void LoadProfileDocument();
    // The factory document becomes the profile (saved by the caller).
    void LoadFactoryDocument();

private:
    void loadModeCodes();

    StripRecord m_record;
    bool m_profileLoaded = false;
    std::vector<int> m_modeCodes;
    std::array<std::uint8_t, 6> m_status{};
};

} // namespace zv::devices
