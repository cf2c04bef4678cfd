/*
 * Maps the keyboard's key positions to its own key slots and LEDs, and keeps its lighting and
 * typing settings in step with both the profile document and the device. LoadFromDevice reads the
 * key table and LED map over the command channel and builds m_maps from them. It then loads the
 * document and lets the device's profile record override it, saving any difference back.
 * ColourFrame, ReadCustomGroups, HandleEvent and the page preview all depend on m_maps. The
 * current light effect lives as bytes in m_lightBytes. Record and colour-page writes are posted
 * through PostWrite, and their completion callbacks use m_settingsWrites and m_profileLoads to
 * decide whether a failed write rolls the page back.
 */
#include "devices/KeyboardDevice.h"

#include "controls/DeviceKeyButton.h"
#include "controls/LightControl.h"
#include "devices/KindSupport.h"
#include "devices/lighting/RendererTables.h"
#include "macros/MacroDocuments.h"
#include "profiles/DeviceProfileUI.h"
#include "profiles/JsonFile.h"
#include "profiles/KeyCodes.h"
#include "profiles/KeyboardProfiledata.h"
#include "profiles/LightDocuments.h"
#include "ui/Controls.h"
#include "ui/Resource.h"

#include <algorithm>

namespace zv::devices {

namespace {

// clang-format off
constexpr std::array<std::uint8_t, 16> kRow0{0x29, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40,
                                             0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
// Key positions 21 to 83, indexed by position minus 21 (63 entries).
constexpr std::array<std::uint8_t, 63> kFrom21{
    0x35, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x2A, 0x49, 0x4A,
    0x4B, 0x53, 0x54, 0x55, 0x56, 0x2B, 0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13,
    0x2F, 0x30, 0x31, 0x4C, 0x4D, 0x4E, 0x5F, 0x60, 0x61, 0x32, 0x39, 0x04, 0x16, 0x07, 0x09, 0x0A,
    0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0x28, 0x5C, 0x5D, 0x5E, 0x8A, 0x8B, 0x90, 0x91, 0x88};
// Key positions 85 to 94, indexed by position minus 85.
constexpr std::array<std::uint8_t, 10> kFrom85{0x1D, 0x1B, 0x06, 0x19, 0x05, 0x11, 0x10, 0x36, 0x37, 0x38};
// Key positions 96 to 103, indexed by position minus 96.
constexpr std::array<std::uint8_t, 8> kFrom96{0x52, 0x59, 0x5A, 0x5B, 0x87, 0x89, 0x64, 0x85};
// Key positions 113 to 119, indexed by position minus 113.
constexpr std::array<std::uint8_t, 7> kFrom113{0x50, 0x51, 0x4F, 0x62, 0x63, 0x58, 0x57};
// Second and third code bytes for positions 17 to 20; KeyboardFactoryCode puts 0x30 in front of
// them.
constexpr std::array<std::array<std::uint8_t, 2>, 4> kMedia{{{0xE9, 0x00}, {0xEA, 0x00}, {0xE2, 0x00}, {0x92, 0x01}}};
// clang-format on

constexpr int kFnPosition = 110;
// Function page indexes compared in ShowFunctionPage and PreviewCellLit.
constexpr int kLightingPage = 1;
constexpr int kKeyPage = 2;

// Builds a three-byte code that always starts with 0x20, for example key(0, 0x29) gives {0x20,
// 0x00, 0x29}.
KeyCode3 key(std::uint8_t p1, std::uint8_t p2) {
    return {0x20, p1, p2};
}

// The product is shifted right by 8, so the result is always below 255. For example c=200 at
// brightness 255 gives 51000>>8 = 199, and at brightness 128 gives 25600>>8 = 100.
std::uint8_t scale(std::uint8_t c, std::uint8_t brightness) {
    return static_cast<std::uint8_t>((unsigned{c} * brightness) >> 8);
}

// A colour page the keyboard refused is not retried: the next paint writes the whole page again.
// (The window never sleeps on it.)
void waitAfterFailedWrite() {
    debugOut("KB 自定义颜色页写入失败");
}

// A custom colour page (LED order) into colour group `group`, on the keyboard's writer.
void postColourPage(CZentroviKeyboardDevice& d, std::vector<std::uint8_t> frame, int group) {
    // A keyboard that reported no keys gives an empty frame, and nothing is posted.
    if (frame.empty()) return;
    // The frame is moved into the work lambda so the page data lives as long as the posted write.
    // The device is captured by reference for both the work and the completion callback.
    d.PostWrite(
        [&d, frame = std::move(frame), group] {
            return d.Channel().WritePage(frame.data(), static_cast<int>(frame.size()), group,
                                         kCustomPageSize);
        },
        [&d](int rc) {
            // Success is silent. A refused page is logged and reported through ReportWriteFailure,
            // and it is not posted again.
            if (rc == zv::hid::kResultSuccess) return;
            waitAfterFailedWrite();
            d.ReportWriteFailure();
        });
}

} // namespace

// Walks the position ranges in order, so each test only needs an upper bound. For example p=30
// falls in 21..83 and gives key(0, kFrom21[9]) = {0x20, 0x00, 0x26}. Positions outside
// 0..kKeyPositions-1 give {0x20, 0, 0}.
KeyCode3 KeyboardFactoryCode(int p) {
    if (p < 0 || p >= kKeyPositions) return key(0, 0);
    if (p < 16) return key(0, kRow0[static_cast<std::size_t>(p)]);
    // Position 16 is the only position in the 0..20 range that does not start with 0x20.
    if (p == 16) return {0xA0, 0x1B, 0x00};
    // Positions 17 to 20 use the kMedia pairs, for example p=20 gives {0x30, 0x92, 0x01}.
    if (p <= 20)
        return {0x30, kMedia[static_cast<std::size_t>(p - 17)][0],
                kMedia[static_cast<std::size_t>(p - 17)][1]};
    if (p <= 83) return key(0, kFrom21[static_cast<std::size_t>(p - 21)]);
    // Positions 84, 95, 105–107, 109, 112 and 125 put a value in the second byte and leave the
    // third at zero.
    if (p == 84) return key(0x02, 0);
    if (p <= 94) return key(0, kFrom85[static_cast<std::size_t>(p - 85)]);
    if (p == 95) return key(0x20, 0);
    if (p <= 103) return key(0, kFrom96[static_cast<std::size_t>(p - 96)]);
    // Positions 104 to 112 are matched one by one. Position 104 gives the same {0x20, 0, 0} as an
    // out-of-range position.
    switch (p) {
    case 104: return key(0, 0);
    case 105: return key(0x01, 0);
    case 106: return key(0x08, 0);
    case 107: return key(0x04, 0);
    case 108: return key(0, 0x2C);
    case 109: return key(0x40, 0);
    case 110: return {0xA0, 0x01, 0x00};
    case 111: return key(0, 0x65);
    case 112: return key(0x10, 0);
    default: break;
    }
    // Reached only for p of 113 or more, because every smaller position has returned by now.
    if (p <= 119) return key(0, kFrom113[static_cast<std::size_t>(p - 113)]);
    // Positions 120 to 124 carry 1 to 5 in the third byte, so p=120 gives {0xD0, 0xA2, 0x01}.
    if (p <= 124) return {0xD0, 0xA2, static_cast<std::uint8_t>(p - 119)};
    if (p == 125) return key(0x80, 0);
    // Positions from 126 up to kKeyPositions-1 also give {0x20, 0, 0}.
    return key(0, 0);
}

// For each position, looks for the first three-byte entry of keyTable equal to that position's
// factory code and records its index as the slot. The slot's ledMap entry becomes the position's
// LED. Positions whose code appears nowhere keep kUnmapped. Positions that share a code, such as
// the {0x20, 0, 0} ones, all get that code's first slot.
KeyboardMaps BuildKeyboardMaps(const std::vector<std::uint8_t>& keyTable,
                               const std::vector<std::uint8_t>& ledMap) {
    KeyboardMaps m;
    m.slot.fill(kUnmapped);
    m.led.fill(kUnmapped);
    // Only whole entries count, capped at kKeyPositions. For example a 301-byte table gives 100
    // entries and its last byte is ignored.
    const std::size_t n = std::min<std::size_t>(keyTable.size() / 3, kKeyPositions);
    for (int j = 0; j < kKeyPositions; ++j) {
        const KeyCode3 code = KeyboardFactoryCode(j);
        for (std::size_t k = 0; k < n; ++k) {
            if (std::equal(code.begin(), code.end(), keyTable.begin() + static_cast<long>(3 * k))) {
                m.slot[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(k);
                break;
            }
        }
        const std::uint8_t s = m.slot[static_cast<std::size_t>(j)];
        // The LED is set only for a found slot that indexes into ledMap; otherwise it stays
        // kUnmapped.
        if (s != kUnmapped && s < ledMap.size()) m.led[static_cast<std::size_t>(j)] = ledMap[s];
    }
    return m;
}

// Lays out one profile record. Byte 0 is the caller's value, byte 1 the mode code, bytes 2–8 the
// effect, 18 the LED mode, 19–22 the typing flags and polling rate, and 25 the colour group. All
// other bytes stay zero.
std::array<std::uint8_t, kKeyboardRecordSize>
PackKeyboardRecord(std::uint8_t byte0, const LightEffect& fx, const KeyboardSystemSettings& s, int modeCode) {
    std::array<std::uint8_t, kKeyboardRecordSize> r{};
    r[0] = byte0;
    // Codes 29 and 30 both go out as kHostModeCode. UnpackKeyboardRecord leaves selectItem
    // untouched for that code, so it cannot tell the two apart on the way back.
    r[1] = modeCode == 29 || modeCode == 30 ? kHostModeCode : static_cast<std::uint8_t>(modeCode);
    r[2] = fx.light;
    // Speed is stored inverted: speed 0 becomes 4 and speed 4 becomes 0. UnpackKeyboardRecord
    // applies the same 4-minus step, so values round-trip.
    r[3] = static_cast<std::uint8_t>(4 - fx.speed);
    r[4] = fx.fx;
    r[5] = fx.multiColor;
    r[6] = fx.red;
    r[7] = fx.green;
    r[8] = fx.blue;
    r[18] = fx.zzccLedMode;
    r[19] = static_cast<std::uint8_t>(s.wFlag());
    r[20] = static_cast<std::uint8_t>(s.key6Flag());
    r[21] = static_cast<std::uint8_t>(s.winFlag());
    r[22] = static_cast<std::uint8_t>(s.pollingRate());
    r[25] = fx.customGroup;
    return r;
}

// Reverses PackKeyboardRecord into an effect and settings. Mode code r[1] becomes its index in
// modeCodes. For example, with modeCodes {0, 3, 7}, code 7 gives selectItem 2, while code 9 is not
// in the list and is kept as 9.
void UnpackKeyboardRecord(const std::array<std::uint8_t, kKeyboardRecordSize>& r,
                          const std::vector<int>& modeCodes, LightEffect& fx, KeyboardSystemSettings& s) {
    if (r[1] != kHostModeCode) {
        const auto it = std::find(modeCodes.begin(), modeCodes.end(), int{r[1]});
        fx.selectItem = it == modeCodes.end() ? r[1] : static_cast<std::uint8_t>(it - modeCodes.begin());
    }
    fx.light = r[2];
    fx.speed = static_cast<std::uint8_t>(4 - r[3]);
    fx.fx = r[4];
    fx.multiColor = r[5];
    fx.red = r[6];
    fx.green = r[7];
    fx.blue = r[8];
    fx.zzccLedMode = r[18];
    fx.customGroup = r[25];
    // Byte 22 is not read: the polling rate keeps its current value. word1, the repeat settings,
    // is not touched.
    s.word2 = KeyboardSystemSettings::pack(r[20], s.pollingRate());
    // word3 takes the flags from bytes 19 and 21, the same bytes PackKeyboardRecord fills from
    // wFlag and winFlag.
    s.word3 = KeyboardSystemSettings::pack(r[19], r[21]);
}

// ---- Reading the device ---------------------------------------------------------------------------

int CZentroviKeyboardDevice::ReadKeyTable() {
    // Returns before BeginConfig, so this path needs no EndConfig.
    if (!CommandChannelOpen()) return 0;
    auto& ch = Channel();
    // From here on, every path reaches EndConfig at the end of the function.
    ch.BeginConfig();
    int rc = ReadDeviceInformation();
    // DeviceInfo()[5] is taken as the key count n. The key table holds 3 bytes per key and the LED
    // map 1 byte per key.
    const int n = DeviceInfo()[5];
    // For example n=104 asks for a 312-byte configuration area; a refusal is logged and the reads
    // are skipped.
    if (rc == zv::hid::kResultSuccess && !ch.SetConfigSize(static_cast<std::uint16_t>(3 * n))) {
        debugOut("KB 按键数超出配置区");
        rc = 0;
    }
    if (rc == zv::hid::kResultSuccess) {
        std::vector<std::uint8_t> table(static_cast<std::size_t>(3 * n));
        std::vector<std::uint8_t> leds(static_cast<std::size_t>(n));
        rc = ch.ReadConfigBlock(table.data());
        if (rc == zv::hid::kResultSuccess) rc = ch.ReadLedMap(leds.data());
        // Both copies or neither: a read that failed half way keeps the previous pair.
        if (rc == zv::hid::kResultSuccess) {
            m_keyTable = std::move(table);
            m_ledCopy = std::move(leds);
        }
    }
    ch.EndConfig();
    // Callers get 1 or 0, not the channel's result code.
    return rc == zv::hid::kResultSuccess ? 1 : 0;
}

// Rebuilds the maps from the last stored copies. If no key table was ever read, m_mapsBuilt stays
// false, which blocks colour-page writes and makes the preview show every cell.
void CZentroviKeyboardDevice::BuildKeyMaps() {
    m_maps = BuildKeyboardMaps(m_keyTable, m_ledCopy);
    m_mapsBuilt = !m_keyTable.empty();
    std::map<int, int> slotMap, ledMap;
    for (int j = 0; j < kKeyPositions; ++j) {
        slotMap[j] = m_maps.slot[static_cast<std::size_t>(j)];
        ledMap[j] = m_maps.led[static_cast<std::size_t>(j)];
    }
    // The base receives the position-to-slot map as key map 0 and the position-to-LED map as key
    // map 1.
    SetKeyMap(0, slotMap);
    SetKeyMap(1, ledMap);
}

// A non-negative notified value is used as the profile number directly; a negative one reads the
// number from address 0 first. The record is then read at number × kKeyboardRecordSize.
int CZentroviKeyboardDevice::ReadProfileRecord(int notified) {
    Channel().syncFlag = 0;
    if (CommandChannelOpen()) {
        // For example notified=2 reads the record at address 2 × kKeyboardRecordSize.
        std::uint8_t number = static_cast<std::uint8_t>(notified);
        std::array<std::uint8_t, kKeyboardRecordSize> record{};
        // Only a whole answer counts; otherwise the last number and record stay. A number the
        // keyboard just reported is newer than what address 0 may still hold.
        if ((notified >= 0 || Channel().ReadMemory(&number, 1, 0) == zv::hid::kResultSuccess) &&
            Channel().ReadMemory(record.data(), kKeyboardRecordSize, number * kKeyboardRecordSize) ==
                zv::hid::kResultSuccess) {
            m_profileNumber = number;
            m_record = record;
        }
    }
    // Byte 0 always holds the kept profile number, even when this read failed.
    m_record[0] = static_cast<std::uint8_t>(m_profileNumber);
    m_record[16] = 0;
    // The mode codes are needed to turn record byte 1 back into a mode index.
    if (m_modeCodes.empty()) loadModeCodes();
    const LightEffect was = currentEffect();
    const KeyboardSystemSettings settingsWere = m_settings;
    LightEffect fx = was;
    UnpackKeyboardRecord(m_record, m_modeCodes, fx, m_settings);
    storeEffect(fx);
    // Custom mode is re-entered on every read, with fromDevice set, so its colour groups are read
    // again from the keyboard.
    if (fx.selectItem != was.selectItem || fx.selectItem == kCustomMode)
        enterMode(fx.selectItem, false, true);
    // The document follows the keyboard; a record that says what the document says writes nothing.
    if (!(fx == was) || !(m_settings == settingsWere)) SaveProfile();
    // The record just read becomes the baseline. Because this bumps m_profileLoads, completion
    // callbacks of earlier writes neither record nor restore.
    keepWrittenSettings();
    return m_profileNumber;
}

// The order matters. The key maps come before the profile, so colour pages have their LED map.
// LoadProfile comes before ReadProfileRecord, so the keyboard's record overrides the document and
// any difference is saved. A failed key-table read keeps the previous maps.
void CZentroviKeyboardDevice::LoadFromDevice() {
    loadModeCodes();
    if (ReadKeyTable() == 1)
        BuildKeyMaps();
    else
        debugOut("KB 读取按键表失败");
    LoadProfile();
    ReadProfileRecord();
    RefreshPage();
    StartLightEffects();
    SettingsRead();
}

void CZentroviKeyboardDevice::SyncFromDevice() {
    // The flag is set by HandleEvent's code 1026, which also arms the sync timer that leads here.
    if (m_profileChanged) {
        // The keyboard changed its profiles: the list and the current document may differ now.
        m_profileChanged = false;
        if (auto* panel = findChild<zv::profiles::CDeviceProfileUI*>()) {
            panel->LoadProfileList();
            SetProfileFileName(panel->GetCurrentProfileUuid());
        }
        LoadProfile();
    }
    ReadProfileRecord();
    RefreshPage();
}

void CZentroviKeyboardDevice::PollStatus() {
    // Nothing is shown while status polling is paused or the link is down.
    if (StatusPaused() || !Channel().QueryLink()) return;
    std::array<std::uint8_t, kStatusLength> status{};
    if (Channel().ReadStatus(status.data(), kStatusLength, 0) != zv::hid::kResultSuccess) return;
    // Byte 3 of the status is overwritten with the channel's wireless state before it is shown.
    status[3] = CommandChannelWireless() ? 1 : 0;
    showStatus(PowerPanel(), status);
}

void CZentroviKeyboardDevice::PassMusicBands(const std::int32_t* values, int count) {
    // At least 25 values are required; the engine is given 25 plus the full count.
    if (Engine() && values && count >= 25) Engine()->SetSpectrum(values, 25, count);
}

void CZentroviKeyboardDevice::PassHostColour(const std::int32_t* values, int count) {
    // Only the first three values are used, as red, green and blue.
    if (Engine() && values && count >= 3) Engine()->SetHostColour(values[0], values[1], values[2]);
}

bool CZentroviKeyboardDevice::IsLinkUp() {
    // True only for an open, wireless channel whose link answers.
    const bool up = CommandChannelOpen() && CommandChannelWireless() && Channel().QueryLink();
    // Back in range: a configuration a dropped link left open is ended first.
    if (up) Channel().EndOwedConfig();
    return up;
}

// ---- Profile ------------------------------------------------------------------------------------

namespace {

// Returns false, without touching data, when no profile is chosen. The profile, factory and
// light-name paths are set before loading, and the load counts only if the root is a JSON object.
bool loadData(const CZentroviUSBDevice& d, CKeyboardProfiledata& data, const std::filesystem::path& path) {
    // No profile chosen yet: nothing to read or write.
    if (d.ProfileFileName().isEmpty() || path.empty()) return false;
    data.SetProfilePath(path);
    data.SetFactoryPath(d.DefaultDataDocument());
    data.SetLightConfigPath(d.LightNamesDocument());
    data.LoadDocument(path);
    return data.GetRoot().isObject();
}

} // namespace

LightEffect CZentroviKeyboardDevice::currentEffect() const {
    // The effect is rebuilt from the first LightEffect::kSize bytes of m_lightBytes.
    std::array<std::uint8_t, LightEffect::kSize> b{};
    std::copy_n(m_lightBytes.begin(), LightEffect::kSize, b.begin());
    return LightEffect::fromBytes(b);
}

void CZentroviKeyboardDevice::storeEffect(const LightEffect& fx) {
    const auto b = fx.toBytes();
    // Packs four bytes per word, little-endian; for example bytes {1, 2, 3, 4} give 0x04030201. A
    // word that runs past kSize gets zeros in its high bytes.
    auto word = [&b](int w) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4 && w * 4 + i < LightEffect::kSize; ++i)
            v |= std::uint32_t{b[static_cast<std::size_t>(w * 4 + i)]} << (8 * i);
        return v;
    };
    SetLightSettings(word(0), word(1), word(2), word(3));
    // The base keeps the first sixteen bytes; the keyboard's record needs bytes 11 and 12 too.
    std::copy(b.begin(), b.end(), m_lightBytes.begin());
}

void CZentroviKeyboardDevice::loadModeCodes() {
    // A mode's position in the list is its mode index, and its value is the code written in the
    // record.
    const auto lists = zv::profiles::LoadLightNameLists(DefaultLightDocument(), GetDataIndex());
    m_modeCodes.clear();
    for (const auto& m : lists.modes) m_modeCodes.push_back(m.value);
}

int CZentroviKeyboardDevice::LoadProfile() {
    // Key edits are dropped first, even when the document then fails to load and 0 is returned
    // with the rest of the state kept.
    DropKeyEdits();
    CKeyboardProfiledata data;
    if (!loadData(*this, data, ProfileDocument())) return 0;
    m_settings = data.GetKeyboardSystemSettings();
    m_audio = data.GetAudioLightEffect();
    LightEffect fx = data.GetLightInfo();
    // A stored group below 0 becomes 0, and one past the end becomes kCustomGroups - 1.
    fx.customGroup = static_cast<std::uint8_t>(std::clamp(data.GetCustomLightGroup(), 0, kCustomGroups - 1));
    storeEffect(fx);
    ApplyLightSettings();
    // Applying first and then taking the baseline makes a later failed write roll back to this
    // profile.
    keepWrittenSettings();
    return 1;
}

// Resets lighting and typing settings to the first "Device" entry of the factory document. If that
// entry is missing, the profile data object is used with its root left empty.
void CZentroviKeyboardDevice::ReloadProfile() {
    CKeyboardProfiledata data;
    const Json::Value doc = zv::json::ReadJson(DefaultDataDocument());
    if (doc.isObject() && doc["Device"].isArray() && doc["Device"].size() > 0)
        data.GetRoot() = doc["Device"][0];
    m_settings = data.GetKeyboardSystemSettings();
    m_audio = data.GetAudioLightEffect();
    storeEffect(data.GetLightInfo());
    // The factory colour groups replace the profile's.
    CKeyboardProfiledata profile;
    if (loadData(*this, profile, ProfileDocument())) {
        for (int g = 0; g < kCustomGroups; ++g)
            profile.SetCustomLightColors(data.GetCustomLightColors(g, kKeyPositions), g);
        profile.Save();
    }
    // Forces ApplyLightSettings to re-enter the mode even when the mode index is unchanged.
    m_appliedMode = -1;
    ApplyLightSettings();
    SaveProfile();
    RefreshPage();
}

void CZentroviKeyboardDevice::SaveProfile() {
    CKeyboardProfiledata data;
    if (!loadData(*this, data, ProfileDocument())) return;
    // The panel's music record replaces m_audio only when it holds something: either colour-type
    // flags or any difference from a default record.
    if (auto* panel = qobject_cast<zv::controls::CLightControlUI*>(LightPanel())) {
        // The panel keeps the music record being edited.
        if (panel->KeptAudioLightInfo().colorTypeFlags || panel->KeptAudioLightInfo() != AudioLightEffect{})
            m_audio = panel->KeptAudioLightInfo();
    }
    const LightEffect fx = currentEffect();
    data.SetLightInfo(fx);
    data.SetAudioLightEffect(m_audio);
    data.SetKeyboardSystemSettings(m_settings);
    data.SetCustomLightGroup(fx.customGroup);
    data.Save();
}

void CZentroviKeyboardDevice::coloursFromGroup(int group) {
    CKeyboardProfiledata data;
    std::vector<KeyColor> colours;
    if (loadData(*this, data, ProfileDocument())) colours = data.GetCustomLightColors(group, kKeyPositions);
    // A group the profile lacks shows dark rather than what the last profile had.
    colours.resize(kKeyPositions);
    // Only positions below both kKeyPositions and LedCount() are painted.
    for (int i = 0; i < std::min(kKeyPositions, LedCount()); ++i) {
        const KeyColor& c = colours[static_cast<std::size_t>(i)];
        ledLightState().set(i, {c.red, c.green, c.blue, c.alpha});
    }
}

// In custom mode, fromDevice reads every group from the keyboard. Otherwise the current group's
// colours come from the document, the panel optionally selects that group, and the group is
// written back to the keyboard. The engine is told the mode in every case.
void CZentroviKeyboardDevice::enterMode(int mode, bool customColours, bool fromDevice) {
    m_appliedMode = mode;
    if (mode == kCustomMode) {
        if (fromDevice) {
            ReadCustomGroups();
        } else {
            const int group = currentEffect().customGroup;
            coloursFromGroup(group);
            if (customColours) {
                if (auto* panel = qobject_cast<zv::controls::CLightControlUI*>(LightPanel()))
                    panel->SelectCustomGroup(group);
            }
            WriteCustomGroup();
        }
    }
    if (Engine()) Engine()->EnterMode(mode);
    WakeLightEffects();
}

int CZentroviKeyboardDevice::ApplyLightSettings() {
    const LightEffect fx = currentEffect();
    // The music record is packed on every call, whether or not the mode changes.
    m_packed.storeMusic(m_audio);
    // Custom mode is always re-entered, so its colours are reloaded from the document and written
    // to the keyboard.
    if (fx.selectItem != m_appliedMode || fx.selectItem == kCustomMode) enterMode(fx.selectItem, true, false);
    CKeyboardProfiledata data;
    if (Engine() && loadData(*this, data, ProfileDocument()))
        Engine()->ApplyProfile(data.GetLightList(), data.GetLightEffectSteps());
    WakeLightEffects();
    // Always returns 1, even when no document or engine is available.
    return 1;
}

// Returns 0 until the settings have been read. Otherwise it posts one record holding value as byte
// 0 at profile × kKeyboardRecordSize. The typing setters pass 0 and 0, so their record lands at
// address 0 with byte 0 set to 0.
int CZentroviKeyboardDevice::WriteProfileSettings(int profile, int value, int, int, int) {
    if (!SettingsKnown()) return 0;
    if (m_modeCodes.empty()) loadModeCodes();
    const LightEffect fx = currentEffect();
    const int mode = fx.selectItem;
    const int code =
        mode < static_cast<int>(m_modeCodes.size()) ? m_modeCodes[static_cast<std::size_t>(mode)] : mode;
    const auto record = PackKeyboardRecord(static_cast<std::uint8_t>(value), fx, m_settings, code);
    // The write number marks the newest record, and the load count ties this write to the profile
    // shown when it was posted.
    const int write = ++m_settingsWrites;
    const int load = m_profileLoads;
    PostWrite(
        [this, record, profile] {
            auto& ch = Channel();
            if (!CommandChannelOpen() || ch.BeginConfig() != zv::hid::kResultSuccess) return 0;
            // The keyboard is configuring now: EndConfig follows whatever happens (the channel sends
            // it with the next link when it cannot get through now).
            const int rc = ch.WriteMemory(record.data(), kKeyboardRecordSize, profile * kKeyboardRecordSize);
            // EndConfig is sent even when the memory write failed; both must succeed for the work
            // to return 1.
            const bool ended = ch.EndConfig() == zv::hid::kResultSuccess;
            return rc == zv::hid::kResultSuccess && ended ? 1 : 0;
        },
        [this, write, load, fx, settings = m_settings](int rc) {
            if (rc == zv::hid::kResultSuccess) {
                // A success becomes the new baseline only if no profile was loaded in the
                // meantime.
                if (load == m_profileLoads) {
                    m_writtenFx = fx;
                    m_writtenSettings = settings;
                }
                return;
            }
            ReportWriteFailure();
            // A later record carries newer settings and its result decides; a record of the profile
            // shown before gives nothing back to this one.
            if (write == m_settingsWrites && load == m_profileLoads) restoreWrittenSettings();
        });
    return 1;
}

// Call after the shown state matches the keyboard or the document. Bumping m_profileLoads
// separates older pending writes from this state.
void CZentroviKeyboardDevice::keepWrittenSettings() {
    m_writtenFx = currentEffect();
    m_writtenSettings = m_settings;
    ++m_profileLoads;
}

// Rolls back to the last written or loaded state. It saves that state to the document, signals the
// change, reapplies the lighting and refreshes the page.
void CZentroviKeyboardDevice::restoreWrittenSettings() {
    storeEffect(m_writtenFx);
    m_settings = m_writtenSettings;
    storeSettings();
    ApplyLightSettings();
    RefreshPage();
}

// ---- Custom colour groups -----------------------------------------------------------------------

int CZentroviKeyboardDevice::SelectedCustomGroup() const {
    auto* panel = qobject_cast<zv::controls::CLightControlUI*>(LightPanel());
    // -1 when there is no light panel; the painting methods then store nothing.
    return panel ? panel->GetCustomGroup() : -1;
}

// One RGB triple per device LED, in LED order: a key on LED 5 fills bytes 15 to 17. LEDs no key
// position maps to, and LEDs past the frame, stay 0.
std::vector<std::uint8_t> CZentroviKeyboardDevice::ColourFrame(bool scaled) const {
    const int n = DeviceInfo()[5];
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(3 * n), 0);
    auto& led = const_cast<CZentroviKeyboardDevice*>(this)->ledLightState();
    for (int i = 0; i < std::min(kKeyPositions, LedCount()); ++i) {
        const int l = m_maps.led[static_cast<std::size_t>(i)];
        if (l == kUnmapped || 3 * l + 2 >= static_cast<int>(frame.size())) continue;
        const auto c = led.get(i);
        std::uint8_t* p = frame.data() + 3 * l;
        // With scaled, each channel is multiplied by the LED's brightness, as scale() does;
        // without it, the painted colour is sent as is.
        p[0] = scaled ? scale(c.r, c.brightness) : c.r;
        p[1] = scaled ? scale(c.g, c.brightness) : c.g;
        p[2] = scaled ? scale(c.b, c.brightness) : c.b;
    }
    return frame;
}

// Writes the painted colours, with each LED's brightness as alpha, into `group` of the document.
// The document is saved only when save is true.
void CZentroviKeyboardDevice::storeCustomGroup(int group, bool save) {
    CKeyboardProfiledata data;
    if (!loadData(*this, data, ProfileDocument())) return;
    std::vector<KeyColor> colours(kKeyPositions);
    for (int i = 0; i < std::min(kKeyPositions, LedCount()); ++i) {
        const auto c = ledLightState().get(i);
        colours[static_cast<std::size_t>(i)] = {c.r, c.g, c.b, c.brightness};
    }
    data.SetCustomLightColors(colours, group);
    if (save) data.Save();
}

void CZentroviKeyboardDevice::ReadCustomGroups() {
    const int n = DeviceInfo()[5];
    bool currentRead = false;
    // A page must fit in kCustomPageSize; for example 104 keys need 312 bytes.
    if (CommandChannelOpen() && n > 0 && 3 * n <= kCustomPageSize) {
        CKeyboardProfiledata data;
        const bool have = loadData(*this, data, ProfileDocument());
        // Read colours get an alpha taken from the current brightness level, with the index capped
        // at 4: level value L gives L × 255 >> 8.
        const std::uint8_t alpha = static_cast<std::uint8_t>(
            (zv::lighting::kBrightnessLevels[std::min<std::size_t>(currentEffect().light, 4)] * 255) >> 8);
        std::vector<std::uint8_t> page(static_cast<std::size_t>(3 * n));
        for (int g = 0; g < kCustomGroups; ++g) {
            // A group whose page fails to read keeps its document colours.
            if (Channel().ReadPage(page.data(), 3 * n, g, kCustomPageSize) != zv::hid::kResultSuccess)
                continue;
            // Marks the current group as read from the keyboard even when no document could be
            // loaded.
            if (g == currentEffect().customGroup) currentRead = true;
            if (!have) continue;
            std::vector<KeyColor> colours = data.GetCustomLightColors(g, kKeyPositions);
            for (int j = 0; j < kKeyPositions; ++j) {
                const int l = m_maps.led[static_cast<std::size_t>(j)];
                // Only positions mapped to an LED below n are overwritten; every other position
                // keeps the document's colour.
                if (l == kUnmapped || l >= n) continue;
                const std::uint8_t* p = page.data() + 3 * l;
                colours[static_cast<std::size_t>(j)] = {p[0], p[1], p[2], alpha};
            }
            data.SetCustomLightColors(colours, g);
        }
        // All groups are saved to the document at once.
        if (have) data.Save();
    }
    coloursFromGroup(currentEffect().customGroup);
    // The keyboard holds the group it was just read from: writing it back gains nothing.
    if (!currentRead) WriteCustomGroup();
    WakeLightEffects();
}

void CZentroviKeyboardDevice::WriteCustomGroup() {
    // Nothing is sent outside custom mode, without a channel, or before the key maps exist.
    if (currentEffect().selectItem != kCustomMode || !CommandChannelOpen() || !m_mapsBuilt) return;
    // The colours as painted, as PaintCustomKey writes them: the page holds colours, and the
    // keyboard applies its brightness itself. Scaled colours read back darker on every round.
    postColourPage(*this, ColourFrame(false), currentEffect().customGroup);
}

// `a` is both the position painted and its index into the LED state. The paint uses the effect's
// colour at full brightness 255 and is stored, then saved, into the panel's selected group. The
// page is then posted for the effect's current group.
void CZentroviKeyboardDevice::PaintCustomKey(int a) {
    const LightEffect fx = currentEffect();
    if (fx.selectItem != kCustomMode || a < 0 || a >= LedCount()) return;
    ledLightState().set(a, {fx.red, fx.green, fx.blue, 255});
    WakeLightEffects();
    const int group = SelectedCustomGroup();
    // With no selectable group, the key changes only on screen: nothing is stored or sent.
    if (group < 0) return;
    storeCustomGroup(group, true);
    if (!CommandChannelOpen() || !m_mapsBuilt) return;
    postColourPage(*this, ColourFrame(false), fx.customGroup);
}

// Paints the given positions and skips ones outside the LED range. It then posts one page, only
// over a cable connection, and stores the panel's group.
void CZentroviKeyboardDevice::PaintCustomKeys(const std::vector<int>& positions) {
    const LightEffect fx = currentEffect();
    if (fx.selectItem != kCustomMode || positions.empty()) return;
    const int group = SelectedCustomGroup();
    for (int a : positions) {
        if (a < 0 || a >= LedCount()) continue;
        ledLightState().set(a, {fx.red, fx.green, fx.blue, 255});
        if (group < 0) {
            WakeLightEffects();
            return;
        }
    }
    WakeLightEffects();
    if (CommandChannelOpen() && !CommandChannelWireless() && m_mapsBuilt)
        postColourPage(*this, ColourFrame(false), fx.customGroup);
    storeCustomGroup(group, true);
}

// ---- Light frames and preview -------------------------------------------------------------------

bool CZentroviKeyboardDevice::PreviewCellLit(int position) const {
    // Nothing is lit outside the lighting page.
    if (GetFunctionPage() != kLightingPage) return false;
    // Before the device is read every cell shows; afterwards only keys the keyboard has.
    return !m_mapsBuilt ||
           (position < kKeyPositions && m_maps.led[static_cast<std::size_t>(position)] != kUnmapped);
}

// The preview is always updated. Frames are streamed only in modes 29 and 30, scaled by
// brightness.
void CZentroviKeyboardDevice::SendLightState() {
    if (!LightControl()) return;
    PreviewLeds();
    const int mode = currentEffect().selectItem;
    if (mode != 29 && mode != 30) return;
    const auto frame = ColourFrame(true);
    if (!frame.empty()) StreamFrame(frame.data(), static_cast<int>(frame.size()));
}

// ---- Notifications ------------------------------------------------------------------------------

int CZentroviKeyboardDevice::keyPositionOfSlot(int slot) const {
    // Linear search; the first position holding the slot wins, and -1 means no position has it.
    for (int i = 0; i < kKeyPositions; ++i)
        if (m_maps.slot[static_cast<std::size_t>(i)] == slot) return i;
    return -1;
}

void CZentroviKeyboardDevice::HandleEvent(int c, bool) {
    if (!CommandChannelOpen()) return;
    // Only flags the change and arms the sync timer; SyncFromDevice later reloads the profile list
    // and the document.
    if (c == 1026) {
        m_profileChanged = true;
        if (TabItem()) TabItem()->Arm(zv::controls::CDeviceOptionUI::kTimerSync, SyncRequestDelayMs());
        return;
    }
    // For a high byte of 0x10 or 0x11 the profile number is the low nibble, so 0x1003 gives
    // profile 3. Otherwise, when bit 15 is set, it is bits 8 to 11, so 0x8200 gives profile 2.
    const int high = (c >> 8) & 0xFF;
    if (high == 0x10 || high == 0x11 || (c & 0x8000)) {
        m_profileNumber = high == 0x10 || high == 0x11 ? (c & 0x0F) : ((c >> 8) & 0x0F);
        // The keyboard switched its profile: show what that profile holds.
        ReadProfileRecord(m_profileNumber);
        RefreshPage();
        return;
    }
    // 1280 to 1535 is a key press and 1536 to 1791 a release, with the offset as the slot. For
    // example 1290 is a press of slot 10 and 1546 its release.
    if (c >= 1280 && c < 1792) {
        const bool pressed = c < 1536;
        const int slot = pressed ? c - 1280 : c - 1536;
        // Only the keyboard's own slots: the unmapped mark (255) is no slot of any position.
        if (slot >= DeviceInfo()[5]) return;
        const int position = keyPositionOfSlot(slot);
        if (position < 0) return; // a slot no key position knows
        // The engine receives 1 for a press and 2 for a release.
        if (Engine()) Engine()->OnKey(position, pressed ? 1 : 2);
    }
}

// ---- Page ---------------------------------------------------------------------------------------

bool CZentroviKeyboardDevice::KeyRemapped(int position) const {
    // Positions out of range count as not remapped.
    return position >= 0 && position < kKeyPositions && m_remapped[static_cast<std::size_t>(position)];
}

// For each position, compares the localised factory name with the chosen name, ignoring case. It
// marks the key remapped when they differ and sets a "factory, Key_Set text, chosen" tooltip. A
// code missing from the key table gives an empty factory name, so any chosen name counts as
// remapped.
void CZentroviKeyboardDevice::RefreshKeyLabels() {
    const auto& res = zv::ui::CResourceManager::Instance();
    // Showing writes nothing: the key list is read as it is, and only once there is a profile.
    const std::vector<KeyAssignment> keys = KeyList();
    std::vector<std::string> macroNames;
    if (!ProfileFileName().isEmpty())
        for (const auto& m : zv::macros::ReadMacroInfo(MacroListDocument())) macroNames.push_back(m.name);
    for (std::size_t i = 0; i < keys.size() && i < kKeyPositions; ++i) {
        const QString chosen = zv::profiles::KeyNameText(zv::keys::currentOf(keys[i]), macroNames);
        // Keys without a chosen name keep their previous remapped flag and tooltip.
        if (chosen.isEmpty()) continue;
        const KeyCode3 f = KeyboardFactoryCode(static_cast<int>(i));
        const int entry = zv::keys::findEntry(zv::keys::KeyboardTable(), {f[0], f[1], f[2]});
        const QString factory = entry < 0
                                    ? QString()
                                    : res.GetText(QString::fromLatin1(
                                          zv::keys::KeyboardTable()[static_cast<std::size_t>(entry)].name));
        const bool remapped = factory.compare(chosen, Qt::CaseInsensitive) != 0;
        m_remapped[i] = remapped;
        QWidget* b = KeyButton(static_cast<int>(i));
        if (!b) continue;
        zv::ui::SetToolTip(b, factory + res.GetText(QStringLiteral("Key_Set")) + chosen);
        // The property is written and the button repainted only on a change.
        if (b->property("remapped").toBool() != remapped) {
            b->setProperty("remapped", remapped);
            b->update();
        }
    }
    refreshRepeatLabel();
    if (QWidget* box = zv::ui::FindSubControlByName(this, QStringLiteral("repeat_input_richedit")))
        box->setToolTip(res.GetText(QStringLiteral("Repeat_input_text")));
}

void CZentroviKeyboardDevice::refreshRepeatLabel() {
    // Delay steps 0 to 3 show as 250 to 1000 ms: k=2 shows 750ms. An out-of-range value shows as
    // step 0.
    int k = m_settings.repeatDelay();
    if (k < 0 || k > 3) k = 0;
    if (QWidget* label = zv::ui::FindSubControlByName(this, QStringLiteral("repeat_delay_time_label1")))
        zv::ui::SetPlainText(
            label, zv::ui::CResourceManager::Instance().GetText(QStringLiteral("Repeat_Delay_Time")) +
                       QString::number(250 * k + 250) + QStringLiteral("ms"));
    // Exactly one of the four delay options is selected.
    for (int i = 0; i < 4; ++i)
        if (QWidget* o = zv::ui::FindSubControlByName(this, QStringLiteral("repeat_delay_check_%1").arg(i)))
            zv::ui::SetSelected(o, i == k, false);
}

void CZentroviKeyboardDevice::refreshSettingsControls() {
    auto select = [this](const QString& name, bool on) {
        if (QWidget* o = zv::ui::FindSubControlByName(this, name)) zv::ui::SetSelected(o, on, false);
    };
    select(QStringLiteral("winlockflag_option"), m_settings.winFlag() != 0);
    select(QStringLiteral("wflag_option"), m_settings.wFlag() != 0);
    select(QStringLiteral("6flag_option"), m_settings.key6Flag() != 0);
    if (QWidget* s = zv::ui::FindSubControlByName(this, QStringLiteral("repeat_rate_slider")))
        zv::ui::SetValue(s, m_settings.repeat(), false);
    refreshRepeatLabel();
    if (QWidget* box = zv::ui::FindSubControlByName(this, QStringLiteral("repeat_input_richedit"))) {
        // The repeat test box is emptied on every refresh.
        zv::ui::SetPlainText(box, {});
        box->setToolTip(zv::ui::CResourceManager::Instance().GetText(QStringLiteral("Repeat_input_text")));
    }
    for (int i = 0; i < 4; ++i)
        select(QStringLiteral("polling_rate_option_%1").arg(i), i == m_settings.pollingRate());
}

void CZentroviKeyboardDevice::RefreshPage() {
    RefreshKeyNames();
    if (auto* panel = qobject_cast<zv::controls::CLightControlUI*>(LightPanel())) {
        panel->ShowLightEffect(currentEffect());
        panel->SetAudioLightInfo(m_audio);
    }
    refreshSettingsControls();
}

void CZentroviKeyboardDevice::ShowFunctionPage(int page) {
    // The base page switch runs first, and the additions below adjust its result.
    CZentroviUSBDevice::ShowFunctionPage(page);
    // The typing settings are the keyboard's system tab by cable and through the receiver alike.
    if (page == 4)
        if (QWidget* sw = zv::ui::FindSubControlByName(this, QStringLiteral("device_function_switch")))
            zv::ui::SelectItem(sw, 3, false);
    // The Fn key is enabled on the lighting page and disabled on the key page; other pages leave
    // it as it is.
    if (page == kLightingPage || page == kKeyPage)
        if (QWidget* fn = KeyButton(kFnPosition)) zv::ui::SetEnabled(fn, page == kLightingPage);
}

// ---- Typing settings ----------------------------------------------------------------------------

void CZentroviKeyboardDevice::storeSettings() {
    // Saves the document and signals the change only. Setters whose values are in the profile
    // record also call WriteProfileSettings.
    SaveProfile();
    emit systemSettingsChanged();
}

void CZentroviKeyboardDevice::SetRepeat(int value) {
    // Negative rates become 0. The repeat values are not part of the record, so they reach only
    // the document.
    m_settings.word1 = KeyboardSystemSettings::pack(static_cast<std::uint16_t>(std::max(0, value)),
                                                    m_settings.repeatDelay());
    storeSettings();
}

void CZentroviKeyboardDevice::SetRepeatDelay(int k) {
    // Delays outside 0 to 3 are ignored without saving.
    if (k < 0 || k > 3) return;
    m_settings.word1 = KeyboardSystemSettings::pack(m_settings.repeat(), static_cast<std::uint16_t>(k));
    refreshRepeatLabel();
    storeSettings();
}

void CZentroviKeyboardDevice::SetKey6Flag(bool on) {
    // The polling rate in the same word is kept.
    m_settings.word2 = KeyboardSystemSettings::pack(on ? 1 : 0, m_settings.pollingRate());
    storeSettings();
    WriteProfileSettings(0, 0, 0, 0, 0);
}

void CZentroviKeyboardDevice::SetWFlag(bool on) {
    m_settings.word3 = KeyboardSystemSettings::pack(on ? 1 : 0, m_settings.winFlag());
    storeSettings();
    WriteProfileSettings(0, 0, 0, 0, 0);
}

void CZentroviKeyboardDevice::SetWinLock(bool on) {
    m_settings.word3 = KeyboardSystemSettings::pack(m_settings.wFlag(), on ? 1 : 0);
    storeSettings();
    WriteProfileSettings(0, 0, 0, 0, 0);
}

void CZentroviKeyboardDevice::SetPollingRate(int k) {
    // Rates outside 0 to 3 are ignored. The four options are updated here because
    // refreshSettingsControls is not called.
    if (k < 0 || k > 3) return;
    m_settings.word2 = KeyboardSystemSettings::pack(m_settings.key6Flag(), static_cast<std::uint16_t>(k));
    for (int i = 0; i < 4; ++i)
        if (QWidget* o = zv::ui::FindSubControlByName(this, QStringLiteral("polling_rate_option_%1").arg(i)))
            zv::ui::SetSelected(o, i == k, false);
    storeSettings();
    WriteProfileSettings(0, 0, 0, 0, 0);
}

} // namespace zv::devices
