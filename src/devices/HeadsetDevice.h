#pragma once
// The headset: its LEDs through their own output report and its audio side.

#include "devices/StripSupport.h"
#include "headset/HeadsetAudio.h"
#include "profiles/Hs6533Profiledata.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv::devices {

class CZentroviHS6533Device : public CStripDevice {
    Q_OBJECT
public:
    using CStripDevice::CStripDevice;
    // The engine and the readers call this kind's operations: they stop before it goes.
    ~CZentroviHS6533Device() override { Shutdown(); }
    zv::lighting::LightingKind lightingKind() const override { return zv::lighting::LightingKind::Headset; }

    static constexpr int kLedReportSize = 17;
    static constexpr int kMaxCustomEq = 20;
    static constexpr int kMaxEqNameLength = 32;
    // Results of SaveCustomEq.
    static constexpr int kEqSaved = 1;
    static constexpr int kEqDuplicate = 0;
    static constexpr int kEqRefused = -1; // no name and none selected
    static constexpr int kEqListFull = -2;
    static constexpr int kEqNameTooLong = -3;

    void BuildPage() override;
    void LoadFromDevice() override;
    void SendLightState() override;
    int LoadProfile() override;
    void RefreshPage() override;
    void ReloadProfile() override;

    // ---- Audio side ----
    void StartAudio();
    void ReadAudioState();
    void SelectEqPreset(int preset);
    void ChangeEqBand(int band);
    void ApplyCustomEq();
    int SaveCustomEq();
    void DeleteCustomEq();
    void ToggleMicrophone();
    void SetMicrophoneLevel();
    void ToggleMonitoring();
    void SetMonitoringLevel();
    void ToggleVoiceEffect();
    void SelectVoiceEffect(int type);

    // Where the audio side's backend comes from (tests give their own); by default the library in
    // the data folder's "SDK", else the ALSA card, else none.
    using BackendFactory =
        std::function<std::unique_ptr<zv::headset::AudioBackend>(const CZentroviHS6533Device&)>;
    static void SetBackendFactory(BackendFactory factory);
    // Message boxes of the audio side (the main window shows them; texts or language keys).
    using MessageSink = std::function<void(QWidget* page, const QString& text)>;
    static void SetMessageSink(MessageSink sink);

    // ---- State for panels, tests and automation ----
    const HeadsetSettings& Settings() const { return m_settings; }
    const std::vector<int>& Bands() const { return m_bands; }
    const std::vector<std::string>& CustomEqNames() const { return m_customNames; }
    zv::headset::HeadsetAudio* Audio() { return m_audio.get(); }
    CHs6533Profiledata& Profile() { return m_profile; }
    // The twelve LED reports the last SendLightState sent, in order.
    const std::vector<std::array<std::uint8_t, kLedReportSize>>& LastLedReports() const { return m_reports; }

protected:
    const char* ReaderExitText() const override { return "HS 设备同步线程设定退出"; }
    CBasicProfiledata& StripProfile() override { return m_profile; }
    const char* SaveFailedText() const override { return "HS 配置保存失败"; }

private:
    QWidget* control(const char* name);
    QWidget* control(const QString& name);
    void storeSettings();
    void showBands(const std::vector<int>& bands);
    void showEqOption(int preset);
    void enableCustomArea(bool on);
    void fillCustomNames();
    int selectedCustom();
    void showAvailability();
    void tell(const QString& text);

    CHs6533Profiledata m_profile;
    HeadsetSettings m_settings{};
    std::vector<int> m_bands = std::vector<int>(zv::headset::kBandCount, 0);
    std::vector<std::string> m_customNames;
    std::unique_ptr<zv::headset::HeadsetAudio> m_audio;
    bool m_micMuted = false;
    bool m_monitorMuted = false;
    std::array<std::uint8_t, kLedReportSize> m_report{};
    std::vector<std::array<std::uint8_t, kLedReportSize>> m_reports;
    std::array<std::uint8_t, 39> m_lastValues{};
    std::uint32_t m_lastSentMs = 0;
    bool m_sentOnce = false;
};

} // namespace zv::devices
