/*
 * Maps the mouse sections of a profile document to value records and back. These are the DPI
 * stages and current stage from "DPIStages", the pointer and wheel settings from "SystemStages"
 * joined with the report rate from "ReportStages", and the "CorrectInfo" presets, which are only
 * read. Getters cache what they read in members. Setters update those members before writing the
 * document keys through writableRoot.
 */
#include "profiles/MouseProfiledata.h"

using namespace zv::json;
using namespace zv::json::get;

namespace {
std::uint8_t u8(long long v) {
    return static_cast<std::uint8_t>(v);
}
std::uint16_t u16(long long v) {
    return static_cast<std::uint16_t>(v);
}
} // namespace

std::vector<DpiStage> CMouseProfiledata::GetDpiStages() {
    const Json::Value* dpi = section("DPIStages");
    if (dpi && dpi->isObject()) {
        // The section-level "StageActive" is the current stage index; each stage's own
        // "StageActive" below is its enabled flag.
        m_currentDpiStage = static_cast<int>(intOf(*dpi, "StageActive"));
        const Json::Value* list = member(*dpi, "StageDPIs");
        // Without a "StageDPIs" array the previously cached stages are kept and returned.
        if (list && list->isArray()) {
            // The loaded profile's stages replace the list: stages left over from the previous
            // profile would otherwise be shown and written into this one and the device.
            std::vector<DpiStage> loaded;
            loaded.reserve(list->size());
            for (Json::ArrayIndex j = 0; j < list->size(); ++j) {
                const Json::Value& v = (*list)[j];
                DpiStage s;
                s.enabled = boolOf(v, "StageActive") ? 1 : 0;
                s.separateXY = boolOf(v, "StageXY") ? 1 : 0;
                // The cast wraps rather than clamps: 70000 becomes 4464.
                s.dpiX = u16(intOf(v, "StageDPIX"));
                s.dpiY = u16(intOf(v, "StageDPIY"));
                s.red = u8(intOf(v, "StageColorR"));
                s.green = u8(intOf(v, "StageColorG"));
                s.blue = u8(intOf(v, "StageColorB"));
                loaded.push_back(s);
            }
            m_dpiStages = std::move(loaded);
        }
    }
    return m_dpiStages;
}

void CMouseProfiledata::SetDpiStages(const std::vector<DpiStage>& stages) {
    m_dpiStages = stages;
    // m_dpiStages is replaced even by an empty list.
    if (stages.empty()) return; // nothing to write: the document stays as it is
    Json::Value& list = asArray(asObject(writableRoot()["DPIStages"])["StageDPIs"]);
    // Stages already in the document past stages.size() are left in place, so a shorter list does
    // not remove them.
    for (Json::ArrayIndex i = 0; i < stages.size(); ++i) {
        const DpiStage& s = stages[i];
        Json::Value& v = asObject(list[i]);
        v["StageActive"] = s.enabled ? 1 : 0;
        v["StageColorB"] = s.blue;
        v["StageColorG"] = s.green;
        v["StageColorR"] = s.red;
        v["StageXY"] = s.separateXY ? 1 : 0;
        v["StageDPIX"] = s.dpiX;
        v["StageDPIY"] = s.dpiY;
    }
}

void CMouseProfiledata::SetCurrentDpiStage(int index) {
    m_currentDpiStage = index;
    asObject(writableRoot()["DPIStages"])["StageActive"] = index;
}

MouseSystemSettings CMouseProfiledata::GetMouseSystemSettings() {
    MouseSystemSettings s;
    const Json::Value* sys = section("SystemStages");
    if (sys && sys->isObject()) {
        const Json::Value* report = section("ReportStages");
        // The report rate lives in its own section; without it the rate half of word 3 is 0.
        const long long rate = report ? intOf(*report, "StageActive") : 0;
        s.word1 =
            MouseSystemSettings::pack(u16(intOf(*sys, "DoubleClickTime")), u16(intOf(*sys, "MouseSpeed")));
        s.word2 =
            MouseSystemSettings::pack(u16(intOf(*sys, "PointerPrecision")), u16(intOf(*sys, "ScorllPage")));
        // Word 3 pairs "WheelScorlllinse" in the low half with the report rate in the high half:
        // wheel value 3 and rate 2 give 3 | 2 << 16 = 131075.
        s.word3 = MouseSystemSettings::pack(u16(intOf(*sys, "WheelScorlllinse")), u16(rate));
    }
    // Without "SystemStages" the cache becomes all zeros, and "ReportStages" is not read.
    m_systemSettings = s;
    return s;
}

void CMouseProfiledata::SetMouseSystemSettings(std::uint32_t word1, std::uint32_t word2,
                                               std::uint32_t word3) {
    m_systemSettings.word1 = word1;
    m_systemSettings.word2 = word2;
    m_systemSettings.word3 = word3;
    const MouseSystemSettings& s = m_systemSettings;
    Json::Value& root = writableRoot();
    Json::Value& sys = asObject(root["SystemStages"]);
    sys["DoubleClickTime"] = s.doubleClickTime();
    sys["MouseSpeed"] = s.mouseSpeed();
    sys["PointerPrecision"] = s.pointerPrecision();
    sys["ScorllPage"] = s.scrollPage();
    sys["WheelScorlllinse"] = s.wheelScrollLines();
    // The high half of word 3 goes back to "ReportStages", not "SystemStages", matching where the
    // getter reads it.
    asObject(root["ReportStages"])["StageActive"] = s.reportRate();
}

std::vector<CorrectEntry> CMouseProfiledata::GetCorrectList() {
    // Cleared first, so a missing or non-array section yields an empty list.
    m_correctList.clear();
    const Json::Value* list = section("CorrectInfo");
    if (list && list->isArray()) {
        for (const Json::Value& v : *list) {
            m_correctList.push_back({u8(intOf(v, "CorrectPixThresh")), u8(intOf(v, "CorrectMinSq")),
                                     u8(intOf(v, "CorrectSelect")), stringOf(v, "CorrectName")});
        }
    }
    return m_correctList;
}
