#pragma once
// Control names that carry an index: "color_option_12" is the prefix "color_option_" and 12.

#include <string>
#include <string_view>

namespace zv::windows {

struct SplitName {
    std::string prefix; // the whole name when it carries no index
    int index = -1;     // -1: no trailing number
};

SplitName splitIndexedName(std::string_view name);

} // namespace zv::windows
