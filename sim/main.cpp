// zentrovi-devsim: the device simulator on the command line.

#include "common/DevsimWire.h"
#include "sim/Firmware.h"
#include "sim/Simulator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

using namespace zv::sim;

namespace {

const char* kHelp = R"(Usage: zentrovi-devsim [OPTIONS] [DEVICE...]

Emulates the maker's mouse, keyboard, mouse pad and headset (their USB interfaces, report
descriptors, firmware and memory) for the program's devsim backend. The program finds it through
the socket given to its --devsim option or in ZENTROVI_DEVSIM.

DEVICE is mouse, keyboard, pad or headset; mouse and keyboard may end in @receiver to plug the
device's 2.4 GHz receiver instead of its cable (@wired is the default). Example:

  zentrovi-devsim mouse@receiver keyboard

Options:
  -s, --socket PATH   socket to listen on; default $ZENTROVI_DEVSIM, else
                      $XDG_RUNTIME_DIR/zentrovi-devsim.sock, else /tmp/zentrovi-devsim-UID.sock
      --usb-interval  model the 1 ms USB interrupt interval (one input report per ms per interface)
  -v, --verbose       print every report with its bytes, light frames and listings included
  -q, --quiet         print only the answers to commands
  -h, --help          this text

Once running it reads commands from standard input, one per line ("help" lists them), and prints
what happens: plugs, opened interfaces, every command exchange, faults and events. The steady
light-frame and LED traffic is summed up every two seconds unless --verbose is given. It stops on
"quit", Ctrl-C or SIGTERM; when standard input ends it keeps serving until a signal.
)";

// syntaxOf parses this text, so its layout is a rule: each command line starts with exactly two
// spaces and the syntax, and at least two spaces separate the syntax from its description.
// Continuation lines start with more spaces. Breaking this changes the usage messages and also
// which words run() treats as known commands.
const char* kCommands = R"(Commands (DEV is a device number, see "list"):
  list                              devices and their interfaces
  plug KIND [wired|receiver]        plug a new device (KIND: mouse keyboard pad headset)
  unplug DEV                        unplug every connection of the device
  attach DEV wired|receiver         add the device's cable or receiver
  detach DEV wired|receiver         remove the device's cable or receiver
  iface-unplug ID                   unplug one interface (ID as listed)
  iface-plug DEV wired|receiver MI  plug interface number MI again
  link DEV up|down                  the device comes into or goes out of the receiver's range
  sleep DEV | wake DEV              the same: asleep, the receiver answers for it
  press DEV SLOT | release DEV SLOT | tap DEV SLOT
                                    key slot events (1280 + slot, 1536 + slot)
  click DEV                         a click event (1027)
  notify DEV CODE                   any event code (decimal or 0x...)
  sync DEV [changed]                sync request (1025; 1026 with "changed")
  profile DEV P [DPI]               switch the onboard profile (and DPI stage) as the device does
  status DEV [B0 B1 B2 B3 B4 B5]    show or set the 6-byte status block
  fault DEV TYPE [COUNT [MS [CMD]]] TYPE: late noanswer ff fe wrongcmd extra garbage, or clear;
                                    COUNT replies (-1 until cleared), MS for late, CMD filter
  usb on|off                        the 1 ms interrupt interval model
  dump DEV AREA [ADDR [LEN]]        AREA: info memory keys ledmap pages macro recoil status
  poke DEV AREA ADDR BYTE...        write bytes into an area
  frames DEV                        light frames received and the last one
  leds DEV                          headset LED reports received and the colours
  verbose on|off                    print every report, or only the interesting ones
  help | quit
)";

// Lines come from the observer (the simulator's thread and the callers') and from the command
// loop, so each say() holds this lock to keep whole lines from interleaving.
std::mutex printMutex;
// Atomic because observe reads it on the simulator's thread while the command loop writes it.
std::atomic<bool> verbose{false};
std::atomic<bool> quiet{false};
// Self-pipe for signals: onSignal writes one byte to end 1 and the main loop polls end 0. Both
// ends stay -1 until main creates the pipe, which it does before installing the handlers.
int signalPipe[2] = {-1, -1};

// Each call writes one line and flushes it, so output appears at once even when stdout is a pipe
// or a file.
void say(const std::string& line) {
    std::lock_guard lk(printMutex);
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Formats up to n bytes starting at `from`, stopping at the end of b, with an extra space after
// every eighth byte. For example, 10 bytes from 0 give "00 01 02 03 04 05 06 07  08 09". It
// returns an empty string when `from` is past the end.
std::string hexLine(const std::vector<std::uint8_t>& b, std::size_t from, std::size_t n) {
    std::string s;
    char t[4];
    for (std::size_t i = from; i < from + n && i < b.size(); ++i) {
        std::snprintf(t, sizeof t, "%02x", b[i]);
        if (i != from) s += (i - from) % 8 == 0 ? "  " : " ";
        s += t;
    }
    return s;
}

// Prints 16 bytes per line, each labelled with base + i. A dump read from address 0x20 therefore
// shows the real addresses 0020, 0030 and so on.
void dumpBytes(const std::vector<std::uint8_t>& b, std::size_t base) {
    for (std::size_t i = 0; i < b.size(); i += 16) {
        char head[16];
        std::snprintf(head, sizeof head, "  %04zx  ", base + i);
        say(head + hexLine(b, i, 16));
    }
}

// Sums of the steady traffic per device, printed every two seconds.
struct StreamStats {
    std::mutex m;
    // Device handle, then label ("light-frame chunks" or "LED reports"), then count.
    // printStreamStats empties it every period.
    std::map<int, std::map<std::string, std::uint64_t>> counts;
} streamStats;

// Runs on whichever thread raised the event. Quiet drops everything. Without verbose, stream
// events are never printed: listings are dropped, stream requests and reports are counted for the
// two-second summary, and any other stream type is dropped. With verbose, up to 64 payload bytes
// follow the text line, in two rows of 32.
void observe(const TrafficEvent& e) {
    if (quiet.load()) return;
    if (e.stream && !verbose.load()) {
        if (e.type == TrafficEvent::Type::List) return;
        std::lock_guard lk(streamStats.m);
        if (e.type == TrafficEvent::Type::Request) ++streamStats.counts[e.device]["light-frame chunks"];
        if (e.type == TrafficEvent::Type::Report) ++streamStats.counts[e.device]["LED reports"];
        return;
    }
    say(e.text);
    if (verbose.load() && !e.bytes.empty()) {
        say("         " + hexLine(e.bytes, 0, 32));
        if (e.bytes.size() > 32) say("         " + hexLine(e.bytes, 32, 32));
    }
}

// Swaps the map out under the lock, so say() runs without holding streamStats.m and each period
// counts from zero. It prints nothing if no stream traffic arrived.
void printStreamStats() {
    std::map<int, std::map<std::string, std::uint64_t>> counts;
    {
        std::lock_guard lk(streamStats.m);
        counts.swap(streamStats.counts);
    }
    for (auto& [dev, m] : counts)
        for (auto& [what, n] : m)
            say("  device " + std::to_string(dev) + ": " + std::to_string(n) + " " + what + " in 2 s");
}

// Also accepts the short aliases kb, mousepad and hs alongside the documented names.
std::optional<Kind> parseKind(const std::string& s) {
    if (s == "mouse") return Kind::Mouse;
    if (s == "keyboard" || s == "kb") return Kind::Keyboard;
    if (s == "pad" || s == "mousepad") return Kind::MousePad;
    if (s == "headset" || s == "hs") return Kind::Headset;
    return std::nullopt;
}

// Also accepts cable, rx and wireless alongside the documented names.
std::optional<Link> parseLink(const std::string& s) {
    if (s == "wired" || s == "cable") return Link::Wired;
    if (s == "receiver" || s == "rx" || s == "wireless") return Link::Receiver;
    return std::nullopt;
}

std::optional<Area> parseArea(const std::string& s) {
    static const std::map<std::string, Area> names{{"info", Area::Info},         {"memory", Area::Memory},
                                                   {"mem", Area::Memory},        {"keys", Area::KeyTable},
                                                   {"keytable", Area::KeyTable}, {"ledmap", Area::LedMap},
                                                   {"pages", Area::Pages},       {"macro", Area::Macro},
                                                   {"recoil", Area::Recoil},     {"status", Area::Status}};
    auto it = names.find(s);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Base 0 reads "0x1f" as hex, a leading 0 as octal and anything else as decimal. The whole word
// must be consumed, so "12a" is refused. The empty check matters because strtol on "" leaves end
// at the terminator and would yield 0.
std::optional<long> parseNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 0);
    if (*end != '\0') return std::nullopt;
    return v;
}

std::optional<Fault> parseFault(const std::string& s) {
    static const std::map<std::string, Fault> names{
        {"late", Fault::Late},      {"noanswer", Fault::NoAnswer},     {"ff", Fault::StatusFF},
        {"fe", Fault::StatusFE},    {"wrongcmd", Fault::WrongCommand}, {"extra", Fault::ExtraReply},
        {"garbage", Fault::Garbage}};
    auto it = names.find(s);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Builds the one-line summary used by plug and list. The link state is shown only when the
// receiver connection is attached.
std::string describe(Simulator& sim, int dev) {
    std::string s = "device " + std::to_string(dev) + ": " + std::string(kindName(sim.kind(dev)));
    if (sim.attached(dev, Link::Wired)) s += ", cable";
    if (sim.attached(dev, Link::Receiver))
        s += std::string(", receiver (link ") + (sim.linkUp(dev) ? "up)" : "down)");
    return s;
}

// Takes the interface snapshot once and groups it by the device field under each device. An
// interface whose device is not among devices() is not printed.
void list(Simulator& sim) {
    const auto ifaces = sim.interfaces();
    if (sim.devices().empty()) say("no devices");
    for (int d : sim.devices()) {
        say(describe(sim, d));
        for (const auto& i : ifaces) {
            if (i.device != d) continue;
            char line[160];
            std::snprintf(line, sizeof line,
                          "  interface %d: %s %04x:%04x release %04x mi %d, %zu-byte descriptor, %d open",
                          i.id, linkName(i.link).data(), i.vendorId, i.productId, i.version,
                          i.interfaceNumber, i.descriptor.size(), i.connections);
            say(line);
        }
    }
}

// The syntax line of a command from the command list, empty for an unknown command.
std::string syntaxOf(const std::string& command) {
    // Walks kCommands line by line. The syntax of a line is the text from column 2 up to the first
    // double space. For example, "  plug KIND [wired|receiver]        plug ..." yields "plug KIND
    // [wired|receiver]". A command matches any word of that syntax, so "wake" finds the sleep line
    // and "tap" finds the press line.
    std::istringstream in(kCommands);
    for (std::string l; std::getline(in, l);) {
        if (l.size() < 3 || l[2] == ' ') continue; // a description's second line
        const std::string syntax =
            l.substr(2, l.find("  ", 2) == std::string::npos ? std::string::npos : l.find("  ", 2) - 2);
        std::istringstream words(syntax);
        for (std::string w; words >> w;)
            if (w == command) return syntax;
    }
    return {};
}

// Runs one command line; returns false on quit.
bool run(Simulator& sim, const std::string& line) {
    // Splits on whitespace. Empty lines and lines whose first word starts with '#' are ignored, so
    // scripts piped to standard input can carry comments.
    std::istringstream in(line);
    std::vector<std::string> a;
    for (std::string w; in >> w;) a.push_back(w);
    if (a.empty() || a[0][0] == '#') return true;
    const std::string& c = a[0];
    // Gives nullopt both for a missing word and for a word that is not a number. notNumber tells
    // the two cases apart by the word count.
    auto num = [&](std::size_t i) -> std::optional<long> {
        return i < a.size() ? parseNumber(a[i]) : std::nullopt;
    };
    // Accepts a handle only if it is currently in devices(), so a stale or invented number is
    // refused here before any simulator call.
    auto device = [&]() -> std::optional<int> {
        auto d = num(1);
        if (!d) return std::nullopt;
        for (int h : sim.devices())
            if (h == *d) return h;
        return std::nullopt;
    };
    // Every refusal names the problem.
    auto bad = [&](const std::string& why) {
        // Echoes the whole input line after "? ". It returns true so the command loop keeps going
        // after a refusal.
        say("? " + line + ": " + why);
        return true;
    };
    // Shows the command's syntax line from kCommands, or "unknown command" when syntaxOf finds
    // none.
    auto usage = [&] {
        const std::string syntax = syntaxOf(c);
        return bad(syntax.empty() ? "unknown command \"" + c + "\" (try \"help\")" : "usage: " + syntax);
    };
    auto notNumber = [&](std::size_t i) {
        return bad(i < a.size() ? "\"" + a[i] + "\" is not a number" : "a number is missing");
    };
    auto badKind = [&](const std::string& k) {
        return bad("unknown device kind \"" + k + "\" (mouse keyboard pad headset)");
    };
    auto badLink = [&](const std::string& l) {
        return bad("unknown connection \"" + l + "\" (wired receiver)");
    };

    // Commands that take no device are handled first. Each returns early with a complete answer.
    if (c == "quit" || c == "exit") return false;
    if (c == "help") {
        say(kCommands);
        return true;
    }
    if (c == "list" || c == "devices") {
        list(sim);
        return true;
    }
    if (c == "usb" && a.size() == 2) {
        // Any word other than "on" turns the model off. The reply reads the state back from the
        // simulator.
        sim.setUsbInterval(a[1] == "on");
        say(std::string("1 ms interval model ") + (sim.usbInterval() ? "on" : "off"));
        return true;
    }
    if (c == "verbose" && a.size() == 2) {
        // Only changes what observe prints and sends no confirmation. Any word other than "on"
        // means off.
        verbose = a[1] == "on";
        return true;
    }
    if (c == "plug" && a.size() >= 2) {
        auto k = parseKind(a[1]);
        // The link defaults to wired. A third word that is not a known link is refused only after
        // the kind has been checked.
        auto l = a.size() > 2 ? parseLink(a[2]) : std::optional<Link>(Link::Wired);
        if (!k) return badKind(a[1]);
        if (!l) return badLink(a[2]);
        // plug returns 0 for a receiver of a kind that has none, for example "plug pad receiver".
        const int d = sim.plug(*k, *l);
        say(d ? describe(sim, d) : "a " + a[1] + " has no receiver");
        return true;
    }
    if (c == "iface-unplug" && a.size() == 2) {
        auto id = num(1);
        if (!id) return notNumber(1);
        // No message is printed here. What happens to an unknown id is up to the simulator.
        sim.unplugInterface(static_cast<int>(*id));
        return true;
    }
    // The commands without a device that got here had the wrong number of words.
    if (syntaxOf(c).empty() || a.size() < 2 || c == "usb" || c == "verbose" || c == "plug" ||
        c == "iface-unplug")
        return usage();
    // From here on, a[1] must name a live device.
    const auto d = device();
    // Separates a number that names no device from a word that is not a number.
    if (!d)
        return num(1) ? bad("no device " + a[1] + " (see \"list\")")
                      : bad("\"" + a[1] + "\" is not a device number");
    if (c == "unplug") {
        // The word count is not checked, so extra words after the device are ignored.
        sim.unplug(*d);
    } else if ((c == "attach" || c == "detach") && a.size() == 3) {
        auto l = parseLink(a[2]);
        if (!l) return badLink(a[2]);
        if (c == "attach")
            sim.attach(*d, *l);
        else
            sim.detach(*d, *l);
    } else if (c == "iface-plug" && a.size() == 4) {
        auto l = parseLink(a[2]);
        auto mi = num(3);
        if (!l) return badLink(a[2]);
        if (!mi) return notNumber(3);
        if (sim.plugInterface(*d, *l, static_cast<int>(*mi)) == 0) say("no such interface on that device");
    } else if (c == "link" && a.size() == 3) {
        // Any word other than "up" takes the link down.
        sim.setLinkUp(*d, a[2] == "up");
    } else if (c == "sleep" || c == "wake") {
        // sleep takes the link down and wake brings it up, the same as "link DEV down|up".
        sim.setLinkUp(*d, c == "wake");
    } else if ((c == "press" || c == "release" || c == "tap") && a.size() == 3) {
        auto slot = num(2);
        if (!slot) return notNumber(2);
        // tap sends the press event and then the release event. press and release send one each.
        if (c != "release") sim.pressKey(*d, static_cast<int>(*slot));
        if (c != "press") sim.releaseKey(*d, static_cast<int>(*slot));
    } else if (c == "click") {
        sim.click(*d);
    } else if (c == "notify" && a.size() == 3) {
        auto code = num(2);
        if (!code) return notNumber(2);
        // The code is cut to 16 bits, so for example 70000 goes out as 4464.
        sim.notify(*d, static_cast<std::uint16_t>(*code));
    } else if (c == "sync") {
        // Any third word other than "changed" gives the plain sync request, 1025.
        sim.requestSync(*d, a.size() > 2 && a[2] == "changed");
    } else if (c == "profile" && a.size() >= 3) {
        auto p = num(2);
        // Without a fourth word the DPI stage is -1, which switchProfile treats as "keep".
        auto dpi = a.size() > 3 ? num(3) : std::optional<long>(-1);
        if (!p) return notNumber(2);
        if (!dpi) return notNumber(3);
        sim.switchProfile(*d, static_cast<int>(*p), static_cast<int>(*dpi));
    } else if (c == "status") {
        // Eight words are the command, DEV and six bytes. Each value keeps only its low 8 bits
        // (0x1ff becomes 0xff). With just two words the status is only shown.
        if (a.size() == 8) {
            std::array<std::uint8_t, 6> s{};
            for (std::size_t i = 0; i < 6; ++i) {
                auto v = num(2 + i);
                if (!v) return notNumber(2 + i);
                s[i] = static_cast<std::uint8_t>(*v);
            }
            sim.setStatus(*d, s);
        } else if (a.size() != 2) {
            return usage();
        }
        const auto s = sim.status(*d);
        // Only bytes 0, 1, 3 and 5 get labels. Bytes 2 and 4 appear only in the hex part.
        say("status " + hexLine(std::vector<std::uint8_t>(s.begin(), s.end()), 0, 6) + "  (charge " +
            std::to_string(s[0]) + "%, state " + std::to_string(s[1]) + ", link " + std::to_string(s[3]) +
            ", phone " + std::to_string(s[5]) + ")");
    } else if (c == "fault" && a.size() >= 3) {
        // "clear" empties the device's whole queue, whatever the remaining words.
        if (a[2] == "clear") {
            sim.clearFaults(*d);
            say("faults cleared");
            return true;
        }
        auto f = parseFault(a[2]);
        // Starts from the FaultSpec defaults: count 1, delay 1500 ms, any command. The optional
        // numbers are positional, so giving CMD requires COUNT and MS too.
        FaultSpec planned;
        if (!f)
            return bad("unknown fault \"" + a[2] + "\" (late noanswer ff fe wrongcmd extra garbage clear)");
        planned.fault = *f;
        if (a.size() > 3) {
            auto n = num(3);
            if (!n) return notNumber(3);
            planned.count = static_cast<int>(*n);
        }
        if (a.size() > 4) {
            auto ms = num(4);
            if (!ms) return notNumber(4);
            planned.delay = std::chrono::milliseconds(*ms);
        }
        if (a.size() > 5) {
            auto cmdCode = num(5);
            if (!cmdCode) return notNumber(5);
            planned.command = static_cast<int>(*cmdCode);
        }
        sim.addFault(*d, planned);
        // Reports the queue length after adding, including faults still pending from earlier
        // commands.
        say(std::to_string(sim.pendingFaults(*d)) + " fault(s) queued");
    } else if (c == "dump" && a.size() >= 3) {
        auto area = parseArea(a[2]);
        // The address defaults to 0. The length default needs the area size, so it is computed
        // after areaSize below: min(size, 256).
        auto addr = a.size() > 3 ? num(3) : std::optional<long>(0);
        if (!area)
            return bad("unknown area \"" + a[2] + "\" (info memory keys ledmap pages macro recoil status)");
        if (!addr || *addr < 0) return bad("the address must be a number from 0");
        const std::size_t size = sim.areaSize(*d, *area);
        auto len =
            a.size() > 4 ? num(4) : std::optional<long>(static_cast<long>(std::min<std::size_t>(size, 256)));
        if (!len || *len < 0) return bad("the length must be a number from 0");
        say(a[2] + ": " + std::to_string(size) + " bytes");
        // read returns fewer bytes past the area's end, so a dump near the end shows only what
        // exists. An address past the end prints the size line and no bytes.
        dumpBytes(sim.read(*d, *area, static_cast<std::size_t>(*addr), static_cast<std::size_t>(*len)),
                  static_cast<std::size_t>(*addr));
    } else if (c == "poke" && a.size() >= 5) {
        auto area = parseArea(a[2]);
        auto addr = num(3);
        if (!area)
            return bad("unknown area \"" + a[2] + "\" (info memory keys ledmap pages macro recoil status)");
        if (!addr || *addr < 0) return bad("the address must be a number from 0");
        std::vector<std::uint8_t> bytes;
        // Every word from the fifth on is one byte, cut to 8 bits. The reply counts the bytes
        // given, not how many fit, because write cuts anything past the area's end.
        for (std::size_t i = 4; i < a.size(); ++i) {
            auto v = num(i);
            if (!v) return notNumber(i);
            bytes.push_back(static_cast<std::uint8_t>(*v));
        }
        sim.write(*d, *area, static_cast<std::size_t>(*addr), bytes);
        say("wrote " + std::to_string(bytes.size()) + " bytes");
    } else if (c == "frames") {
        // The last frame is dumped only if at least one complete frame has arrived.
        const auto f = sim.lightFrames(*d);
        say(std::to_string(f.count) + " light frames");
        if (!f.last.empty()) dumpBytes(f.last, 0);
    } else if (c == "leds") {
        const auto l = sim.headsetLeds(*d);
        say(std::to_string(l.reports) + " LED reports, " + std::to_string(l.rejected) + " rejected");
        // Row 0 is side 0x22 and row 1 is side 0x44, as in HeadsetLeds. Each of the 13 LEDs is
        // printed as RRGGBB hex.
        for (std::size_t side = 0; side < 2; ++side) {
            std::string s = side == 0 ? "  side 0x22:" : "  side 0x44:";
            char t[16];
            for (const auto& rgb : l.rgb[side]) {
                std::snprintf(t, sizeof t, " %02x%02x%02x", rgb[0], rgb[1], rgb[2]);
                s += t;
            }
            say(s);
        }
    } else {
        return usage();
    }
    return true;
}

// Checks three places in order: the variable named by kEnvSocket, then XDG_RUNTIME_DIR, then a
// per-user file in /tmp. A variable that is set but empty is skipped.
std::filesystem::path defaultSocket() {
    if (const char* e = std::getenv(std::string(zv::devsim::kEnvSocket).c_str()); e && *e) return e;
    if (const char* r = std::getenv("XDG_RUNTIME_DIR"); r && *r)
        return std::filesystem::path(r) / "zentrovi-devsim.sock";
    return "/tmp/zentrovi-devsim-" + std::to_string(::getuid()) + ".sock";
}

// Only writes one byte to the self-pipe, since write is async-signal-safe. The main loop does the
// actual stopping.
void onSignal(int) {
    const char b = 1;
    [[maybe_unused]] auto r = ::write(signalPipe[1], &b, 1);
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path socket;
    bool usb = false;
    std::vector<std::pair<Kind, Link>> plugs;
    // -h prints and exits before any socket is created. Every other word that is not an option is
    // a device to plug once listening.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kHelp, stdout);
            std::fputs("\n", stdout);
            std::fputs(kCommands, stdout);
            return 0;
        }
        if (arg == "-s" || arg == "--socket") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zentrovi-devsim: %s needs a socket path\n", arg.c_str());
                return 2;
            }
            socket = argv[++i];
        } else if (arg.rfind("--socket=", 0) == 0) {
            // Nine is the length of "--socket=". An empty value leaves the path empty, so the
            // default socket is used.
            socket = arg.substr(9);
        } else if (arg == "--usb-interval") {
            usb = true;
        } else if (arg == "-v" || arg == "--verbose") {
            verbose = true;
        } else if (arg == "-q" || arg == "--quiet") {
            quiet = true;
        } else {
            // Device words have the form KIND[@LINK], and no '@' means wired. A word starting with
            // '-' is reported as an unknown option before its kind is checked.
            const auto at = arg.find('@');
            auto k = parseKind(arg.substr(0, at));
            auto l =
                at == std::string::npos ? std::optional<Link>(Link::Wired) : parseLink(arg.substr(at + 1));
            const char* why = nullptr;
            if (arg.rfind('-', 0) == 0)
                why = "unknown option";
            else if (!k)
                why = "unknown device kind (mouse, keyboard, pad, headset)";
            else if (!l)
                why = "unknown connection (@wired, @receiver)";
            else if (*l == Link::Receiver && !hasReceiver(*k))
                why = "this device has no receiver; only mouse and keyboard may end in @receiver";
            if (why) {
                std::fprintf(stderr, "zentrovi-devsim: \"%s\": %s (see --help)\n", arg.c_str(), why);
                return 2;
            }
            plugs.emplace_back(*k, *l);
        }
    }
    if (socket.empty()) socket = defaultSocket();

    // The pipe is created before the handlers are installed, so onSignal never writes to -1.
    if (::pipe(signalPipe) != 0) return 1;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Ignoring SIGPIPE makes a write to a client that has gone away fail with EPIPE instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Held in an optional so a constructor that throws can be reported, and so the simulator can
    // be destroyed explicitly at the end.
    std::optional<Simulator> sim;
    try {
        sim.emplace(socket);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zentrovi-devsim: %s\n", e.what());
        return 1;
    }
    // The observer is set before the command-line devices are plugged, so their plug events are
    // printed.
    sim->setObserver(observe);
    sim->setUsbInterval(usb);
    say("zentrovi-devsim listening on " + socket.string());
    say("  for the program: ZENTROVI_DEVSIM=" + socket.string() + "  (type \"help\" for commands)");
    for (auto [k, l] : plugs)
        if (sim->plug(k, l) == 0) say("a " + std::string(kindName(k)) + " has no receiver");

    bool stdinOpen = true;
    std::string pending;
    auto nextStats = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        // After standard input ends, its fd is -1. poll ignores that entry, so the loop waits only
        // on the signal pipe and the stats timer.
        pollfd fds[2] = {{signalPipe[0], POLLIN, 0}, {stdinOpen ? STDIN_FILENO : -1, POLLIN, 0}};
        // Rounded up so poll does not wake just before the deadline. An overdue deadline is
        // clamped to a 0 ms wait.
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(nextStats - std::chrono::steady_clock::now());
        const int r = ::poll(fds, 2, static_cast<int>(std::max<long>(0, wait.count())));
        // nextStats advances by two seconds rather than restarting from now, so the summaries keep
        // a steady cadence.
        if (std::chrono::steady_clock::now() >= nextStats) {
            printStreamStats();
            nextStats += std::chrono::seconds(2);
        }
        // A timeout, or poll interrupted by a signal (EINTR), comes back here. A signal's byte is
        // then seen on the next pass.
        if (r <= 0) continue;
        // A pending signal wins over input that has not been read yet.
        if (fds[0].revents & POLLIN) break;
        // POLLHUP is included so the end of a pipe on standard input is noticed.
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            char buf[4096];
            const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
            // End of input or a read error: a last line without a newline is still run, and quit
            // there stops the program.
            if (n <= 0) {
                stdinOpen = false;
                if (!pending.empty() && !run(*sim, pending)) break;
                pending.clear();
                say("standard input closed; serving until Ctrl-C or SIGTERM");
                continue;
            }
            // A read can end in the middle of a line, so pending keeps the unterminated tail for
            // the next read.
            pending.append(buf, static_cast<std::size_t>(n));
            bool quit = false;
            for (std::size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, nl);
                pending.erase(0, nl + 1);
                // On quit, any lines still in pending are discarded.
                if (!run(*sim, line)) {
                    quit = true;
                    break;
                }
            }
            if (quit) break;
        }
    }
    // The last partial period is printed before stopping.
    printStreamStats();
    say("stopping");
    // Cleared first so traffic from the simulator's teardown is not printed.
    sim->setObserver(nullptr);
    // Destroying the simulator stops it, closes every connection and removes the socket file.
    sim.reset();
    return 0;
}
