/*
 * Reads and writes the headset's sections of the current root: the "SystemSetStages" settings,
 * preset and custom equaliser band rows, and custom equaliser names. Reads of band rows go through
 * writableRoot and fill in missing parts, so even a getter can change the document. As with every
 * setter of the base class, changes stay in memory until Save.
 */
#include "profiles/Hs6533Profiledata.h"

using namespace zv::json;
using namespace zv::json::get;

// A missing or non-object section gives a default-constructed HeadsetSettings, and m_settings is
// overwritten with the result either way.
HeadsetSettings CHs6533Profiledata::GetHeadsetSettings() {
    HeadsetSettings h;
    const Json::Value* s = section("SystemSetStages");
    if (s && s->isObject()) {
        h.magicEnable = static_cast<std::int32_t>(intOf(*s, "MagicEnable"));
        h.magicType = static_cast<std::int32_t>(intOf(*s, "MagicType"));
        h.eqType = static_cast<std::int32_t>(intOf(*s, "EqType"));
        h.customEqSeletIndex = static_cast<std::int32_t>(intOf(*s, "CustomEqSeletIndex"));
        h.micInSelect = static_cast<std::int32_t>(intOf(*s, "MicInSelect"));
        h.micInValue = static_cast<std::int32_t>(intOf(*s, "MicInValue"));
        h.micMoniterSelect = static_cast<std::int32_t>(intOf(*s, "MicMoniterSelect"));
        h.micMoniterValue = static_cast<std::int32_t>(intOf(*s, "MicMoniterValue"));
    }
    m_settings = h;
    return h;
}

void CHs6533Profiledata::SetHeadsetSettings(const HeadsetSettings& h) {
    m_settings = h;
    // Replaces a non-object section with an object, writes all eight fields, and keeps any other
    // keys already in the section.
    Json::Value& s = asObject(writableRoot()["SystemSetStages"]);
    s["MagicEnable"] = h.magicEnable;
    s["MagicType"] = h.magicType;
    s["EqType"] = h.eqType;
    s["CustomEqSeletIndex"] = h.customEqSeletIndex;
    s["MicInSelect"] = h.micInSelect;
    s["MicInValue"] = h.micInValue;
    s["MicMoniterSelect"] = h.micMoniterSelect;
    s["MicMoniterValue"] = h.micMoniterValue;
}

int CHs6533Profiledata::EqRow(int preset) {
    // The custom preset is checked first; any other value outside 1..12, such as 0 or 13, falls
    // back to row 1.
    if (preset == kCustomPreset) return -1;
    if (preset >= 1 && preset <= 12) return preset;
    return 1;
}

std::vector<int> CHs6533Profiledata::readBands(const char* key, Json::ArrayIndex row) {
    std::vector<int> bands(kBandCount, 0);
    // Indexing past the end grows the arrays, so reading a missing row adds it to the document.
    Json::Value& rows = asArray(writableRoot()[key]);
    Json::Value& r = asArray(rows[row]);
    for (Json::ArrayIndex b = 0; b < kBandCount; ++b) {
        Json::Value& band = r[b];
        const Json::Value* v = member(band, "value");
        if (!v) {
            // Missing row or band: put a zero band in its place, so the row is whole on save.
            asObject(band)["value"] = 0;
            continue;
        }
        // Bands that are present keep their number, while missing ones read as 0 and are written
        // as 0.
        bands[b] = static_cast<int>(asInt(*v));
    }
    return bands;
}

bool CHs6533Profiledata::writeBands(const char* key, Json::ArrayIndex row, const std::vector<int>& values) {
    // Fewer than kBandCount values changes nothing and returns false; extra values are ignored.
    if (values.size() < static_cast<std::size_t>(kBandCount)) return false;
    Json::Value& r = asArray(asArray(writableRoot()[key])[row]);
    for (Json::ArrayIndex b = 0; b < kBandCount; ++b) asObject(r[b])["value"] = values[b];
    return true;
}

std::vector<int> CHs6533Profiledata::GetEqBands(int preset) {
    const int row = EqRow(preset);
    // The custom preset has no row in "EQHzValueInfo": it gives an empty vector here and false in
    // SetEqBands.
    if (row < 0) return {};
    return readBands("EQHzValueInfo", static_cast<Json::ArrayIndex>(row));
}

bool CHs6533Profiledata::SetEqBands(int preset, const std::vector<int>& values) {
    const int row = EqRow(preset);
    if (row < 0) return false;
    return writeBands("EQHzValueInfo", static_cast<Json::ArrayIndex>(row), values);
}

std::vector<std::string> CHs6533Profiledata::GetCustomEqNames() {
    std::vector<std::string> names;
    const Json::Value* list = section("CustomEQNameInfo");
    if (list && list->isArray())
        for (const Json::Value& v : *list) names.push_back(stringOf(v, "Name"));
    return names;
}

// Replaces the whole list, so any other keys in the old entries are dropped.
void CHs6533Profiledata::SetCustomEqNames(const std::vector<std::string>& names) {
    Json::Value list(Json::arrayValue);
    for (const std::string& n : names) {
        Json::Value v(Json::objectValue);
        v["Name"] = n;
        list.append(std::move(v));
    }
    writableRoot()["CustomEQNameInfo"] = std::move(list);
}

std::vector<int> CHs6533Profiledata::GetCustomEqBands(int custom) {
    // Custom slots run from 0 to kMaxCustomEq inclusive.
    if (custom < 0 || custom > kMaxCustomEq) return {};
    return readBands("CustomEQHzValueInfo", static_cast<Json::ArrayIndex>(custom));
}

bool CHs6533Profiledata::SetCustomEqBands(int custom, const std::vector<int>& values) {
    if (custom < 0 || custom > kMaxCustomEq) return false;
    return writeBands("CustomEQHzValueInfo", static_cast<Json::ArrayIndex>(custom), values);
}

bool CHs6533Profiledata::RemoveCustomEqBands(int custom) {
    const Json::Value* rows = section("CustomEQHzValueInfo");
    // Only existing rows can be removed; later rows shift down one place, and "CustomEQNameInfo"
    // is left as it is.
    if (custom < 0 || !rows || !rows->isArray() || static_cast<Json::ArrayIndex>(custom) >= rows->size())
        return false;
    Json::Value removed;
    return writableRoot()["CustomEQHzValueInfo"].removeIndex(static_cast<Json::ArrayIndex>(custom), &removed);
}
