/*
 * Checks that splitIndexedName cuts trailing digits off a name as its index, and keeps the whole
 * name with -1 when there are no trailing digits, nothing before them, or a number too big for an
 * int.
 */
#include "common/IndexedName.h"

#include <gtest/gtest.h>

using zv::splitIndexedName;

TEST(IndexedName, SplitsTheTrailingNumber) {
    struct Case {
        const char* name;
        const char* prefix;
        int index;
    };
    const Case cases[] = {
        {"DPI_slider_3", "DPI_slider_", 3},
        {"color_option_12", "color_option_", 12},
        {"closebtn", "closebtn", -1},
        {"7color", "7color", -1},
        {"6533_eq_hz_slider_0", "6533_eq_hz_slider_", 0},
        {"123", "123", -1},
        {"", "", -1},
        {"key_99999999999", "key_99999999999", -1},
    };
    for (const Case& c : cases) {
        const auto split = splitIndexedName(c.name);
        EXPECT_EQ(split.prefix, c.prefix) << c.name;
        EXPECT_EQ(split.index, c.index) << c.name;
    }
}
