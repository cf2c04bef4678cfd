#pragma once
// The built-in mode and zone names of a device ("default_light.json", indexed by the kind's data
// index): what the lighting panel offers and which code each mode sends to the device.

#include <filesystem>
#include <string>
#include <vector>

namespace zv::profiles {

struct LightModeEntry {
    std::string name;     // "LightName": a language key
    bool visible = false; // "visible": offered in the mode list
    int value = 0;        // "value": the device's code for the mode

    friend bool operator==(const LightModeEntry&, const LightModeEntry&) = default;
};

struct LightNameLists {
    std::vector<LightModeEntry> modes; // list position = mode index
    std::vector<std::string> areas;    // zone names
};

// The lists of data index `dataIndex`; empty lists when the document or the index is missing.
LightNameLists LoadLightNameLists(const std::filesystem::path& defaultLightJson, int dataIndex);

} // namespace zv::profiles
