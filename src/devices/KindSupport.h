#pragma once
// Small helpers the kinds share.

#include "common/DebugLog.h"
#include "controls/MpDevicePower.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string_view>

namespace zv::devices {

inline constexpr int kStatusLength = 6;

inline void debugOut(std::string_view text) {
    zv::log::write(zv::log::Channel::Devices, text);
}

// Shows a status block on the device's power panel.
inline void showStatus(QWidget* panel, const std::array<std::uint8_t, 6>& status) {
    if (auto* power = qobject_cast<zv::controls::CMpDevicePowerUI*>(panel))
        power->ShowStatus(status.data(), static_cast<int>(status.size()));
}

} // namespace zv::devices
