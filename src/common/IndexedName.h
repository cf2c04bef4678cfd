#pragma once
// Control names that carry an index: "DPI_slider_3" is the prefix "DPI_slider_" and 3.

#include <charconv>
#include <string>
#include <string_view>

namespace zv {

struct SplitName {
    std::string prefix; // the whole name when it carries no index
    int index = -1;     // -1: no trailing number
};

inline SplitName splitIndexedName(std::string_view name) {
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    // A bare number, or a number too long for an index, is a plain name.
    if (digits == name.size() || digits == 0 || name.size() - digits > 9) return {std::string(name), -1};
    int index = 0;
    std::from_chars(name.data() + digits, name.data() + name.size(), index);
    return {std::string(name.substr(0, digits)), index};
}

} // namespace zv
