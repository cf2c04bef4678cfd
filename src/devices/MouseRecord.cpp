/*
 * Turns the mouse's byte layouts into host values and back, with no I/O. It reads the sensor's DPI
 * scale from the device information, converts slider positions to DPI and back, and finds each
 * logical button's slot in a key table by its factory code. It also assembles the settings record
 * from the profile's light, stages and screen size, and recognises profile and stage switch
 * notifications.
 */
#include "devices/MouseRecord.h"

#include <algorithm>
#include <cstring>

namespace zv::devices::mouse {

namespace {

constexpr int kKnee = 48;       // last slider value of the lower range
constexpr int kUpperStep = 200; // DPI per slider unit above the knee

void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

} // namespace

const std::array<std::array<std::uint8_t, 3>, kButtonCount> kFactoryCodes{{
    {0x10, 0x01, 0x00}, // left
    {0x10, 0x02, 0x00}, // right
    {0x10, 0x04, 0x00}, // middle
    {0x10, 0x10, 0x00}, // forward
    {0x10, 0x08, 0x00}, // back
    {0x13, 0x01, 0x00}, // DPI up
    {0x13, 0x02, 0x00}, // DPI down
    {0x13, 0x03, 0x00}, // DPI cycle
    {0xA0, 0x1B, 0x00}, // special function
    {0x16, 0x90, 0x01}, // DPI shift
    {0x14, 0x78, 0x02}, // fire, interval 120, count 2
}};

DpiScale DpiScale::FromInfo(const std::uint8_t* info) {
    DpiScale s;
    // Sensor, highest and base are little-endian 16-bit fields; step is the single byte 11.
    s.sensor = static_cast<std::uint16_t>(info[9] | (info[10] << 8));
    s.step = info[11];
    s.highest = static_cast<std::uint16_t>(info[12] | (info[13] << 8));
    s.base = static_cast<std::uint16_t>(info[14] | (info[15] << 8));
    return s;
}

int DpiScale::SliderToDpi(int s) const {
    // Above the knee each unit adds kUpperStep; e.g. step 50, base 100, s 50 gives 50*48 + 2*200 +
    // 100 = 2900.
    if (twoRange() && s > kKnee) return step * kKnee + (s - kKnee) * kUpperStep + base;
    return s * step + base;
}

int DpiScale::DpiToSlider(int dpi) const {
    // Any DPI at or below the base maps to slider 0.
    if (dpi <= base) return 0;
    int s = 0;
    // Integer division rounds down, so the result is the largest position whose DPI does not
    // exceed the typed value; a zero step yields 0 rather than dividing by zero.
    if (twoRange() && dpi > SliderToDpi(kKnee))
        s = kKnee + (dpi - SliderToDpi(kKnee)) / kUpperStep;
    else
        s = step ? (dpi - base) / step : 0;
    return std::clamp(s, 0, static_cast<int>(highest));
}

std::array<int, kButtonCount> ButtonMap(const std::uint8_t* table, int slotCount) {
    std::array<int, kButtonCount> map{};
    map.fill(kNoSlot);
    // 170 slots of 3 bytes read at most 510 bytes of the 512-byte table; a negative count scans
    // nothing and every button stays kNoSlot.
    slotCount = std::clamp(slotCount, 0, kMaxSlots);
    for (int j = 0; j < kButtonCount; ++j) {
        for (int k = 0; k < slotCount; ++k) {
            if (std::memcmp(table + 3 * k, kFactoryCodes[static_cast<std::size_t>(j)].data(), 3) == 0) {
                map[static_cast<std::size_t>(j)] = k;
                break;
            }
        }
    }
    return map;
}

Record BuildRecord(const RecordSource& src, int a, int b, int w, int h) {
    Record r{};
    r[0] = static_cast<std::uint8_t>(a);
    // Mode indices at or above kModeCount fall back to mode 0, and a mode without a known code
    // writes 0.
    const int mode = src.light.selectItem < kModeCount ? src.light.selectItem : 0;
    const bool known = mode < static_cast<int>(src.modeValues.size());
    r[1] = static_cast<std::uint8_t>(known ? src.modeValues[static_cast<std::size_t>(mode)] : 0);
    r[2] = src.light.light;
    // The device counts speed the other way round; a speed past 4 would wrap to 250 and more.
    r[3] = static_cast<std::uint8_t>(4 - std::min<int>(src.light.speed, 4));
    r[4] = src.light.fx;
    r[5] = src.light.multiColor;
    r[6] = src.light.red;
    r[7] = src.light.green;
    r[8] = src.light.blue;
    // Bytes 9, 10 and 13 stay zero from the value-initialised record.
    r[11] = static_cast<std::uint8_t>(src.system.reportRate());
    r[12] = static_cast<std::uint8_t>(src.currentStage);
    const int stages = std::min<int>(kStageCount, static_cast<int>(src.stages.size()));
    for (int i = 0; i < stages; ++i) {
        const DpiStage& s = src.stages[static_cast<std::size_t>(i)];
        // Five 9-byte stages fill bytes 14 to 58, so byte 59 follows the last one directly.
        std::uint8_t* p = r.data() + 14 + 9 * i;
        p[0] = s.enabled;
        p[1] = s.separateXY;
        put16(p + 2, s.dpiX);
        put16(p + 4, s.dpiY);
        p[6] = s.red;
        p[7] = s.green;
        p[8] = s.blue;
    }
    r[59] = static_cast<std::uint8_t>(b);
    put16(r.data() + 60, w);
    put16(r.data() + 62, h);
    // Only the first selected correction is written; with none selected bytes 64 and 65 stay zero.
    for (const CorrectEntry& c : src.corrections) {
        if (!c.selected) continue;
        r[64] = c.minSq;
        r[65] = c.pixThresh;
        break;
    }
    return r;
}

std::optional<int> ModeIndexOfCode(const std::vector<int>& modeValues, int code) {
    for (std::size_t i = 0; i < modeValues.size(); ++i)
        if (modeValues[i] == code) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<Switch> ParseSwitch(int code) {
    // Codes up to 1025 are ordinary notifications, and the click code 1027 is rejected below
    // because its high byte is 0x04.
    if (code <= 1025) return std::nullopt;
    const int high = (code >> 8) & 0xFF;
    if ((code & ~0xFFFF) != 0 || (high != 0x10 && high != 0x11)) return std::nullopt;
    Switch s;
    // E.g. 0x1123 gives profile 3, stage 2; 0x1005 gives profile 5 and keeps stage -1.
    s.profile = code & 0x0F;
    if (high == 0x11) s.stage = (code >> 4) & 0x0F;
    return s;
}

} // namespace zv::devices::mouse
