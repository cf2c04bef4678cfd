#include "windows/IndexedName.h"

#include <charconv>

namespace zv::windows {

SplitName splitIndexedName(std::string_view name)
{
    std::size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    // A bare number, or a number too long for an index, is a plain name.
    if (digits == name.size() || digits == 0 || name.size() - digits > 9)
        return {std::string(name), -1};
    int index = 0;
    std::from_chars(name.data() + digits, name.data() + name.size(), index);
    return {std::string(name.substr(0, digits)), index};
}

} // namespace zv::windows
