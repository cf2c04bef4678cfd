// A stand-in for the headset chip's configuration library, built by the tests: it records every
// call it gets and answers as the test configures it (through the Recorder* functions).
#include "headset/ConfLibApi.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Shared by the Recorder* setters and the library's entry points; each of them holds m while it
// touches the other fields.
struct State {
    std::mutex m;
    std::string log;
    int initResult = 0;
    std::vector<XearDevice> playback, capture;
    std::map<std::string, std::string> values; // "in:NAME" / "out:NAME" -> text; missing: the read fails
    // Keys whose set calls answer 1; only the presence of a key counts, and only RecorderReset
    // clears them.
    std::map<std::string, bool> writeFails;
};

State& state() {
    // A function-local static is built on first use, and C++ makes that initialisation
    // thread-safe.
    static State s;
    return s;
}

// Keeps the low byte of each UTF-16 unit, which is exact for ASCII names such as u"MuteControl"; a
// null pointer gives an empty string.
std::string narrow(const char16_t* s) {
    std::string out;
    for (; s && *s; ++s) out.push_back(static_cast<char>(*s));
    return out;
}

std::string sideOf(const XearDevice& d) {
    // Only type 2 maps to "in"; every other type, also that of a device in the capture list, maps
    // to "out".
    return d.type == 2 ? "in" : "out";
}

} // namespace

extern "C" {

// ---- For the tests ----
__attribute__((visibility("default"))) void RecorderReset() {
    State& s = state();
    std::lock_guard lock(s.m);
    s.log.clear();
    s.initResult = 0;
    // The default lists give one playback endpoint logged as dev=1 and one capture endpoint logged
    // as dev=2, the ids that tests keeping the defaults expect.
    s.playback = {{1, 1, 0, 1}};
    s.capture = {{2, 2, 0, 1}};
    s.values.clear();
    s.writeFails.clear();
}
__attribute__((visibility("default"))) void RecorderSetInitResult(int r) {
    std::lock_guard lock(state().m);
    state().initResult = r;
}
// list 0 or 1; replaces that list.
__attribute__((visibility("default"))) void RecorderSetDevices(int list, const XearDevice* devices,
                                                               int count) {
    std::lock_guard lock(state().m);
    // Any list other than 0 is the capture list; a count of 0 empties it.
    auto& v = list == 0 ? state().playback : state().capture;
    v.assign(devices, devices + count);
}
// key "in:NAME" or "out:NAME"; value null removes it (the read fails).
__attribute__((visibility("default"))) void RecorderSetValue(const char* key, const char* value) {
    std::lock_guard lock(state().m);
    if (value)
        state().values[key] = value;
    else
        state().values.erase(key);
}
__attribute__((visibility("default"))) void RecorderFailWrites(const char* key) {
    std::lock_guard lock(state().m);
    state().writeFails[key] = true;
}
// The calls so far, one a line.
__attribute__((visibility("default"))) const char* RecorderLog() {
    // The text is copied into a static so the pointer stays valid after the lock is released; the
    // next call overwrites it, so callers copy it at once.
    static std::string copy;
    std::lock_guard lock(state().m);
    copy = state().log;
    return copy.c_str();
}

// ---- The library's entry points ----
__attribute__((visibility("default"))) int ConfLibInit() {
    std::lock_guard lock(state().m);
    state().log += "ConfLibInit\n";
    return state().initResult;
}
__attribute__((visibility("default"))) int CreateDeviceList() {
    std::lock_guard lock(state().m);
    state().log += "CreateDeviceList\n";
    return 0;
}
__attribute__((visibility("default"))) int GetDeviceCount(int list, int* count) {
    std::lock_guard lock(state().m);
    state().log += "GetDeviceCount " + std::to_string(list) + "\n";
    *count = static_cast<int>((list == 0 ? state().playback : state().capture).size());
    return 0;
}
__attribute__((visibility("default"))) int GetDeviceById(int list, int index, XearDevice* device) {
    std::lock_guard lock(state().m);
    const auto& v = list == 0 ? state().playback : state().capture;
    // An index out of range answers 1 and writes no log line.
    if (index < 0 || index >= static_cast<int>(v.size())) return 1;
    *device = v[static_cast<std::size_t>(index)];
    return 0;
}
#ifndef RECORDER_WITHOUT_PROPERTY_CONTROL
__attribute__((visibility("default"))) int PropertyControl(XearDevice device, const char16_t* name,
                                                           void** value, void** extra, int set) {
    std::lock_guard lock(state().m);
    State& s = state();
    // A device of type 2 asked for u"MuteControl" gives the key "in:MuteControl".
    const std::string key = sideOf(device) + ":" + narrow(name);
    std::string line = (set ? "set " : "get ") + key + " dev=" + std::to_string(device.identifier);
    if (extra && *extra) {
        std::int32_t channel = 0;
        std::memcpy(&channel, *extra, sizeof channel);
        line += " extra=" + std::to_string(channel);
    }
    // The recorder does not know a property's type, so the same four bytes are logged as int and
    // as float: 0.5f shows as int=1056964608 float=0.500000.
    if (set) {
        std::int32_t i = 0;
        float f = 0;
        std::memcpy(&i, *value, sizeof i);
        std::memcpy(&f, *value, sizeof f);
        line += " int=" + std::to_string(i) + " float=" + std::to_string(f);
        // The set is logged even when writeFails makes it answer 1.
        s.log += line + "\n";
        if (s.writeFails.count(key)) return 1;
        return 0;
    }
    // Reads are logged before the lookup, so failed reads appear in the log too.
    s.log += line + "\n";
    const auto it = s.values.find(key);
    if (it == s.values.end()) return 1;
    // The caller's buffer must hold 501 units: at most 500 characters are widened byte by byte,
    // then a terminator follows.
    auto* out = static_cast<char16_t*>(*value);
    for (std::size_t i = 0; i < it->second.size() && i < 500; ++i)
        out[i] = static_cast<char16_t>(it->second[i]);
    out[std::min<std::size_t>(it->second.size(), 500)] = 0;
    return 0;
}
#endif
}
