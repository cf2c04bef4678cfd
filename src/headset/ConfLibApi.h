#pragma once
// The calling convention of the headset chip's configuration library, as loaded at run time.
// Every entry point returns 0 on success.

#include <cstdint>

extern "C" {

// The identity record of one audio endpoint, passed by value to every property call.
struct XearDevice {
    std::int32_t identifier;
    std::int32_t type;
    std::int32_t third;
    std::int32_t state;
};

using ConfLibInitFn = int (*)();
using CreateDeviceListFn = int (*)();
// list: 0 playback, 1 capture.
using GetDeviceCountFn = int (*)(int list, int* count);
using GetDeviceByIdFn = int (*)(int list, int index, XearDevice* device);
// name: UTF-16, zero-terminated. A read leaves the value as zero-terminated UTF-16 text in
// *value; a write passes a 32-bit integer or float there. *extra carries a channel number or a
// small record where the property takes one (extra may be null). set: 1 write, 0 read.
using PropertyControlFn = int (*)(XearDevice device, const char16_t* name, void** value, void** extra,
                                  int set);
}

namespace zv::headset {

// The library's file below the data folder.
inline constexpr const char* kConfLibRelativePath = "SDK/libosConfLib.so";

} // namespace zv::headset
