#pragma once
// The device simulator: the firmware of every device kind behind a seqpacket socket that speaks
// the wire of common/DevsimWire.h. The socket is served on the simulator's own thread; every
// public operation is thread-safe and may be called while clients are connected.
//
// A "device" is one physical mouse, keyboard, mouse pad or headset with its memory. It can be
// reached by cable, through its receiver, or both at once (attach/detach), each connection
// presenting its USB interfaces. Interface ids are handed out afresh on every plug.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zv::sim {

enum class Kind { Mouse, Keyboard, MousePad, Headset };
enum class Link { Wired, Receiver };

// Memory areas of a device, as the commands of the 64-byte protocol see them.
enum class Area {
    Info,     // device information record (34 bytes, ReadDeviceInfo)
    Memory,   // ReadMemory / WriteMemory: current profile at 0, profile records
    KeyTable, // configuration block (512 bytes, N slots x 3 bytes used)
    LedMap,   // LED index of each key slot (keyboard)
    Pages,    // ten custom colour pages of 512 bytes (keyboard)
    Macro,    // macro area (keyboard 7168 bytes, mouse 128 x info byte 6)
    Recoil,   // bullet-trajectory area (mouse)
    Status,   // status block (6 bytes used)
};

// Faults applied to the device's next command replies.
enum class Fault {
    None,
    Late,         // the reply leaves after `delay`
    NoAnswer,     // the request is dropped unexecuted, nothing comes back
    StatusFF,     // refused unexecuted with status 0xFF
    StatusFE,     // refused unexecuted with status 0xFE
    WrongCommand, // executed, but the reply carries another command code
    ExtraReply,   // executed; a stale reply with another command code comes first
    Garbage,      // executed, but the reply is random bytes (report id kept)
};

struct FaultSpec {
    Fault fault = Fault::None;
    int count = 1;                         // replies affected; negative: until cleared
    std::chrono::milliseconds delay{1500}; // for Late
    int command = -1;                      // only requests with this command code; -1: any
};

struct InterfaceInfo {
    int id = 0;
    int device = 0;
    Link link = Link::Wired;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t version = 0; // USB device release: the firmware version
    int interfaceNumber = 0;
    std::vector<std::uint8_t> descriptor;
    int connections = 0; // open (OPEN) connections
};

struct LightFrames {
    std::uint64_t count = 0;        // complete frames received
    std::vector<std::uint8_t> last; // the last complete frame (3 bytes per LED)
};

struct HeadsetLeds {
    std::uint64_t reports = 0;  // well-formed 17-byte LED reports received
    std::uint64_t rejected = 0; // reports with an unknown side or channel code
    std::array<std::uint8_t, 17> last{};
    // Colours as the reports left them: [side 0 = 0x22, 1 = 0x44][LED 0..12][red, green, blue].
    std::array<std::array<std::array<std::uint8_t, 3>, 13>, 2> rgb{};
};

struct TrafficEvent {
    enum class Type {
        Plug,    // an interface appeared
        Unplug,  // an interface disappeared
        Link,    // receiver link up or down
        List,    // a client listed the interfaces
        Open,    // a client opened an interface
        Close,   // a client connection ended
        Request, // host -> device command report
        Reply,   // device -> host command reply (as sent)
        Report,  // other host -> device report (headset LEDs)
        Input,   // device -> host notification report
        Fault,   // a fault was applied
        Note,    // anything else worth a line
    };
    Type type = Type::Note;
    int device = 0; // 0 when not about one device
    int iface = 0;  // 0 when not about one interface
    std::vector<std::uint8_t> bytes;
    std::string text;    // one line for a person
    bool stream = false; // light frames, LED reports, listings: the steady background traffic
};
using Observer = std::function<void(const TrafficEvent&)>;

std::string_view kindName(Kind kind); // "mouse", "keyboard", "pad", "headset"
std::string_view linkName(Link link); // "wired", "receiver"

class Simulator {
public:
    // Listens at once (an old socket file at the path is replaced) and serves on its own thread.
    // Throws std::system_error when the socket cannot be set up.
    explicit Simulator(std::filesystem::path socketPath);
    ~Simulator(); // stops, closes every connection, removes the socket file
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    const std::filesystem::path& socketPath() const;

    // Devices and their connections.
    // A new device on that connection; returns its handle (0 for a receiver of a kind without one:
    // only the mouse and the keyboard have a receiver).
    int plug(Kind kind, Link link = Link::Wired);
    void unplug(int device);            // all its connections; the device is forgotten
    void attach(int device, Link link); // add the other connection (cable or receiver)
    void detach(int device, Link link); // remove one connection, the device stays
    bool attached(int device, Link link) const;
    Kind kind(int device) const;
    std::vector<int> devices() const;

    // Single interfaces (ids as listed); plugInterface returns the new id, 0 when unknown.
    std::vector<InterfaceInfo> interfaces() const;
    void unplugInterface(int iface);
    int plugInterface(int device, Link link, int interfaceNumber);

    // The device behind a receiver: out of range (down) or reachable (up, the default).
    void setLinkUp(int device, bool up);
    bool linkUp(int device) const;

    // Faults, queued per device and consumed in order by matching requests.
    void addFault(int device, const FaultSpec& fault);
    void clearFaults(int device);
    int pendingFaults(int device) const;

    // Model the 1 ms interrupt interval: each interface sends at most one input report per
    // millisecond, and no reply leaves before the next frame. Off by default.
    void setUsbInterval(bool on);
    bool usbInterval() const;

    // Input from the device's notification collection (wired when attached, else the receiver
    // while the link is up). Codes go out as they are given.
    void notify(int device, std::uint16_t code);
    void pressKey(int device, int slot);                        // 1280 + slot
    void releaseKey(int device, int slot);                      // 1536 + slot
    void click(int device);                                     // 1027
    void requestSync(int device, bool profilesChanged = false); // 1025, or 1026
    // Switch the onboard profile (and for the mouse the DPI stage, -1 = keep) as the device's
    // own buttons do: memory updated, then the notification (mouse 0x10xx/0x11xx, keyboard
    // 0x10xx, mouse pad and headset a sync request).
    void switchProfile(int device, int profile, int dpiStage = -1);

    // Memory. Reads past an area's end return fewer bytes; writes past it are cut.
    std::size_t areaSize(int device, Area area) const;
    std::vector<std::uint8_t> read(int device, Area area, std::size_t address, std::size_t length) const;
    void write(int device, Area area, std::size_t address, std::span<const std::uint8_t> bytes);
    void setStatus(int device, const std::array<std::uint8_t, 6>& status);
    std::array<std::uint8_t, 6> status(int device) const;

    // What the host has done to the device.
    LightFrames lightFrames(int device) const;
    HeadsetLeds headsetLeds(int device) const;
    std::uint64_t requests(int device, int command = -1) const; // command requests received
    bool inConfig(int device) const;                            // between BeginConfig and EndConfig
    bool lightingClaimed(int device) const;                     // ClaimLighting received (keyboard)

    // Traffic observer; called on the simulator's thread and the callers', never under its lock (it may
    // call back into the simulator). The lines also go to the debug channel "sim" when enabled.
    void setObserver(Observer observer);

    // Waits until pred() holds; pred is re-checked whenever the simulator's state changes (and at
    // least every 10 ms). Returns the last value of pred().
    bool waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zv::sim
