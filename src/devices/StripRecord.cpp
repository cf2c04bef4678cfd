/*
 * Moves the strip kinds' lighting record between device form, which holds the mode's code and a
 * reversed speed, and host form, which holds the mode's position and the speed as shown. Records
 * sit 64 bytes apart per profile, and the byte at offset 0 names the current profile.
 */
#include "devices/StripRecord.h"

#include <algorithm>

namespace zv::devices {

int ModeCode(const std::vector<int>& modeCodes, int mode) {
    // Positions outside the list, negative ones included, are returned unchanged.
    if (mode >= 0 && mode < static_cast<int>(modeCodes.size()))
        return modeCodes[static_cast<std::size_t>(mode)];
    return mode;
}

int StripRecord::Read(zv::hid::CommandChannel& channel, const std::vector<int>& modeCodes) {
    channel.syncFlag = 0;
    // The previous record is taken before any check, so it is overwritten even when the read then
    // fails.
    previous = current;
    if (!channel.open.load()) return -1;
    std::uint8_t profile = 0;
    if (channel.ReadMemory(&profile, 1, 0) != zv::hid::kResultSuccess) return -1;
    std::array<std::uint8_t, kStripRecordReadSize> raw{};
    if (channel.ReadMemory(raw.data(), kStripRecordReadSize, profile * kStripRecordSpacing) !=
        zv::hid::kResultSuccess)
        return -1;
    // Only the first 21 of the 26 bytes read are kept.
    std::copy_n(raw.begin(), kStripRecordSize, current.begin());
    directionFromDevice = true;
    current[0] = profile;
    // A code missing from the list stays in byte 1 as the raw code.
    const auto at = std::find(modeCodes.begin(), modeCodes.end(), int{current[1]});
    if (at != modeCodes.end()) current[1] = static_cast<std::uint8_t>(at - modeCodes.begin());
    // E.g. device speed 1 becomes 3 here, and ForDevice turns it back into 1.
    current[3] = static_cast<std::uint8_t>(4 - current[3]);
    return profile;
}

LightingRecord StripRecord::ForDevice(const std::vector<int>& modeCodes) const {
    LightingRecord out = current;
    const int mode = current[1] >= kStripModeCount ? 0 : current[1];
    out[1] = static_cast<std::uint8_t>(ModeCode(modeCodes, mode));
    out[3] = static_cast<std::uint8_t>(4 - current[3]);
    return out;
}

int StripRecord::Write(zv::hid::CommandChannel& channel, int profile,
                       const std::vector<int>& modeCodes) const {
    if (!channel.open.load()) return zv::hid::kResultNoExchange;
    const LightingRecord bytes = ForDevice(modeCodes);
    channel.BeginConfig();
    // EndConfig runs whatever the write returned; that result is passed on.
    const int rc = channel.WriteMemory(bytes.data(), kStripRecordSize, profile * kStripRecordSpacing);
    channel.EndConfig(0);
    return rc;
}

void StripRecord::Take(const LightEffect& fx) {
    current[1] = fx.selectItem;
    current[2] = fx.light;
    current[3] = fx.speed;
    // Once Read has succeeded, the direction read from the device is kept against the profile's.
    if (!directionFromDevice) current[4] = fx.fx;
    current[5] = fx.multiColor;
    current[6] = fx.red;
    current[7] = fx.green;
    current[8] = fx.blue;
}

LightEffect StripRecord::Effect(LightEffect base) const {
    base.selectItem = current[1];
    base.light = current[2];
    base.speed = current[3];
    base.fx = current[4];
    base.multiColor = current[5];
    base.red = current[6];
    base.green = current[7];
    base.blue = current[8];
    return base;
}

} // namespace zv::devices
