/*
 * Clamps the numeric settings of a profile document to per-device ranges, which are held in a
 * table of field paths. BoundProfileDocument picks the table rows whose kind bits include the
 * device kind. For each row, a Walk follows the slash-separated path into "Device"[0] and expands
 * "*" over array elements. The table is walked twice: the first pass only checks that every
 * reached value is a number, and the second clamps. A document holding a non-number is therefore
 * refused before anything is rewritten. Missing keys, nulls and values of the wrong container type
 * along a path are skipped.
 */
#include "profiles/ProfileBounds.h"

#include "profiles/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zv::profiles {

namespace {

// Kind bits are 1 << deviceKind, so keyboard kind 1 is bit 1, mouse kind 2 is bit 2 and headset
// kind 7 is bit 7.
constexpr int kKeyboard = 1 << 1;
constexpr int kMouse = 1 << 2;
constexpr int kHeadset = 1 << 7;
// All bits are set, so these rows apply to any deviceKind in 0..30, including the pad.
constexpr int kAll = ~0;              // also a document for a kind not known here
// A marker for high, which BoundProfileDocument replaces with the caller's DPI limit.
constexpr long long kDpiHighest = -1; // the mouse's highest DPI slider value

// One table row: every value reached by path is kept within low..high for the kinds whose bits are
// set.
struct Field {
    const char* path; // keys separated by '/', "*" for every element of an array
    long long low, high;
    int kinds;
};

// clang-format off
constexpr Field kFields[] = {
    {"LightInfo/SelectItem", 0, 255, kAll},
    {"LightInfo/Light", 0, bounds::kBrightnessLevels, kAll},
    {"LightInfo/Speed", 0, bounds::kSpeedLevels, kAll},
    {"LightInfo/Fx", 0, 1, kAll},
    {"LightInfo/MultiColor", 0, 1, kAll},
    {"LightInfo/Red", 0, 255, kAll},
    {"LightInfo/Green", 0, 255, kAll},
    {"LightInfo/Blue", 0, 255, kAll},
    {"LightInfo/ZZCCLedMode", 0, 255, kAll},
    {"LightInfo/CustomGroup", 0, bounds::kCustomGroups - 1, kAll},
    {"LightInfo/OldLedmode", 0, 255, kAll},
    {"AudioLightInfo/AudioMode", 0, 255, kAll},
    {"AudioLightInfo/BkColorR", 0, 255, kAll},
    {"AudioLightInfo/BkColorG", 0, 255, kAll},
    {"AudioLightInfo/BkColorB", 0, 255, kAll},
    {"AudioLightInfo/FgColorR", 0, 255, kAll},
    {"AudioLightInfo/FgColorG", 0, 255, kAll},
    {"AudioLightInfo/FgColorB", 0, 255, kAll},
    {"AudioLightInfo/7ColorFlags", 0, 1, kAll},
    {"AudioLightInfo/ColorTypeFlags", 0, 1, kAll},
    {"KeyList/*/Assignment", 0, 0xFFFFFF, kAll},
    {"KeyList/*/DefaultAssignment", 0, 0xFFFFFF, kAll},
    {"DPIStages/StageActive", 0, bounds::kDpiStages - 1, kMouse},
    {"DPIStages/StageDPIs/*/StageActive", 0, 1, kMouse},
    {"DPIStages/StageDPIs/*/StageXY", 0, 1, kMouse},
    {"DPIStages/StageDPIs/*/StageDPIX", 0, kDpiHighest, kMouse},
    {"DPIStages/StageDPIs/*/StageDPIY", 0, kDpiHighest, kMouse},
    {"DPIStages/StageDPIs/*/StageColorR", 0, 255, kMouse},
    {"DPIStages/StageDPIs/*/StageColorG", 0, 255, kMouse},
    {"DPIStages/StageDPIs/*/StageColorB", 0, 255, kMouse},
    {"ReportStages/StageActive", 0, bounds::kMouseReportRates - 1, kMouse},
    {"SystemStages/DoubleClickTime", 0, 0xFFFF, kMouse},
    {"SystemStages/MouseSpeed", 0, 0xFFFF, kMouse},
    {"SystemStages/PointerPrecision", 0, 1, kMouse},
    {"SystemStages/ScorllPage", 0, 1, kMouse},
    {"SystemStages/WheelScorlllinse", 0, 0xFFFF, kMouse},
    {"SystemStages/Repeat", 0, 0xFFFF, kKeyboard},
    {"SystemStages/RepeatDelay", 0, bounds::kRepeatDelays - 1, kKeyboard},
    {"SystemStages/Key6Flag", 0, 1, kKeyboard},
    {"SystemStages/PollingRate", 0, bounds::kKeyboardPollingRates - 1, kKeyboard},
    {"SystemStages/WFlag", 0, 1, kKeyboard},
    {"SystemStages/WinFlag", 0, 1, kKeyboard},
    {"CustomLightMode/CustomLightModeGroupIndex", 0, bounds::kCustomGroups - 1, kKeyboard},
    {"CustomLightMode/LightColorInfo/*/*/Red", 0, 255, kKeyboard},
    {"CustomLightMode/LightColorInfo/*/*/Green", 0, 255, kKeyboard},
    {"CustomLightMode/LightColorInfo/*/*/Blue", 0, 255, kKeyboard},
    {"CustomLightMode/LightColorInfo/*/*/Alpha", 0, 255, kKeyboard},
    {"SystemSetStages/MagicEnable", 0, 1, kHeadset},
    {"SystemSetStages/MagicType", 0, bounds::kVoiceEffects, kHeadset},
    {"SystemSetStages/EqType", 0, bounds::kEqPresets, kHeadset},
    {"SystemSetStages/CustomEqSeletIndex", 0, 0xFFFF, kHeadset},
    {"SystemSetStages/MicInSelect", 0, 1, kHeadset},
    {"SystemSetStages/MicInValue", 0, bounds::kMicLevel, kHeadset},
    {"SystemSetStages/MicMoniterSelect", 0, 1, kHeadset},
    {"SystemSetStages/MicMoniterValue", 0, bounds::kMicLevel, kHeadset},
};
// clang-format on

bool isNumber(const Json::Value& v) {
    // Bools and integers count as numbers, and doubles only when finite; NaN, infinity, strings,
    // arrays and objects make the document refused.
    return v.isBool() || v.isIntegral() || (v.isDouble() && std::isfinite(v.asDouble()));
}

// Holds one row's range and builds in where the path of the value being visited, so a refusal can
// name it.
struct Walk {
    long long low, high;
    BoundResult& result;
    bool apply; // false: only look for values that are no number
    std::string where;

    // Visits every value at `path` below `v`; false when one is no number.
    bool visit(Json::Value& v, std::string_view path) {
        // Splits off the first key; with no slash the whole path is the key and rest is empty, so
        // the next step is the leaf.
        const std::size_t slash = path.find('/');
        const std::string_view key = path.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (key == "*") {
            // A "*" over a non-array matches nothing and counts as success.
            if (!v.isArray()) return true;
            for (Json::ArrayIndex i = 0; i < v.size(); ++i)
                if (!step(v[i], rest, std::to_string(i))) return false;
            return true;
        }
        if (!v.isObject()) return true;
        const std::string k(key);
        // Missing or null keys are skipped, so absent settings are neither an error nor created.
        if (!v.isMember(k) || v[k].isNull()) return true;
        return step(v[k], rest, k);
    }

    bool step(Json::Value& v, std::string_view rest, const std::string& name) {
        // On failure where is not rolled back, leaving the full path such as
        // "DPIStages/StageDPIs/2/StageDPIX"; on success it is restored for the caller.
        const std::size_t mark = where.size();
        where += where.empty() ? name : "/" + name;
        const bool ok = rest.empty() ? leaf(v) : visit(v, rest);
        if (ok) where.resize(mark);
        return ok;
    }

    bool leaf(Json::Value& v) {
        if (v.isNull()) return true;
        if (!isNumber(v)) return false;
        if (!apply) return true;
        const long long n = zv::json::get::asInt(v);
        const long long bounded = std::clamp(n, low, high);
        // A double is always rewritten as an Int64, even in range, but only a changed value is
        // counted: Light 7 with high 4 becomes 4 and adds one to clamped.
        if (bounded != n || v.isDouble()) {
            // A number in range is left in its own type (a bool stays a bool).
            v = static_cast<Json::Int64>(bounded);
            if (bounded != n) ++result.clamped;
        }
        return true;
    }
};

} // namespace

BoundResult BoundProfileDocument(Json::Value& doc, const ProfileLimits& limits) {
    BoundResult result;
    const Json::Value* devices = zv::json::get::member(doc, "Device");
    // Only the first device entry is checked; a missing "Device", a non-array or a non-object
    // first element gives NotProfile.
    const Json::Value* first = devices && devices->isArray() ? zv::json::get::element(*devices, 0) : nullptr;
    if (!first || !first->isObject()) {
        result.outcome = BoundResult::NotProfile;
        return result;
    }
    Json::Value& profile = doc["Device"][0];
    // Clamping to 0..30 keeps the shift inside int; a negative kind becomes bit 0, which only kAll
    // rows match.
    const int kind = 1 << std::clamp(limits.deviceKind, 0, 30);
    // Every value is looked at before anything changes: a refused document stays as it was.
    for (bool apply : {false, true}) {
        for (const Field& f : kFields) {
            if (!(f.kinds & kind)) continue;
            // The caller's limit is clamped to 0..0xFFFF; with dpiHighest 200, a StageDPIX of 500
            // becomes 200.
            const long long high =
                f.high == kDpiHighest ? std::clamp(limits.dpiHighest, 0, bounds::kDpiUnitsLimit) : f.high;
            // A fresh Walk per row starts where empty, while result is shared, so clamped totals
            // across all rows.
            Walk walk{f.low, high, result, apply, {}};
            if (!walk.visit(profile, f.path)) {
                result.outcome = BoundResult::NotNumber;
                result.field = walk.where;
                // A refused document reports no clamped fields.
                result.clamped = 0;
                return result;
            }
        }
    }
    return result;
}

} // namespace zv::profiles
