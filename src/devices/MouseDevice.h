#pragma once
// The mouse: DPI stages, report rate, key table, macros, lighting and its power panel.

#include "devices/ZentroviUSBDevice.h"

#include <array>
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
    const std::array<std::uint8_t, 6>& LastStatus() const { return m_status; }

protected:
    const char* ReaderExitText() const override { return "MS 设备同步线程设定退出"; }

private:
    std::array<std::uint8_t, 6> m_status{};
};

} // namespace zv::devices
