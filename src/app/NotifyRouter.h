#pragma once
// Routing of UI notifications by type and control name. A route is either an exact control name
// or a prefix: a name that ends in "_" followed by a number ("DPI_slider_3") is split into the
// prefix ("DPI_slider_") and the index (3), and the prefix's handler receives the index. Features
// add their routes at start-up; nothing here knows about them.

#include "common/IndexedName.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace zv::app {

using zv::splitIndexedName;
using zv::SplitName;

template <typename Msg> class NotifyRouter {
public:
    using Handler = std::function<void(const Msg&, int index)>;

    // Exact name: the handler gets index -1. A name ending in "_" is a prefix route.
    void add(std::string type, std::string name, Handler handler) {
        auto& table = !name.empty() && name.back() == '_' ? prefixes_ : routes_;
        table[Key{std::move(type), std::move(name)}] = std::move(handler);
    }
    // A second feature on the same route (e.g. one control name on two device pages): both
    // handlers run, the earlier first; each checks whether the control is its own.
    void also(std::string type, std::string name, Handler handler) {
        auto& table = !name.empty() && name.back() == '_' ? prefixes_ : routes_;
        Handler& slot = table[Key{std::move(type), std::move(name)}];
        if (!slot) {
            slot = std::move(handler);
            return;
        }
        slot = [first = std::move(slot), second = std::move(handler)](const Msg& msg, int index) {
            first(msg, index);
            second(msg, index);
        };
    }
    // Any control of this type that no named route takes.
    void addFallback(std::string type, Handler handler) { fallbacks_[std::move(type)] = std::move(handler); }

    // True when a handler ran. An exact name wins over a prefix route.
    bool dispatch(std::string_view type, std::string_view name, const Msg& msg) const {
        const std::string t(type);
        if (auto it = routes_.find(Key{t, std::string(name)}); it != routes_.end()) {
            it->second(msg, -1);
            return true;
        }
        const SplitName split = splitIndexedName(name);
        if (split.index >= 0) {
            if (auto it = prefixes_.find(Key{t, split.prefix}); it != prefixes_.end()) {
                it->second(msg, split.index);
                return true;
            }
        }
        if (auto it = fallbacks_.find(t); it != fallbacks_.end()) {
            it->second(msg, -1);
            return true;
        }
        return false;
    }

    bool has(std::string_view type, std::string_view name) const {
        const Key key{std::string(type), std::string(name)};
        return routes_.count(key) != 0 || prefixes_.count(key) != 0;
    }

private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, Handler> routes_;   // exact names
    std::map<Key, Handler> prefixes_; // names ending in "_", taking an index
    std::map<std::string, Handler> fallbacks_;
};

} // namespace zv::app
