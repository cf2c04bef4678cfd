#pragma once
// The range of every setting a profile document hands to a device. A document that comes from
// outside (an import) is brought into these ranges field by field before it is stored, so that
// nothing out of range is ever written to a device from it.

#include <json/json.h>

#include <string>

namespace zv::profiles {

// Highest value of each setting the devices take.
namespace bounds {
inline constexpr int kBrightnessLevels = 4; // "Light" 0-4
inline constexpr int kSpeedLevels = 4;      // "Speed" 0-4
inline constexpr int kCustomGroups = 10;    // keyboard colour groups 0-9
inline constexpr int kDpiStages = 5;        // mouse stages 0-4
inline constexpr int kMouseReportRates = 5; // "ReportStages"/"StageActive" 0-4
inline constexpr int kKeyboardPollingRates = 4;
inline constexpr int kRepeatDelays = 4;
inline constexpr int kEqPresets = 13;   // "EqType" 0-13 (13: the selected custom equaliser)
inline constexpr int kVoiceEffects = 4; // "MagicType" 0-4
inline constexpr int kMicLevel = 100;
inline constexpr int kDpiUnitsLimit = 0xFFFF; // the record's 16-bit field
} // namespace bounds

// What the range check needs to know of the device the document is for.
struct ProfileLimits {
    int deviceKind = 0; // the profile panel's kind: 1 keyboard, 2 mouse, 3 pad, 7 headset
    int dpiHighest = bounds::kDpiUnitsLimit; // highest DPI slider value of the mouse, when it is known
};

struct BoundResult {
    enum Outcome { Accepted, NotProfile, NotNumber };
    Outcome outcome = Accepted;
    int clamped = 0;   // fields brought into range
    std::string field; // for NotNumber: the first field that holds no number ("DPIStages/StageActive")
};

// Brings every known setting of `doc`'s profile ("Device"[0]) into range. A document without a
// profile, or with a setting that is no number, is refused and left unchanged.
BoundResult BoundProfileDocument(Json::Value& doc, const ProfileLimits& limits);

} // namespace zv::profiles
