/*
 * Simulates device firmware: per-kind factory facts, HID report descriptors, and a Firmware object
 * that keeps byte areas and answers 64-byte command reports. The constructor calls factoryReset,
 * which sizes and fills every area, including the status area that onLinkChange writes. A request
 * goes to execute, which checks the report id, checksum, support and length, then dispatches to
 * readArea or writeArea on the selected vector, or to lightChunk for frame data. Replies are built
 * by makeReply and resummed with setChecksum after any byte changes. Headset LED output reports
 * take the separate ledReport path.
 */
#include "sim/Firmware.h"

#include "sim/KeyboardFactoryColours.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zv::sim {

namespace {

// Code tables in the rows of the key layout.
// clang-format off
// Factory assignment codes of the mouse's slots: left, right, middle, forward, back, DPI up,
// DPI down, DPI cycle, special 0x1B, DPI shift, fire (interval 120, count 2).
constexpr std::array<std::array<std::uint8_t, 3>, 11> kMouseKeys{{
    {0x10, 0x01, 0x00}, {0x10, 0x02, 0x00}, {0x10, 0x04, 0x00}, {0x10, 0x10, 0x00},
    {0x10, 0x08, 0x00}, {0x13, 0x01, 0x00}, {0x13, 0x02, 0x00}, {0x13, 0x03, 0x00},
    {0xA0, 0x1B, 0x00}, {0x16, 0x90, 0x01}, {0x14, 0x78, 0x02},
}};

// The keyboard's slots follow the on-screen key positions 0..125.
constexpr std::array<std::uint8_t, 16> kKbRow0{0x29, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                               0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
// Keyboard positions 21 to 83, indexed as pos - 21; 63 entries.
constexpr std::array<std::uint8_t, 63> kKb21{
    0x35, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x2A, 0x49, 0x4A,
    0x4B, 0x53, 0x54, 0x55, 0x56, 0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13,
    0x2F, 0x30, 0x31, 0x4C, 0x4D, 0x4E, 0x5F, 0x60, 0x61, 0x32, 0x39, 0x04, 0x16, 0x07, 0x09, 0x0A,
    0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0x28, 0x5C, 0x5D, 0x5E, 0x8A, 0x8B, 0x90, 0x91, 0x88};
// Positions 85 to 94, indexed as pos - 85.
constexpr std::array<std::uint8_t, 10> kKb85{0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38};
// Positions 96 to 103, indexed as pos - 96.
constexpr std::array<std::uint8_t, 8> kKb96{0x52, 0x59, 0x5A, 0x5B, 0x87, 0x89, 0x64, 0x85};
// Positions 113 to 119, indexed as pos - 113.
constexpr std::array<std::uint8_t, 7> kKb113{0x50, 0x51, 0x4F, 0x62, 0x63, 0x58, 0x57};
// clang-format on

std::array<std::uint8_t, 3> keyboardCode(int pos) {
    // Type byte 0x20 with two parameters. For example, pos 0 gives {0x20, 0, 0x29} and pos 84
    // gives {0x20, 0x02, 0}.
    auto key = [](std::uint8_t p1, std::uint8_t p2) { return std::array<std::uint8_t, 3>{0x20, p1, p2}; };
    if (pos < 16) return key(0, kKbRow0[pos]);
    if (pos == 16) return {0xA0, 0x1B, 0x00};
    // Positions 17 to 20 use the media table with type 0x30; for example, pos 20 gives {0x30,
    // 0x92, 1}.
    if (pos <= 20) {
        constexpr std::array<std::array<std::uint8_t, 2>, 4> media{
            {{0xE9, 0}, {0xEA, 0}, {0xE2, 0}, {0x92, 1}}};
        return {0x30, media[pos - 17][0], media[pos - 17][1]};
    }
    if (pos <= 83) return key(0, kKb21[pos - 21]);
    if (pos == 84) return key(0x02, 0);
    if (pos <= 94) return key(0, kKb85[pos - 85]);
    if (pos == 95) return key(0x20, 0);
    if (pos <= 103) return key(0, kKb96[pos - 96]);
    if (pos == 104) return key(0, 0);
    if (pos == 105) return key(0x01, 0);
    if (pos == 106) return key(0x08, 0);
    if (pos == 107) return key(0x04, 0);
    if (pos == 108) return key(0, 0x2C);
    if (pos == 109) return key(0x40, 0);
    if (pos == 110) return {0xA0, 0x01, 0x00};
    if (pos == 111) return key(0, 0x65);
    if (pos == 112) return key(0x10, 0);
    if (pos <= 119) return key(0, kKb113[pos - 113]);
    // Positions 120 to 124 give {0xD0, 0xA2, 1} through {0xD0, 0xA2, 5}.
    if (pos <= 124) return {0xD0, 0xA2, static_cast<std::uint8_t>(pos - 119)};
    if (pos == 125) return key(0x80, 0);
    // Reached only by positions above 125; factoryKeyCode never passes those.
    return key(0, 0);
}

// Area sizes in bytes. Each read or write is also bounded by these, because an access past a
// vector's size is refused.
constexpr std::size_t kInfoSize = 34;
constexpr std::size_t kConfigBlock = 512;
constexpr std::size_t kLedMapSize = 170;
// Ten keyboard pages of 512 bytes give a 5120-byte page area.
constexpr std::size_t kPageSize = 512;
constexpr std::size_t kPages = 10;
constexpr std::size_t kStatusArea = 64;
constexpr std::uint8_t kMouseMacroUnits = 32;    // macro area = 128 x 32 bytes
constexpr std::uint8_t kKeyboardMacroUnits = 56; // 7168 bytes

// Room for the record of every profile an event can name (four bits): the host reads the record
// of whatever profile address 0 holds.
std::size_t memorySize(Kind k) {
    // The mouse gets 2048 bytes (16 records of 128). The pad and headset get 1024, and the
    // keyboard 512.
    switch (k) {
    case Kind::Mouse: return 16 * 128;
    case Kind::MousePad:
    case Kind::Headset: return 16 * 64; // lighting records 64 bytes apart
    default: return 512;
    }
}

// Little-endian: 1920 is stored as 0x80, 0x07. The caller must keep at + 1 inside v.
void put16(std::vector<std::uint8_t>& v, std::size_t at, unsigned value) {
    v[at] = static_cast<std::uint8_t>(value & 0xFF);
    v[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

} // namespace

const char* commandName(std::uint8_t code) {
    switch (code) {
    case cmd::BeginConfig: return "BeginConfig";
    case cmd::EndConfig: return "EndConfig";
    case cmd::ReadDeviceInfo: return "ReadDeviceInfo";
    case cmd::ReadMemory: return "ReadMemory";
    case cmd::WriteMemory: return "WriteMemory";
    case cmd::ReadConfigBlock: return "ReadConfigBlock";
    case cmd::WriteConfigBlock: return "WriteConfigBlock";
    case cmd::ReadPage: return "ReadPage";
    case cmd::WritePage: return "WritePage";
    case cmd::SendLightFrame: return "SendLightFrame";
    case cmd::WriteMacroData: return "WriteMacroData";
    case cmd::WriteShootData: return "WriteShootData";
    case cmd::ReadStatus: return "ReadStatus";
    case cmd::ReadLedMap: return "ReadLedMap";
    case cmd::ClaimLighting: return "ClaimLighting";
    case cmd::QueryLink: return "QueryLink";
    default: return "unknown";
    }
}

// Bytes 0 to 2 (report id and the checksum itself) are excluded. The largest sum, 61 × 255 =
// 15555, fits in 16 bits, so the mask never changes it.
std::uint16_t checksum(std::span<const std::uint8_t, kReportSize> report) {
    unsigned sum = 0;
    for (std::size_t i = 3; i < kReportSize; ++i) sum += report[i];
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

// Low byte in 1, high byte in 2; the order execute reads back.
void setChecksum(Report& report) {
    const std::uint16_t sum = checksum(report);
    report[1] = static_cast<std::uint8_t>(sum & 0xFF);
    report[2] = static_cast<std::uint8_t>(sum >> 8);
}

// Bytes 8 and up stay zero, so a reply carries no data unless the caller fills it and resums.
Report makeReply(const Report& request, std::uint8_t status) {
    Report reply{};
    reply[0] = kCommandReportId;
    reply[3] = request[3];
    reply[4] = request[4];
    reply[5] = request[5];
    reply[6] = request[6];
    reply[7] = status;
    setChecksum(reply);
    return reply;
}

Report receiverAnswer(const Report& request) {
    // makeReply already summed the echoed command byte, so overwriting byte 3 requires a new
    // checksum.
    Report reply = makeReply(request, kStatusOk);
    reply[3] = kReceiverAnswer;
    setChecksum(reply);
    return reply;
}

Report linkAnswer(const Report& request, bool up) {
    Report reply = makeReply(request, kStatusOk);
    reply[3] = kReceiverAnswer;
    // 0xFF for an up link, 0 otherwise; the checksum is recomputed for the changed bytes.
    reply[8] = up ? 0xFF : 0x00;
    setChecksum(reply);
    return reply;
}

int keySlotCount(Kind kind) {
    switch (kind) {
    case Kind::Mouse: return static_cast<int>(kMouseKeys.size());
    case Kind::Keyboard: return 126;
    default: return 0;
    }
}

int ledCount(Kind kind) {
    switch (kind) {
    case Kind::Mouse: return 15;
    // 126 LEDs, one per key slot.
    case Kind::Keyboard: return keySlotCount(Kind::Keyboard); // one LED per key slot
    case Kind::MousePad: return 15;
    case Kind::Headset: return 13;
    }
    return 0;
}

std::array<std::uint8_t, 3> factoryKeyCode(Kind kind, int slot) {
    // Out-of-range slots give zeros, as do all slots of kinds with no key slots.
    if (slot < 0 || slot >= keySlotCount(kind)) return {0, 0, 0};
    if (kind == Kind::Mouse) return kMouseKeys[static_cast<std::size_t>(slot)];
    return keyboardCode(slot);
}

bool hasReceiver(Kind kind) {
    return kind == Kind::Mouse || kind == Kind::Keyboard;
}

std::uint16_t vendorId(Kind kind) {
    return kind == Kind::Headset ? 0x0C76 : 0x320F;
}

std::uint16_t firmwareVersion(Kind kind, Link link) {
    switch (kind) {
    case Kind::Mouse: return link == Link::Receiver ? 0x0102 : 0x0105;
    case Kind::Keyboard: return link == Link::Receiver ? 0x0103 : 0x0110;
    case Kind::MousePad: return 0x0101;
    case Kind::Headset: return 0x0100;
    }
    return 0;
}

std::uint16_t productId(Kind kind, Link link) {
    const bool rx = link == Link::Receiver;
    switch (kind) {
    case Kind::Mouse: return rx ? 0x7C20 : 0x7C1F;
    case Kind::Keyboard: return rx ? 0x5088 : 0x505B;
    case Kind::MousePad: return 0x1004;
    case Kind::Headset: return 0x1630;
    }
    return 0;
}

std::vector<int> interfaceNumbers(Kind kind, Link /*link*/) {
    switch (kind) {
    case Kind::Mouse:
    case Kind::Keyboard: return {0, 1};
    case Kind::MousePad: return {1};
    case Kind::Headset: return {3};
    }
    return {};
}

// --- report descriptors ------------------------------------------------------------------------

namespace {

using Bytes = std::vector<std::uint8_t>;

// One byte at a time: gcc 12 misreads a range insert into a growing vector as an overflow.
void append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    // Reserving first means the loop below reallocates at most once.
    out.reserve(out.size() + bytes.size());
    for (std::uint8_t b : bytes) out.push_back(b);
}

Bytes bootMouse() {
    Bytes d;
    append(d,
           {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01, 0x29, 0x05,
            0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x05, 0x81, 0x02, 0x75, 0x03, 0x95, 0x01, 0x81, 0x01,
            0x05, 0x01, 0x09, 0x30, 0x09, 0x31, 0x16, 0x01, 0x80, 0x26, 0xFF, 0x7F, 0x75, 0x10, 0x95, 0x02,
            0x81, 0x06, 0x09, 0x38, 0x15, 0x81, 0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x81, 0x06, 0xC0, 0xC0});
    return d;
}

Bytes bootKeyboard(std::uint8_t reportId) {
    Bytes d;
    append(d, {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01});
    // The Report ID item is emitted only for a nonzero id. With id 0 the descriptor is the plain
    // boot keyboard, with the LED output added below.
    if (reportId != 0) append(d, {0x85, reportId});
    append(d, {0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08,
               0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01, 0x05, 0x07, 0x19, 0x00, 0x2A, 0xFF,
               0x00, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x06, 0x81, 0x00});
    if (reportId == 0) // LED output of the boot keyboard
        append(d, {0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x15, 0x00, 0x25, 0x01, 0x75,
                   0x01, 0x95, 0x05, 0x91, 0x02, 0x75, 0x03, 0x95, 0x01, 0x91, 0x01});
    append(d, {0xC0});
    return d;
}

Bytes systemControl(std::uint8_t reportId) {
    // Three system-control bits padded by five constant bits to one byte.
    return {0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0x85, reportId, 0x19, 0x81, 0x29, 0x83, 0x15, 0x00,
            0x25, 0x01, 0x75, 0x01, 0x95, 0x03, 0x81, 0x02,     0x95, 0x05, 0x81, 0x01, 0xC0};
}

// Event codes as a 16-bit array field: the reported value is the usage.
void notifyReport(Bytes& d, std::uint8_t reportId) {
    // The 4-byte Logical Maximum item (0x27) makes 0xFFFF a positive maximum; a 2-byte item would
    // read as signed -1.
    append(d, {0x85, reportId, 0x05, 0x0C, 0x15, 0x00, 0x27, 0xFF, 0xFF, 0x00, 0x00,
               0x19, 0x00,     0x2A, 0xFF, 0xFF, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00});
}

void commandReports(Bytes& d, std::uint8_t reportId) {
    // 63 data bytes (0x3F) each for input and output; with the report id that is kReportSize, 64.
    append(d, {0x85, reportId, 0x06, 0x1C, 0xFF, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75,
               0x08, 0x95,     0x3F, 0x09, 0x01, 0x81, 0x02, 0x09, 0x02, 0x91, 0x02});
}

Bytes vendorInterface() {
    // Report ids follow in order: keyboard 1, system control 2, then notifications and commands.
    Bytes d = bootKeyboard(1);
    const Bytes sys = systemControl(2);
    d.insert(d.end(), sys.begin(), sys.end());
    append(d, {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01}); // collection 3: notifications
    notifyReport(d, kNotifyReportId);
    append(d, {0xC0});
    append(d, {0x06, 0x1C, 0xFF, 0x09, 0x92, 0xA1, 0x01}); // collection 4: commands
    commandReports(d, kCommandReportId);
    append(d, {0xC0});
    return d;
}

// Besides notifications and commands, an output report of 16 bytes; with its id that makes
// kHeadsetLedReportSize, 17.
Bytes headsetInterface() {
    Bytes d;
    append(d, {0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01});
    notifyReport(d, kNotifyReportId);
    commandReports(d, kCommandReportId);
    // LED output report: 16 bytes after the report id
    append(d, {0x85, kHeadsetLedReportId, 0x06, 0x00, 0xFF, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95,
               0x10, 0x09, 0x03, 0x91, 0x02});
    append(d, {0xC0});
    return d;
}

} // namespace

// Mouse and keyboard use interface 0 for boot input and interface 1 for the vendor collections.
// The mouse pad falls through to interface 1 only, and the headset answers only on interface 3.
// Any other number yields an empty descriptor.
std::vector<std::uint8_t> reportDescriptor(Kind kind, Link /*link*/, int interfaceNumber) {
    switch (kind) {
    case Kind::Mouse:
        if (interfaceNumber == 0) return bootMouse();
        break;
    case Kind::Keyboard:
        if (interfaceNumber == 0) return bootKeyboard(0);
        break;
    case Kind::MousePad: break;
    case Kind::Headset: return interfaceNumber == 3 ? headsetInterface() : Bytes{};
    }
    return interfaceNumber == 1 ? vendorInterface() : Bytes{};
}

// --- firmware ----------------------------------------------------------------------------------

Firmware::Firmware(Kind kind) : kind_(kind) {
    factoryReset();
}

void Firmware::factoryReset() {
    const int n = keySlotCount(kind_);
    info_.assign(kInfoSize, 0);
    put16(info_, 0, productId(kind_, Link::Wired));
    // A fixed value here, not taken from firmwareVersion().
    put16(info_, 2, 0x0103); // firmware version
    info_[4] = 5;            // onboard profiles
    info_[5] = static_cast<std::uint8_t>(n);
    info_[7] = static_cast<std::uint8_t>(ledCount(kind_));
    if (kind_ == Kind::Mouse) {
        info_[6] = kMouseMacroUnits;
        put16(info_, 9, 0x3325); // sensor
        info_[11] = 50;          // DPI per slider unit
        put16(info_, 12, 115);   // highest slider value
        put16(info_, 14, 50);    // DPI at slider 0
    } else if (kind_ == Kind::Keyboard) {
        info_[6] = kKeyboardMacroUnits;
    }

    // Three bytes per slot: the keyboard's 126 slots fill 378 of the 512 bytes, the mouse's 11
    // fill 33.
    keyTable_.assign(kConfigBlock, 0);
    for (int s = 0; s < n; ++s) {
        const auto code = factoryKeyCode(kind_, s);
        std::copy(code.begin(), code.end(), keyTable_.begin() + 3 * s);
    }
    ledMap_.clear();
    pages_.clear();
    if (kind_ == Kind::Keyboard) {
        // The first 126 entries map slot s to LED s; the remaining 44 of the 170 stay 0xFF.
        ledMap_.assign(kLedMapSize, 0xFF);
        for (int s = 0; s < n; ++s) ledMap_[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s);
        pages_.assign(kPageSize * kPages, 0);
        // The groups the host's factory profile holds (generated from it): one factory state.
        for (std::size_t g = 0; g < kPages && g < kKeyboardFactoryColours.size(); ++g) {
            const auto& colours = kKeyboardFactoryColours[g];
            // At most 3 × 126 = 378 bytes per group, so a longer colour table cannot run into the
            // next 512-byte page.
            const std::size_t bytes = std::min(colours.size(), 3 * static_cast<std::size_t>(n));
            std::copy_n(colours.begin(), bytes, pages_.begin() + static_cast<long>(g * kPageSize));
        }
    }

    memory_.assign(memorySize(kind_), 0);
    if (kind_ == Kind::Mouse) {
        const std::array<unsigned, 5> dpi{7, 15, 31, 52, 68}; // 400, 800, 1600, 3250, 6450
        const std::array<std::array<std::uint8_t, 3>, 5> colour{
            {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}}};
        for (std::size_t p = 0; p < 5; ++p) {
            // Records are 128 bytes apart; the five profiles fill bytes 0 to 639 of 2048.
            const std::size_t r = p * 128;
            memory_[r + 1] = 0;   // light mode code
            memory_[r + 2] = 4;   // brightness
            memory_[r + 3] = 2;   // 4 - speed
            memory_[r + 4] = 1;   // direction
            memory_[r + 5] = 1;   // multicolour
            memory_[r + 6] = 255; // red
            memory_[r + 11] = 3;  // report rate index
            memory_[r + 12] = 1;  // DPI stage
            for (std::size_t i = 0; i < 5; ++i) {
                // Five 9-byte DPI stages from r + 14: the last ends at r + 58, just before byte r
                // + 59.
                const std::size_t s = r + 14 + 9 * i;
                memory_[s] = 1;
                put16(memory_, s + 2, dpi[i]);
                put16(memory_, s + 4, dpi[i]);
                std::copy(colour[i].begin(), colour[i].end(), memory_.begin() + static_cast<long>(s + 6));
            }
            memory_[r + 59] = 1;
            put16(memory_, r + 60, 1920);
            put16(memory_, r + 62, 1080);
        }
        memory_[0] = 0; // current profile
    } else if (kind_ == Kind::Keyboard) {
        for (std::size_t p = 0; p < 5; ++p) {
            // Keyboard records are 26 bytes apart; five fill 130 of the 512 bytes.
            const std::size_t r = p * 26;
            memory_[r + 1] = 1; // light mode code: the wave, a mode the mode list shows
            memory_[r + 2] = 4;
            memory_[r + 3] = 2;
            memory_[r + 5] = 1;
            memory_[r + 7] = 255;
            memory_[r + 8] = 255;
            memory_[r + 22] = 3; // polling rate index
        }
        memory_[0] = 0;
    } else { // mouse pad and headset: the lighting record of profile 0
        memory_[2] = 4;
        memory_[3] = 2;
        memory_[5] = 1;
        memory_[6] = memory_[7] = memory_[8] = 255;
    }

    // 4096 bytes for the mouse and 7168 for the keyboard. The other kinds get an empty area, so
    // any macro write with data is refused.
    macro_.assign(kind_ == Kind::Mouse      ? 128u * kMouseMacroUnits
                  : kind_ == Kind::Keyboard ? 128u * kKeyboardMacroUnits
                                            : 0u,
                  0);
    recoil_.assign(kind_ == Kind::Mouse ? 4096 : 0, 0);

    status_.assign(kStatusArea, 0);
    // Byte 0 is 85 for the battery kinds and 100 otherwise.
    status_[0] = kind_ == Kind::Mouse || kind_ == Kind::Keyboard ? 85 : 100;
    // Must follow the status assign, since onLinkChange writes bytes 1 and 3.
    onLinkChange(true);

    // Three bytes per LED, for example 378 for the keyboard.
    frameBuffer_.assign(static_cast<std::size_t>(ledCount(kind_)) * 3, 0);
}

void Firmware::onLinkChange(bool wiredAttached) {
    const bool battery = kind_ == Kind::Mouse || kind_ == Kind::Keyboard;
    // Wired with byte 0 below 100 gives 1 (the factory 85 does), wired at 100 or more gives 0, and
    // unwired gives 2. Kinds without a battery keep byte 1 at zero.
    if (battery) status_[1] = wiredAttached ? (status_[0] >= 100 ? 0 : 1) : 2;
    status_[3] = wiredAttached ? 0 : 1;
}

std::vector<std::uint8_t>& Firmware::area(Area a) {
    // Shares the const switch so both overloads return the same vector.
    return const_cast<std::vector<std::uint8_t>&>(std::as_const(*this).area(a));
}

const std::vector<std::uint8_t>& Firmware::area(Area a) const {
    switch (a) {
    case Area::Info: return info_;
    case Area::Memory: return memory_;
    case Area::KeyTable: return keyTable_;
    case Area::LedMap: return ledMap_;
    case Area::Pages: return pages_;
    case Area::Macro: return macro_;
    case Area::Recoil: return recoil_;
    case Area::Status: return status_;
    }
    // Reached only by a value outside the enumerators.
    return info_;
}

std::uint64_t Firmware::requests(int command) const {
    // Codes outside 0 to 255 return the total over all commands.
    if (command < 0 || command > 255) return counts_[256];
    return counts_[static_cast<std::size_t>(command)];
}

bool Firmware::supports(std::uint8_t c) const {
    switch (c) {
    case cmd::BeginConfig:
    case cmd::EndConfig:
    case cmd::ReadDeviceInfo:
    case cmd::ReadMemory:
    case cmd::WriteMemory:
    case cmd::ReadConfigBlock:
    case cmd::WriteConfigBlock:
    case cmd::ReadStatus:
    case cmd::QueryLink: return true;
    case cmd::SendLightFrame: return kind_ != Kind::Headset;
    case cmd::WriteMacroData: return kind_ == Kind::Mouse || kind_ == Kind::Keyboard;
    case cmd::WriteShootData: return kind_ == Kind::Mouse;
    case cmd::ReadPage:
    case cmd::WritePage:
    case cmd::ReadLedMap:
    case cmd::ClaimLighting: return kind_ == Kind::Keyboard;
    default: return false;
    }
}

std::uint8_t Firmware::readArea(Area a, std::size_t addr, std::size_t len, Report& reply) const {
    const auto& v = area(a);
    // addr is at most 65535 and len at most 56, so the sum cannot overflow. len ≤ kMaxPayload
    // keeps the copy inside the reply's bytes 8 to 63.
    if (addr + len > v.size()) return kStatusRefused;
    std::copy_n(v.begin() + static_cast<long>(addr), len, reply.begin() + 8);
    return kStatusOk;
}

std::uint8_t Firmware::writeArea(Area a, std::size_t addr, std::span<const std::uint8_t> data) {
    auto& v = area(a);
    // A refused write leaves the area unchanged; there is no partial write.
    if (addr + data.size() > v.size()) return kStatusRefused;
    std::copy(data.begin(), data.end(), v.begin() + static_cast<long>(addr));
    return kStatusOk;
}

void Firmware::lightChunk(std::size_t addr, std::span<const std::uint8_t> data) {
    const std::size_t size = frameBuffer_.size();
    // Chunks starting past the buffer are dropped, and the command still replies OK.
    if (addr >= size) return;
    const std::size_t n = std::min(data.size(), size - addr);
    std::copy_n(data.begin(), n, frameBuffer_.begin() + static_cast<long>(addr));
    // The chunk that reaches or passes the end completes a frame. For the keyboard's 378 bytes, a
    // 56-byte chunk at 336 copies 42 bytes and counts one frame. Bytes not resent keep values from
    // earlier frames.
    if (addr + data.size() >= size) { // the frame's last chunk
        ++frames_.count;
        frames_.last = frameBuffer_;
    }
}

void Firmware::count(std::uint8_t command) {
    // The command byte is at most 255, so index 256 is free for the total.
    ++counts_[command];
    ++counts_[256];
}

Report Firmware::execute(const Report& request) {
    const std::uint8_t c = request[3];
    // Little-endian, as setChecksum writes it.
    const std::uint16_t sum = static_cast<std::uint16_t>(request[1] | (request[2] << 8));
    // Id and checksum are checked before support, so Unsupported is only ever sent for well-formed
    // requests.
    if (request[0] != kCommandReportId || sum != checksum(request)) return makeReply(request, kStatusRefused);
    if (!supports(c)) return makeReply(request, kStatusUnsupported);
    const std::size_t len = request[4];
    const std::size_t addr = static_cast<std::size_t>(request[5] | (request[6] << 8));
    // The payload starts at byte 8, so anything over 56 would run past the 64-byte report.
    if (len > kMaxPayload) return makeReply(request, kStatusRefused);
    // Views the request's bytes; only the write commands and lightChunk read it.
    const std::span<const std::uint8_t> payload(request.data() + 8, len);

    Report reply = makeReply(request, kStatusOk);
    std::uint8_t status = kStatusOk;
    switch (c) {
    case cmd::BeginConfig: inConfig_ = true; break;
    case cmd::EndConfig: inConfig_ = false; break;
    case cmd::ReadDeviceInfo: status = readArea(Area::Info, addr, len, reply); break;
    case cmd::ReadMemory: status = readArea(Area::Memory, addr, len, reply); break;
    case cmd::WriteMemory: status = writeArea(Area::Memory, addr, payload); break;
    case cmd::ReadConfigBlock: status = readArea(Area::KeyTable, addr, len, reply); break;
    case cmd::WriteConfigBlock: status = writeArea(Area::KeyTable, addr, payload); break;
    case cmd::ReadPage: status = readArea(Area::Pages, addr, len, reply); break;
    case cmd::WritePage: status = writeArea(Area::Pages, addr, payload); break;
    case cmd::SendLightFrame: lightChunk(addr, payload); break;
    case cmd::WriteMacroData: status = writeArea(Area::Macro, addr, payload); break;
    case cmd::WriteShootData: status = writeArea(Area::Recoil, addr, payload); break;
    case cmd::ReadStatus: status = readArea(Area::Status, addr, len, reply); break;
    case cmd::ReadLedMap: status = readArea(Area::LedMap, addr, len, reply); break;
    case cmd::ClaimLighting: claimed_ = true; break;
    case cmd::QueryLink: reply[8] = 0xFF; break; // the device itself is always reachable
    default: status = kStatusUnsupported; break;
    }
    // Failures return a fresh reply, so no data from a partial read is sent.
    if (status != kStatusOk) return makeReply(request, status);
    reply[7] = status;
    // readArea and QueryLink have changed data bytes since makeReply summed them.
    setChecksum(reply);
    return reply;
}

bool Firmware::ledReport(std::span<const std::uint8_t> r) {
    // a host may pad the report to the collection's longest output report; the LED data is in the first 17
    // bytes
    if (kind_ != Kind::Headset || r.size() < kHeadsetLedReportSize || r[0] != kHeadsetLedReportId)
        return false;
    // Only the first 17 bytes are used, so any padding is ignored.
    r = r.first(kHeadsetLedReportSize);
    // Byte 1 picks the side: 0x22 gives 0, 0x44 gives 1, anything else rejects the report.
    int side = r[1] == 0x22 ? 0 : r[1] == 0x44 ? 1 : -1;
    int channel = -1, first = 0;
    // 0xAA, 0xAB and 0xAC set channels 0 to 2 of LEDs 0 to 6. 0xAD, 0xAE and 0xAF set the same
    // channels from LED 7.
    switch (r[2]) {
    case 0xAA: channel = 0; break;
    case 0xAD:
        channel = 0;
        first = 7;
        break;
    case 0xAB: channel = 1; break;
    case 0xAE:
        channel = 1;
        first = 7;
        break;
    case 0xAC: channel = 2; break;
    case 0xAF:
        channel = 2;
        first = 7;
        break;
    default: break;
    }
    if (side < 0 || channel < 0) {
        // Counted only for reports with the right kind, size and id; other reports return false
        // uncounted.
        ++leds_.rejected;
        return false;
    }
    // 7 + 6 covers the headset's 13 LEDs. Data comes from bytes 4 onward, and byte 3 is not read.
    const int count = first == 0 ? 7 : 6;
    for (int i = 0; i < count; ++i)
        leds_.rgb[static_cast<std::size_t>(side)][static_cast<std::size_t>(first + i)]
                 [static_cast<std::size_t>(channel)] = r[4 + static_cast<std::size_t>(i)];
    std::copy(r.begin(), r.end(), leds_.last.begin());
    ++leds_.reports;
    return true;
}

} // namespace zv::sim
