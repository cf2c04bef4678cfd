/*
 * Keeps the current sink and channel mask in two atomics, so any thread can test and write without
 * a lock. The default sink prints to stderr under a mutex, so lines do not interleave, and takes
 * its mask from ZENTROVI_DEBUG.
 */
#include "common/DebugLog.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace zv::log {
namespace {

// The order must match Channel, because a name's index is its bit number.
constexpr std::string_view kNames[] = {"hid",   "devices", "profiles", "lighting", "macros",
                                       "audio", "ui",      "app",      "sim"};
static_assert(std::size(kNames) == static_cast<size_t>(Channel::Count));

unsigned maskFromEnv() {
    const char* v = std::getenv("ZENTROVI_DEBUG");
    if (!v || !*v) return 0;
    const std::string s(v);
    if (s == "all" || s == "1") return ~0u;
    unsigned mask = 0;
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (s.find(kNames[i]) != std::string::npos) mask |= 1u << i;
    return mask;
}

void stderrSink(Channel c, std::string_view text) {
    static std::mutex m;
    std::lock_guard lock(m);
    std::fprintf(stderr, "zentrovi.%.*s: %.*s\n", static_cast<int>(channelName(c).size()),
                 channelName(c).data(), static_cast<int>(text.size()), text.data());
}

std::atomic<Sink> g_sink{&stderrSink};
std::atomic<unsigned> g_mask{maskFromEnv()};

} // namespace

std::string_view channelName(Channel c) {
    const auto i = static_cast<size_t>(c);
    // Channel::Count and any other value past the table give "?".
    return i < std::size(kNames) ? kNames[i] : std::string_view("?");
}

void setSink(Sink sink, unsigned enabledMask) {
    if (sink) {
        g_sink.store(sink);
        g_mask.store(enabledMask);
    } else {
        g_sink.store(&stderrSink);
        g_mask.store(maskFromEnv());
    }
}

bool enabled(Channel c) {
    return (g_mask.load(std::memory_order_relaxed) >> static_cast<unsigned>(c)) & 1u;
}

void write(Channel c, std::string_view text) {
    // The sink is called only when the channel's bit is set, so it sees only enabled channels.
    if (enabled(c)) g_sink.load()(c, text);
}

} // namespace zv::log
