#pragma once
// The wire between the program's simulator HID backend and zentrovi-devsim.
//
// A Unix SOCK_SEQPACKET socket at a filesystem path. Every connection starts with one request
// message from the client (ASCII, no terminator):
//
//   "LIST"       The server answers one message per present USB interface,
//                  "IFACE <id> <vid> <pid> <ver> <mi> <descriptor>"
//                (id: decimal, stable while the interface stays plugged and new after each
//                plug; vid, pid, ver: four lower-case hex digits, ver being the USB device
//                release (bcdDevice, the firmware version); mi: interface number, decimal;
//                descriptor: the HID report descriptor as lower-case hex), then "END", then closes.
//   "OPEN <id>"  The server answers "OK" or "ERR <reason>". From then on every message is one
//                report, first byte the report id (0 where the interface has none):
//                client -> server: output reports; server -> client: input reports.
//                The server closes the connection when the interface is unplugged.
//
// The client turns each listed interface into paths exactly as it does for hidraw: one path per
// top-level collection of the descriptor, "devsim:<id>#vid_320f&pid_7c1f&mi_01&col02".

#include <cstddef>
#include <string_view>

namespace zv::devsim {

inline constexpr std::string_view kEnvSocket = "ZENTROVI_DEVSIM"; // socket path for the program
inline constexpr std::string_view kPathPrefix = "devsim:";
inline constexpr std::string_view kList = "LIST";
inline constexpr std::string_view kOpen = "OPEN ";
inline constexpr std::string_view kIface = "IFACE ";
inline constexpr std::string_view kEnd = "END";
inline constexpr std::string_view kOk = "OK";
inline constexpr std::string_view kErr = "ERR ";
inline constexpr std::size_t kMaxMessage = 65536; // larger than any listing line or report

} // namespace zv::devsim
