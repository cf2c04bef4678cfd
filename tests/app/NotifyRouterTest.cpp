/*
 * Checks how NotifyRouter picks a handler from an event type and a control name. Exact-name
 * routes, prefix routes that pass the name's number on as the index, and per-type fallbacks are
 * all exercised. also() adds a second handler behind an existing route, or creates the route if
 * there is none. dispatch returns true only when some handler ran. Handlers that got no number
 * from the name receive -1.
 */
#include "app/NotifyRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zv::app::NotifyRouter;

TEST(NotifyRouter, RoutesByTypeExactNameAndPrefix) {
    struct Msg {};
    NotifyRouter<Msg> router;
    std::vector<std::string> calls;
    // Each call makes a handler that logs "tag:index"; the tag is captured by value so every
    // handler keeps its own.
    auto record = [&](std::string tag) {
        return [&calls, tag](const Msg&, int index) { calls.push_back(tag + ":" + std::to_string(index)); };
    };
    router.add("valuechanged", "DPI_slider_", record("dpi"));
    router.add("click", "closebtn", record("close"));
    router.add("click", "key_", record("key"));
    // This name also starts with the "key_" prefix, yet the log shows "save:-1", so the exact
    // route handles it.
    router.add("click", "key_butt_keysave", record("save"));
    // A fallback takes any name for its type and hands the handler -1.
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
    // Exact routes need the whole name to match, so a longer name is not taken.
    EXPECT_FALSE(router.dispatch("click", "closebtn2", m));

    // The log follows dispatch order, and failed dispatches add nothing; "close", "save" and
    // "edit" show that non-prefix routes pass -1.
    EXPECT_EQ(calls, (std::vector<std::string>{"dpi:3", "close:-1", "key:42", "save:-1", "edit:-1"}));
}

TEST(NotifyRouter, AlsoRunsBothHandlersOfOneRouteInOrder) {
    struct Msg {};
    NotifyRouter<Msg> router;
    std::vector<std::string> calls;
    router.add("selectchanged", "polling_rate_option_",
               [&](const Msg&, int i) { calls.push_back("mouse" + std::to_string(i)); });
    // The second handler runs after the first, with the same index.
    router.also("selectchanged", "polling_rate_option_",
                [&](const Msg&, int i) { calls.push_back("keyboard" + std::to_string(i)); });
    // also() on a route nobody added behaves like add(), passing -1 for the plain name.
    router.also("click", "fresh", [&](const Msg&, int i) { calls.push_back("fresh" + std::to_string(i)); });

    const Msg m;
    EXPECT_TRUE(router.dispatch("selectchanged", "polling_rate_option_2", m));
    EXPECT_TRUE(router.dispatch("click", "fresh", m));
    EXPECT_EQ(calls, (std::vector<std::string>{"mouse2", "keyboard2", "fresh-1"}));
}
