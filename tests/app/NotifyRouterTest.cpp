#include "app/NotifyRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zv::app::NotifyRouter;
using zv::app::splitIndexedName;

TEST(IndexedName, SplitsTheTrailingNumber)
{
    struct Case {
        const char* name;
        const char* prefix;
        int index;
    };
    const Case cases[] = {
        {"DPI_slider_3", "DPI_slider_", 3},     {"color_option_12", "color_option_", 12},
        {"closebtn", "closebtn", -1},           {"7color", "7color", -1},
        {"6533_eq_hz_slider_0", "6533_eq_hz_slider_", 0}, {"123", "123", -1},
        {"", "", -1},                           {"key_99999999999", "key_99999999999", -1},
    };
    for (const Case& c : cases) {
        const auto split = splitIndexedName(c.name);
        EXPECT_EQ(split.prefix, c.prefix) << c.name;
        EXPECT_EQ(split.index, c.index) << c.name;
    }
}

TEST(NotifyRouter, RoutesByTypeExactNameAndPrefix)
{
    struct Msg {};
    NotifyRouter<Msg> router;
    std::vector<std::string> calls;
    auto record = [&](std::string tag) {
        return [&calls, tag](const Msg&, int index) { calls.push_back(tag + ":" + std::to_string(index)); };
    };
    router.add("valuechanged", "DPI_slider_", record("dpi"));
    router.add("click", "closebtn", record("close"));
    router.add("click", "key_", record("key"));
    router.add("click", "key_butt_keysave", record("save"));
    router.addFallback("killfocus", record("edit"));

    const Msg m;
    EXPECT_TRUE(router.dispatch("valuechanged", "DPI_slider_3", m));
    EXPECT_TRUE(router.dispatch("click", "closebtn", m));
    EXPECT_TRUE(router.dispatch("click", "key_42", m));
    EXPECT_TRUE(router.dispatch("click", "key_butt_keysave", m));
    EXPECT_TRUE(router.dispatch("killfocus", "anything", m));
    // Wrong type, unknown names, and a prefix route given a name without an index.
    EXPECT_FALSE(router.dispatch("click", "DPI_slider_3", m));
    EXPECT_FALSE(router.dispatch("click", "unknown_1", m));
    EXPECT_FALSE(router.dispatch("click", "key_", m));
    EXPECT_FALSE(router.dispatch("click", "closebtn2", m));

    EXPECT_EQ(calls, (std::vector<std::string>{"dpi:3", "close:-1", "key:42", "save:-1", "edit:-1"}));
}
