#pragma once
// The mouse's memory as bytes: the 71-byte settings record of a profile, the DPI scale of its
// sensor, the slots of its logical buttons and its profile and DPI notifications. No I/O here.

#include "profiles/ProfileRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zv::devices::mouse {

inline constexpr int kRecordSize = 71;  // read
inline constexpr int kWrittenSize = 66; // written; bytes 66-70 belong to the firmware
inline constexpr int kRecordStride = 128;
inline constexpr int kStageCount = 5;
inline constexpr int kButtonCount = 11;
inline constexpr int kNoSlot = 170;
inline constexpr int kMaxSlots = 170; // the configuration block holds at most 512 bytes
inline constexpr int kModeCount = 10;
inline constexpr int kReportRateCount = 5;
inline constexpr std::uint16_t kTwoRangeSensor = 0x3325;

using Record = std::array<std::uint8_t, kRecordSize>;

// Factory codes (kind, p1, p2) of the logical buttons 0-10.
extern const std::array<std::array<std::uint8_t, 3>, kButtonCount> kFactoryCodes;

// The DPI scale the device information record describes (bytes 9-15).
struct DpiScale {
    std::uint16_t sensor = 0;
    std::uint8_t step = 0;
    std::uint16_t highest = 0; // highest slider value
    std::uint16_t base = 0;    // DPI of slider position 0

    static DpiScale FromInfo(const std::uint8_t* info34);
    bool twoRange() const { return sensor == kTwoRangeSensor; }
    // The DPI the page shows for slider value s.
    int SliderToDpi(int s) const;
    // The slider value of a typed DPI: the largest position whose shown DPI does not exceed it,
    // within 0 ... highest. On the two-range sensor the inverse follows the shown formula from
    // its knee (slider 48) on, so a typed value shows again as typed whenever it is on the scale.
    int DpiToSlider(int dpi) const;
    int HighestDpi() const { return SliderToDpi(highest); }
};

// The slot of each logical button in a key table of `slotCount` slots: the first slot holding the
// button's factory code, kNoSlot when none does.
std::array<int, kButtonCount> ButtonMap(const std::uint8_t* table, int slotCount);

// What the record is built from.
struct RecordSource {
    LightEffect light;
    std::vector<int> modeValues; // the device's code of each light mode index
    MouseSystemSettings system;
    int currentStage = 0;
    std::vector<DpiStage> stages;
    std::vector<CorrectEntry> corrections;
};

// The settings record with byte 0 = a, byte 59 = b and the screen size w x h.
Record BuildRecord(const RecordSource& src, int a, int b, int w, int h);

// The light mode index of a record's mode code: the first index whose code matches, or nothing.
std::optional<int> ModeIndexOfCode(const std::vector<int>& modeValues, int code);

// A profile (and DPI stage) change reported by the mouse: 0x10 / 0x11 in the high byte of a code
// above 1025; profile = low 4 bits, stage = bits 4-7 for 0x11 (-1 otherwise).
struct Switch {
    int profile = 0;
    int stage = -1;
};
std::optional<Switch> ParseSwitch(int code);

// The mouse's click notification (reactive fade).
inline constexpr int kEventClick = 1027;

} // namespace zv::devices::mouse
