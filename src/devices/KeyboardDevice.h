#pragma once
// The keyboard: key and LED maps, typing options, custom colour groups, key table, macros.

#include "devices/ZentroviUSBDevice.h"
#include "profiles/ProfileRecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zv::devices {

// The 170 key positions of the on-screen keyboard and the keyboard's own slot numbering.
inline constexpr int kKeyPositions = 170;
inline constexpr std::uint8_t kUnmapped = 255;
inline constexpr int kKeyboardRecordSize = 26;
inline constexpr int kCustomGroups = 10;
inline constexpr int kCustomPageSize = 512;
// The mode codes the host renders and streams (music, host colour) are stored as this.
inline constexpr std::uint8_t kHostModeCode = 0xFE;
inline constexpr int kCustomMode = 20;
// Key positions that can hold an assignment of their own (the rest share the blank code).
inline constexpr int kAssignablePositions = 126;

using KeyCode3 = std::array<std::uint8_t, 3>;
using PositionMap = std::array<std::uint8_t, kKeyPositions>;

// The factory code of a key position: the only way to tell which slot is which key.
KeyCode3 KeyboardFactoryCode(int position);

// Slot map: the first slot whose key-table code is the position's factory code; LED map: that
// slot's LED index. Unmatched positions are kUnmapped. `keyTable` holds 3 x N bytes, `ledMap` N.
struct KeyboardMaps {
    PositionMap slot{};
    PositionMap led{};
};
KeyboardMaps BuildKeyboardMaps(const std::vector<std::uint8_t>& keyTable,
                               const std::vector<std::uint8_t>& ledMap);

// The profile record's bytes from the light effect, the typing settings and the mode's code.
std::array<std::uint8_t, kKeyboardRecordSize>
PackKeyboardRecord(std::uint8_t byte0, const LightEffect& fx, const KeyboardSystemSettings& s, int modeCode);
// Unpacks a record read from the device into the light effect and the typing settings. The mode
// becomes the position of the record's code in `modeCodes` (the raw byte when none matches); the
// host-rendered code keeps the mode as it was. Repeat, repeat delay and polling rate are kept.
void UnpackKeyboardRecord(const std::array<std::uint8_t, kKeyboardRecordSize>& record,
                          const std::vector<int>& modeCodes, LightEffect& fx, KeyboardSystemSettings& s);

class CZentroviKeyboardDevice : public CZentroviUSBDevice {
    Q_OBJECT
public:
    using CZentroviUSBDevice::CZentroviUSBDevice;
    // The engine and the readers call this kind's operations: they stop before it goes.
    ~CZentroviKeyboardDevice() override { Shutdown(); }
    zv::lighting::LightingKind lightingKind() const override { return zv::lighting::LightingKind::Keyboard; }
    void BuildPage() override {
        CZentroviUSBDevice::BuildPage();
        AwaitSettings();
    }
    void LoadFromDevice() override;
    void SyncFromDevice() override;
    void PollStatus() override;
    bool IsLinkUp() override;
    int LoadProfile() override;
    void ReloadProfile() override;
    int ApplyLightSettings() override;
    void SaveProfile() override;
    void RefreshPage() override;
    void ShowFunctionPage(int page) override;
    std::vector<int> ReadMacroList() override;
    int WriteMacros(const std::vector<int>& numbers) override;
    void RenumberMacros() override;
    int WriteKeyTable(const std::vector<std::uint32_t>& codes) override;
    int WriteCurrentKeyTable() override;
    // The page's macro panel.
    zv::macros::IMacroRecordTarget* MacroRecordTarget() override;
    int WriteProfileSettings(int profile, int value, int, int, int) override;
    void HandleEvent(int code, bool fromReceiver = false) override;
    void PaintCustomKey(int position) override;
    void PaintCustomKeys(const std::vector<int>& positions) override;
    AudioLightEffect musicSettings() const override { return m_packed.loadMusic(); }
    // Modes 1-28 are the keyboard's own; the host streams frames only in the music (29) and
    // host-colour (30) modes, and otherwise only previews.
    void SendLightState() override;
    // Music lighting: the first 25 band values, and the host colour's red, green, blue.
    void PassMusicBands(const std::int32_t* values, int count) override;
    void PassHostColour(const std::int32_t* values, int count) override;

    // ---- The keyboard's memory: key table, LED map, profile record, colour pages ----
    // Device information, then the key table and the LED map (3 x N bytes at most 512): 1 when
    // all was read; anything else keeps the previous copies.
    int ReadKeyTable();
    void BuildKeyMaps();
    // The current profile number (address 0, or the one the keyboard reported) and its record;
    // on a failed read the last ones stay.
    int ReadProfileRecord(int notified = -1);
    // All ten colour groups from the device into the profile, then the current group into the
    // LED light state and back to the device.
    void ReadCustomGroups();
    void WriteCustomGroup();
    void RefreshKeyLabels() override;

    // ---- Typing settings (the page's controls) ----
    const KeyboardSystemSettings& SystemSettings() const { return m_settings; }
    void SetRepeat(int value);
    void SetRepeatDelay(int k);
    void SetKey6Flag(bool on);
    void SetWFlag(bool on);
    void SetWinLock(bool on);
    void SetPollingRate(int k);

    // ---- State for tests and the page ----
    const PositionMap& SlotMap() const { return m_maps.slot; }
    const PositionMap& PositionLedMap() const { return m_maps.led; }
    const std::vector<std::uint8_t>& KeyTableCopy() const { return m_keyTable; }
    int ProfileNumber() const { return m_profileNumber; }
    const std::array<std::uint8_t, kKeyboardRecordSize>& ProfileRecord() const { return m_record; }
    const std::vector<int>& ModeCodes() const { return m_modeCodes; }
    // The light panel's custom group, or -1 (also without a panel).
    int SelectedCustomGroup() const;
    // The colour frame (3 x N bytes by LED index) of the LED light state, scaled by brightness or not.
    std::vector<std::uint8_t> ColourFrame(bool scaled) const;
    // The position whose key button shows the assignment and the factory key differ.
    bool KeyRemapped(int position) const;

signals:
    // A typing setting changed on the device's page (tests wait for it).
    void systemSettingsChanged();

protected:
    const char* ReaderExitText() const override { return "KB 设备同步线程设定退出"; }
    bool PreviewCellLit(int position) const override;

private:
    LightEffect currentEffect() const;
    void storeEffect(const LightEffect& fx);
    void loadModeCodes();
    void enterMode(int mode, bool customColours, bool fromDevice);
    void storeCustomGroup(int group, bool save);
    void coloursFromGroup(int group);
    void storeSettings();
    void refreshSettingsControls();
    void refreshRepeatLabel();
    int keyPositionOfSlot(int slot) const;
    // The effect and typing settings the keyboard holds (read, or written last).
    void keepWrittenSettings();
    // A record the keyboard refused: the page and the profile show what it holds again.
    void restoreWrittenSettings();

    std::vector<std::uint8_t> m_keyTable; // 3 x N, as last read
    std::vector<std::uint8_t> m_ledCopy;  // N, as last read
    KeyboardMaps m_maps = [] {
        KeyboardMaps m;
        m.slot.fill(kUnmapped);
        m.led.fill(kUnmapped);
        return m;
    }();
    bool m_mapsBuilt = false;
    int m_profileNumber = 0;
    std::array<std::uint8_t, kKeyboardRecordSize> m_record{};
    KeyboardSystemSettings m_settings{};
    AudioLightEffect m_audio{};
    std::vector<int> m_modeCodes;
    int m_appliedMode = -1;
    bool m_profileChanged = false;
    std::array<bool, kKeyPositions> m_remapped{};
    LightEffect m_writtenFx{};
    KeyboardSystemSettings m_writtenSettings{};
    int m_settingsWrites = 0; // records posted so far; the last one's result decides
    int m_profileLoads = 0;   // a result for another profile's record restores nothing
};

} // namespace zv::devices
