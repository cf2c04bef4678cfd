#pragma once
// The firmware of one device: its memory areas and the command handler of the 64-byte protocol.
// Pure and single-threaded; the simulator serialises access.

#include "sim/Simulator.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zv::sim {

inline constexpr std::size_t kReportSize = 64;
inline constexpr std::uint8_t kCommandReportId = 4;
inline constexpr std::uint8_t kNotifyReportId = 3;
inline constexpr std::uint8_t kHeadsetLedReportId = 0xFF;
inline constexpr std::size_t kHeadsetLedReportSize = 17;
inline constexpr std::size_t kMaxPayload = 56;
inline constexpr std::size_t kReceiverMaxPayload = 24; // what one report through a receiver carries
inline constexpr std::uint8_t kStatusOk = 0x00;
inline constexpr std::uint8_t kStatusUnsupported = 0xFF; // command not known to this device
inline constexpr std::uint8_t kStatusRefused = 0xFE;     // bad checksum, length or address
inline constexpr std::uint8_t kReceiverAnswer = 0xAA;

namespace cmd {
inline constexpr std::uint8_t BeginConfig = 0x01, EndConfig = 0x02, ReadDeviceInfo = 0x03, ReadMemory = 0x05,
                              WriteMemory = 0x06, ReadConfigBlock = 0x07, WriteConfigBlock = 0x09,
                              ReadPage = 0x0A, WritePage = 0x0B, SendLightFrame = 0x12, WriteMacroData = 0x15,
                              WriteShootData = 0x17, ReadStatus = 0x1A, ReadLedMap = 0x1B,
                              ClaimLighting = 0x1C, QueryLink = 0xAA;
}
const char* commandName(std::uint8_t code); // "WriteMemory", ... or "unknown"

using Report = std::array<std::uint8_t, kReportSize>;

// Sum of bytes 3..63.
std::uint16_t checksum(std::span<const std::uint8_t, kReportSize> report);
void setChecksum(Report& report);

// A reply to `request` with no data: report id, command, length and address echoed, status.
Report makeReply(const Report& request, std::uint8_t status);

// The reply of a receiver whose device does not answer (command code 0xAA, byte 8 = 0).
Report receiverAnswer(const Report& request);
// The receiver's own answer to QueryLink.
Report linkAnswer(const Report& request, bool up);

// Factory facts shared with tests and the command line.
int keySlotCount(Kind kind); // N
int ledCount(Kind kind);     // LEDs of the light frame
std::array<std::uint8_t, 3> factoryKeyCode(Kind kind, int slot);
std::uint16_t productId(Kind kind, Link link);
std::uint16_t firmwareVersion(Kind kind, Link link); // USB device release (bcdDevice)
bool hasReceiver(Kind kind);                         // mouse and keyboard
std::uint16_t vendorId(Kind kind);
std::vector<int> interfaceNumbers(Kind kind, Link link); // the HID interfaces of a connection
std::vector<std::uint8_t> reportDescriptor(Kind kind, Link link, int interfaceNumber);

class Firmware {
public:
    explicit Firmware(Kind kind);
    Kind kind() const { return kind_; }

    // Counts a request that reached the device (executed or not).
    void count(std::uint8_t command);
    // Runs one command and returns its reply.
    Report execute(const Report& request);
    // A 17-byte LED output report (headset); false when not accepted.
    bool ledReport(std::span<const std::uint8_t> report);

    std::vector<std::uint8_t>& area(Area a);
    const std::vector<std::uint8_t>& area(Area a) const;

    void onLinkChange(bool wiredAttached); // updates the charging and link bytes of the status

    LightFrames lightFrames() const { return frames_; }
    HeadsetLeds headsetLeds() const { return leds_; }
    std::uint64_t requests(int command) const;
    bool inConfig() const { return inConfig_; }
    bool lightingClaimed() const { return claimed_; }

private:
    bool supports(std::uint8_t command) const;
    std::uint8_t readArea(Area a, std::size_t addr, std::size_t len, Report& reply) const;
    std::uint8_t writeArea(Area a, std::size_t addr, std::span<const std::uint8_t> data);
    void lightChunk(std::size_t addr, std::span<const std::uint8_t> data);
    void factoryReset();

    Kind kind_;
    std::vector<std::uint8_t> info_, memory_, keyTable_, ledMap_, pages_, macro_, recoil_, status_;
    std::vector<std::uint8_t> frameBuffer_;
    LightFrames frames_;
    HeadsetLeds leds_;
    std::array<std::uint64_t, 257> counts_{}; // per command code, [256] = all
    bool inConfig_ = false;
    bool claimed_ = false;
};

} // namespace zv::sim
