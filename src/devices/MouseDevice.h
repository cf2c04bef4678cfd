#pragma once
// The mouse: DPI stages, report rate, key table, macros, lighting and its power panel.

#include "devices/MouseRecord.h"
#include "devices/ZentroviUSBDevice.h"
#include "profiles/MouseProfiledata.h"

#include <QPointer>
#include <QSize>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace zv::devices {

class CZentroviMouseDevice : public CZentroviUSBDevice {
    Q_OBJECT
public:
    using CZentroviUSBDevice::CZentroviUSBDevice;
    // The engine and the readers call this kind's operations: they stop before it goes.
    ~CZentroviMouseDevice() override { Shutdown(); }
    zv::lighting::LightingKind lightingKind() const override { return zv::lighting::LightingKind::Mouse; }

    // ---- The base's operations ----
    void BuildPage() override;
    int ApplyLightSettings() override;
    void SendLightState() override;
    void LoadFromDevice() override;
    void SyncFromDevice() override;
    void PollStatus() override;
    bool IsLinkUp() override;
    int LoadProfile() override;
    void ReloadProfile() override;
    void RefreshPage() override;
    std::vector<int> ReadMacroList() override;
    int WriteMacros(const std::vector<int>& numbers) override;
    void RenumberMacros() override;
    int WriteKeyTable(const std::vector<std::uint32_t>& codes) override;
    int WriteCurrentKeyTable() override;
    // The four gun patterns of the user folder to the mouse's recoil memory (ShootWrites.cpp).
    void SendShootData();
    int WriteProfileSettings(int profile, int a, int b, int width, int height) override;
    void LoadNameLists() override;
    void ShowFunctionPage(int page) override;
    void SetProfilePaths() override;
    QString GetProfileName() const override;
    void SaveProfile() override;
    void SetLightSettings(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) override;
    // The click (1027) counts from the cable's interface only; profile and stage switches from
    // either.
    void HandleEvent(int code, bool fromReceiver = false) override;

    // ---- The settings page (the main window's handlers call these on the selected mouse) ----
    // Slider i moves: its edit shows the DPI at once; nothing is stored yet.
    void ShowDpiOfSlider(int i);
    // Slider i was set: the stage takes its value. True when the stage list changed.
    bool TakeDpiSlider(int i);
    // Edit i was confirmed: a number on the scale moves the slider and is stored; anything else
    // shows the stage's value again. True when stored.
    bool TakeDpiEdit(int i);
    bool SelectDpiStage(int i);
    bool EnableDpiStage(int i, bool enabled);
    std::uint32_t DpiStageColour(int i) const;
    bool SetDpiStageColour(int i, std::uint32_t argb);
    bool SelectReportRate(int n);
    // "pointer_speed_slider", "pointer_precision_check", "scroll_speed_slider",
    // "scrolls_page_check" or "double_click_slider" changed: stored in the profile only.
    bool TakePointerSetting(const QString& control);
    void ShowSettingPage(int n);
    void MirrorMorvaSlider(int i);
    void MirrorMorvaEdit(int i);
    // Saves the profile and writes the record of profile 0 with the screen size.
    void CommitSettings(const QSize& screen);

    // ---- State for panels, tests and automation ----
    // The page's macro panel.
    zv::macros::IMacroRecordTarget* MacroRecordTarget() override;
    const std::array<std::uint8_t, 6>& LastStatus() const { return m_status; }
    const mouse::Record& ProfileRecord() const { return m_record; }
    const std::array<int, mouse::kButtonCount>& ButtonSlots() const { return m_buttonSlots; }
    const std::vector<DpiStage>& DpiStages() const { return m_stages; }
    const MouseSystemSettings& SystemSettings() const { return m_system; }
    int CurrentProfileIndex() const { return m_profileIndex.load(); }
    int CurrentDpiStage() const { return m_data.GetCurrentDpiStage(); }
    mouse::DpiScale Scale() const { return mouse::DpiScale::FromInfo(DeviceInfo().data()); }
    CMouseProfiledata& ProfileData() { return m_data; }
    const std::vector<int>& ModeValues() const { return m_modeValues; }
    // The record the next WriteProfileSettings(p, a, b, w, h) would send.
    mouse::Record BuildSettingsRecord(int a, int b, int width, int height) const;
    QWidget* LedControl(int i) const;
    QWidget* LogoControl() const { return m_logo; }
    QWidget* LedPanel() const { return m_ledPanel; }

protected:
    const char* ReaderExitText() const override { return "MS 设备同步线程设定退出"; }

private:
    // True while a wireless mouse answers; a cable always does once open.
    bool linked();
    QWidget* control(const QString& name) const;
    QWidget* indexed(const char* prefix, int i) const;
    void storeStages();
    void showStage(int i);
    void showCurrentStage();
    void showDpiRanges();
    void showOnboardProfile();
    void showSystemSettings();
    void lightFromProfile();
    void keyTableFromDevice(const std::uint8_t* table, int slots);
    // The settings sections of the profile as the mouse holds them (read, or written last).
    Json::Value settingsSections() const;
    // A settings record the mouse refused: the page and the profile show what it holds again.
    void restoreWrittenSettings();
    // Writer thread: the record into profile `profile`'s place (the channel only).
    int sendSettingsRecord(const mouse::Record& record, int profile);
    // Writes the buttons' codes (stored integers, logical button order) into their slots.
    int writeButtonTable(const std::vector<std::uint32_t>& codes);

    CMouseProfiledata m_data;
    std::array<std::uint8_t, 512> m_keyTable{};
    int m_slots = 0;
    bool m_keyTableKnown = false;
    std::array<int, mouse::kButtonCount> m_buttonSlots = [] {
        std::array<int, mouse::kButtonCount> a{};
        a.fill(mouse::kNoSlot);
        return a;
    }();
    // Set by the reader threads' notifications (through the UI thread) and the device reads.
    std::atomic<int> m_profileIndex{0};
    mouse::Record m_record{};
    std::vector<KeyAssignment> m_keys;
    std::vector<DpiStage> m_stages;
    MouseSystemSettings m_system{};
    std::vector<int> m_modeValues;
    int m_lastMode = -1;
    std::vector<QPointer<QWidget>> m_ledControls;
    QPointer<QWidget> m_ledPanel;
    QPointer<QWidget> m_logo;
    std::array<std::uint8_t, 6> m_status{};
    Json::Value m_writtenSettings;
    int m_settingsWrites = 0; // settings records posted so far; the last one's result decides
    int m_profileLoads = 0;   // a result for another profile's record restores nothing
};

} // namespace zv::devices
