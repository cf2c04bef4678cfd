#pragma once
// The keyboard: key and LED maps, typing options, custom colour groups, key table, macros.

#include "devices/ZentroviUSBDevice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zv::devices {

class CZentroviKeyboardDevice : public CZentroviUSBDevice {
    Q_OBJECT
public:
    using CZentroviUSBDevice::CZentroviUSBDevice;
    // The engine and the readers call this kind's operations: they stop before it goes.
    ~CZentroviKeyboardDevice() override { Shutdown(); }
    zv::lighting::LightingKind lightingKind() const override { return zv::lighting::LightingKind::Keyboard; }
    void LoadFromDevice() override;
    void SyncFromDevice() override;
    void PollStatus() override;
    bool IsLinkUp() override;
    std::vector<int> ReadMacroList() override;
    int WriteMacros(const std::vector<int>& numbers) override;
    void RenumberMacros() override;
    int WriteKeyTable(const std::vector<std::uint32_t>& codes) override;
    int WriteCurrentKeyTable() override;
    // The page's macro panel.
    zv::macros::IMacroRecordTarget* MacroRecordTarget() override;
    // The keyboard renders its modes itself; the host streams frames only in the music (29) and
    // host-colour (30) modes, and otherwise only previews.
    void SendLightState() override;
    // Music lighting: the first 25 band values, and the host colour's red, green, blue.
    void PassMusicBands(const std::int32_t* values, int count) override;
    void PassHostColour(const std::int32_t* values, int count) override;
    // The music-light record of the lighting panel reaches the engine when the settings apply.
    int ApplyLightSettings() override;
    AudioLightEffect musicSettings() const override { return m_packed.loadMusic(); }

protected:
    const char* ReaderExitText() const override { return "KB 设备同步线程设定退出"; }
};

} // namespace zv::devices
