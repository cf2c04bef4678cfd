#pragma once
// The program's debug output: short texts and hex dumps, off unless a channel is enabled.
// Code below the UI (no Qt) writes here; the UI layer installs a sink that forwards each channel
// to its Qt logging category ("zentrovi.hid", ...), so QT_LOGGING_RULES switches them on.
// Without a sink, ZENTROVI_DEBUG=hid,devices,... (or "all") writes the channels to stderr.

#include <string_view>

namespace zv::log {

enum class Channel { Hid, Devices, Profiles, Lighting, Macros, Audio, Ui, App, Sim, Count };

// "hid", "devices", ... : the tail of the channel's logging category name.
std::string_view channelName(Channel c);

using Sink = void (*)(Channel, std::string_view text);
// Sets the sink and which channels it wants (bit 1 << channel); nullptr restores the default.
void setSink(Sink sink, unsigned enabledMask);

// Cheap check, so callers skip formatting a dump nobody reads.
bool enabled(Channel c);
void write(Channel c, std::string_view text);

} // namespace zv::log
