/*
 * Reads one device kind's built-in light-mode and zone name lists from the default light document,
 * taking element dataIndex of its "DefaultLightName" and "AreaLightName" arrays.
 */
#include "profiles/LightDocuments.h"

#include "profiles/JsonFile.h"

using namespace zv::json::get;

namespace zv::profiles {

LightNameLists LoadLightNameLists(const std::filesystem::path& defaultLightJson, int dataIndex) {
    LightNameLists lists;
    // A negative index returns empty lists without reading the file.
    if (dataIndex < 0) return lists;
    const Json::Value doc = json::ReadJson(defaultLightJson);
    const auto index = static_cast<Json::ArrayIndex>(dataIndex);

    const Json::Value* modes = member(doc, "DefaultLightName");
    const Json::Value* modeList = modes ? element(*modes, index) : nullptr;
    if (modeList && modeList->isArray()) {
        for (const Json::Value& m : *modeList)
            lists.modes.push_back(
                {stringOf(m, "LightName"), boolOf(m, "visible"), static_cast<int>(intOf(m, "value"))});
    }
    const Json::Value* areas = member(doc, "AreaLightName");
    const Json::Value* areaList = areas ? element(*areas, index) : nullptr;
    // Each list is read on its own, so a missing zone list still leaves the modes in place.
    if (areaList && areaList->isArray()) {
        for (const Json::Value& a : *areaList) lists.areas.push_back(stringOf(a, "LightName"));
    }
    return lists;
}

} // namespace zv::profiles
