#pragma once
// The lighting record of the mouse pad and the headset (21 bytes per profile in device memory,
// 64 bytes apart in both directions) and the host's copy of it, which keeps the mode as a
// position in the kind's mode list where the device keeps the mode's code.

#include "hid/CommandChannel.h"
#include "profiles/ProfileRecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zv::devices {

inline constexpr int kStripRecordSize = 21;
inline constexpr int kStripRecordReadSize = 26; // read with its tail, used up to kStripRecordSize
inline constexpr int kStripRecordSpacing = 64;
inline constexpr int kStripModeCount = 9; // modes 0-8; 9 and above are user light effects

using LightingRecord = std::array<std::uint8_t, kStripRecordSize>;

struct StripRecord {
    LightingRecord current{};
    LightingRecord previous{};
    // The direction (byte 4) is the device's once a record was read from it; until then the
    // profile's.
    bool directionFromDevice = false;

    // Reads the current profile's record from the device: the profile number, or -1 (the record
    // stays as it was) when the channel is closed or a read fails.
    int Read(zv::hid::CommandChannel& channel, const std::vector<int>& modeCodes);
    // The record as the device keeps it: the mode's code (user effects count as mode 0) and the
    // speed turned round (4 - Speed).
    LightingRecord ForDevice(const std::vector<int>& modeCodes) const;
    // BeginConfig, the record at profile x 64, EndConfig; the result of the memory write.
    int Write(zv::hid::CommandChannel& channel, int profile, const std::vector<int>& modeCodes) const;
    // Mode, brightness, speed, multicolour and colour of a light effect (and its direction while
    // the device's is not known).
    void Take(const LightEffect& fx);
    // The light effect the record describes (other fields from `base`).
    LightEffect Effect(LightEffect base) const;
};

// The device's code of mode position `mode` (the position itself when the list has none).
int ModeCode(const std::vector<int>& modeCodes, int mode);

} // namespace zv::devices
