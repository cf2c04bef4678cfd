/*
 * Maps the keyboard sections of a profile document to value records and back: "SystemStages" to
 * three packed words, and "CustomLightMode" to the selected group index and the per-key colour
 * lists. Each getter reads the document and caches its result in a member. Each setter updates
 * that member first and then writes the matching keys through writableRoot.
 */
#include "profiles/KeyboardProfiledata.h"

using namespace zv::json;
using namespace zv::json::get;

namespace {
// Conversion to an unsigned type wraps, so out-of-range document values are truncated rather than
// clamped: 300 becomes 44, and -1 becomes 255.
std::uint8_t u8(long long v) {
    return static_cast<std::uint8_t>(v);
}
std::uint16_t u16(long long v) {
    return static_cast<std::uint16_t>(v);
}

Json::Value zeroColor() {
    Json::Value c(Json::objectValue);
    c["Red"] = 0;
    c["Green"] = 0;
    c["Blue"] = 0;
    c["Alpha"] = 0;
    return c;
}
} // namespace

KeyboardSystemSettings CKeyboardProfiledata::GetKeyboardSystemSettings() {
    KeyboardSystemSettings s;
    const Json::Value* sys = section("SystemStages");
    if (sys && sys->isObject()) {
        // Each word holds two settings, the first in the low half: Repeat 30 and RepeatDelay 2
        // give 30 | 2 << 16 = 131102.
        s.word1 = KeyboardSystemSettings::pack(u16(intOf(*sys, "Repeat")), u16(intOf(*sys, "RepeatDelay")));
        s.word2 = KeyboardSystemSettings::pack(u16(intOf(*sys, "Key6Flag")), u16(intOf(*sys, "PollingRate")));
        s.word3 = KeyboardSystemSettings::pack(u16(intOf(*sys, "WFlag")), u16(intOf(*sys, "WinFlag")));
    }
    // Without the section the cache is reset to all-zero words, not kept from before.
    m_systemSettings = s;
    return s;
}

void CKeyboardProfiledata::SetKeyboardSystemSettings(std::uint32_t word1, std::uint32_t word2,
                                                     std::uint32_t word3) {
    m_systemSettings.word1 = word1;
    m_systemSettings.word2 = word2;
    m_systemSettings.word3 = word3;
    const KeyboardSystemSettings& s = m_systemSettings;
    // The words are unpacked again through the accessors, so each key receives one 16-bit half;
    // word1 131102 writes Repeat 30 and RepeatDelay 2.
    Json::Value& sys = asObject(writableRoot()["SystemStages"]);
    sys["Repeat"] = s.repeat();
    sys["RepeatDelay"] = s.repeatDelay();
    sys["Key6Flag"] = s.key6Flag();
    sys["PollingRate"] = s.pollingRate();
    sys["WFlag"] = s.wFlag();
    sys["WinFlag"] = s.winFlag();
}

std::vector<KeyColor> CKeyboardProfiledata::GetCustomLightColors(int group, int count) {
    m_colors.clear();
    // Rejected arguments return the cleared list, so a bad call also drops the previously cached
    // colours.
    if (group < 0 || group > kMaxCustomGroup || count < 0 || count > kMaxCustomKeys) return m_colors;
    Json::Value& groups = asArray(asObject(asObject(writableRoot())["CustomLightMode"])["LightColorInfo"]);
    Json::Value& keys = asArray(groups[static_cast<Json::ArrayIndex>(group)]);
    // resize value-initialises, so an entry skipped below stays a zero colour in the returned
    // list, matching the zero colour written into the document.
    m_colors.resize(static_cast<std::size_t>(count));
    for (Json::ArrayIndex j = 0; j < static_cast<Json::ArrayIndex>(count); ++j) {
        Json::Value& entry = keys[j];
        if (!entry.isObject()) {
            entry = zeroColor(); // repaired, so the group is whole on the next save
            continue;
        }
        m_colors[j] = {u8(intOf(entry, "Red")), u8(intOf(entry, "Green")), u8(intOf(entry, "Blue")),
                       u8(intOf(entry, "Alpha"))};
    }
    return m_colors;
}

void CKeyboardProfiledata::SetCustomLightColors(const std::vector<KeyColor>& colors, int group) {
    if (group < 0 || group > kMaxCustomGroup) return;
    m_colors = colors;
    // m_colors is replaced even when the list is empty.
    if (colors.empty()) return; // nothing to write: the document stays as it is
    Json::Value& groups = asArray(asObject(writableRoot()["CustomLightMode"])["LightColorInfo"]);
    Json::Value& keys = asArray(groups[static_cast<Json::ArrayIndex>(group)]);
    // Only entries 0..colors.size()-1 are written; keys beyond them in the group keep what they
    // had.
    for (Json::ArrayIndex i = 0; i < colors.size(); ++i) {
        Json::Value& entry = asObject(keys[i]);
        entry["Red"] = colors[i].red;
        entry["Green"] = colors[i].green;
        entry["Blue"] = colors[i].blue;
        entry["Alpha"] = colors[i].alpha;
    }
}

int CKeyboardProfiledata::GetCustomLightGroup() {
    const Json::Value* mode = section("CustomLightMode");
    const Json::Value* index = mode ? member(*mode, "CustomLightModeGroupIndex") : nullptr;
    // A missing or non-numeric index leaves the cached value, so the previous group (0 at first)
    // is returned.
    if (index && (index->isNumeric() || index->isBool())) m_customGroup = static_cast<int>(asInt(*index));
    return m_customGroup;
}

void CKeyboardProfiledata::SetCustomLightGroup(int group) {
    m_customGroup = group;
    asObject(writableRoot()["CustomLightMode"])["CustomLightModeGroupIndex"] = group;
}
