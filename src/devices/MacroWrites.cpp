// The mouse's and the keyboard's macro memory: which macros the keys use and the image written
// to the device.
#include "devices/DeviceKinds.h"

#include <algorithm>
#include <array>

#include "macros/MacroControl.h"
#include "macros/MacroDocuments.h"
#include "profiles/BasicProfiledata.h"
#include "profiles/JsonFile.h"
#include "profiles/KeyCodes.h"

namespace zv::devices {

namespace {

int macroCount(const CZentroviUSBDevice& d) {
    return static_cast<int>(zv::macros::ReadMacroInfo(d.MacroListDocument()).size());
}

// Which of the first N keys of the list have a slot on the device (`slotOf[i]` other than `none`):
// only those can play a macro. All of them while the device's table is not known.
template <std::size_t N, class Slots> std::array<bool, N> withSlot(bool known, const Slots& slotOf, int none) {
    std::array<bool, N> present{};
    for (std::size_t i = 0; i < N; ++i)
        present[i] = !known || (i < slotOf.size() && static_cast<int>(slotOf[i]) != none);
    return present;
}

bool sendImage(zv::hid::CommandChannel& channel, const std::vector<std::uint8_t>& image) {
    channel.BeginConfig();
    channel.WriteMacroData(image.data(), static_cast<int>(image.size()));
    channel.EndConfig();
    return true;
}

} // namespace

// The keyboard's key positions 0-125 and the mouse's 11 logical buttons can hold a macro.
std::vector<int> CZentroviKeyboardDevice::ReadMacroList() {
    const auto present = withSlot<kAssignablePositions>(m_mapsBuilt, m_maps.slot, kUnmapped);
    return zv::keys::MacroListInUse(KeyList(), macroCount(*this), present);
}
std::vector<int> CZentroviMouseDevice::ReadMacroList() {
    const auto present = withSlot<mouse::kButtonCount>(m_keyTableKnown, m_buttonSlots, mouse::kNoSlot);
    return zv::keys::MacroListInUse(KeyList(), macroCount(*this), present);
}

int CZentroviKeyboardDevice::WriteMacros(const std::vector<int>& numbers) {
    if (CommandChannelOpen()) ReadDeviceInformation();
    int shortage = 0;
    const auto image =
        zv::macros::BuildFolderImage(UserFolder(), numbers, zv::macros::kKeyboardMacroBytes, shortage);
    if (shortage > 0) return shortage;
    if (image.empty()) return 0;
    if (CommandChannelOpen()) sendImage(Channel(), image);
    return 0;
}

int CZentroviMouseDevice::WriteMacros(const std::vector<int>& numbers) {
    const bool wireless = CommandChannelWireless();
    // Through the receiver a sleeping mouse hears nothing: leave its macros as they are.
    if (wireless && !(CommandChannelOpen() && Channel().QueryLink())) return 0;
    if (CommandChannelOpen()) ReadDeviceInformation();
    const std::size_t capacity = 128u * DeviceInfo()[6];
    int shortage = 0;
    const auto image = zv::macros::BuildFolderImage(UserFolder(), numbers, capacity, shortage);
    if (shortage > 0) return shortage;
    if (image.empty()) return 0;
    if (!wireless) {
        if (CommandChannelOpen()) sendImage(Channel(), image);
        return 0;
    }
    auto linked = [&] { return CommandChannelOpen() && Channel().QueryLink(); };
    if (!linked()) return -1;
    Channel().BeginConfig();
    if (!linked()) return -1;
    Channel().WriteMacroData(image.data(), static_cast<int>(image.size()));
    if (!linked()) return -1;
    Channel().EndConfig();
    return 0;
}

// ---- Key table ------------------------------------------------------------------------------------

namespace {

// Writes `codes` (stored integers by key position) into the device's key table, each into the
// slot `slotMap` gives its position. The map comes from the table as read when the keyboard came, so
// a key keeps its slot after it has been given a code other than its factory one; without a map
// (the table never read) it is worked out from the table read here.
int writeKeyTable(CZentroviUSBDevice& d, const std::vector<std::uint32_t>& codes, const PositionMap* slotMap,
                  std::size_t keyCount) {
    const std::size_t n = d.DeviceInfo()[5];
    if (n == 0 || n * 3 > 512) return 0;
    auto& ch = d.Channel();
    // Through the receiver a sleeping device hears nothing: send nothing.
    if (d.CommandChannelWireless() && !ch.QueryLink()) return 0;
    std::array<std::uint8_t, 512> table{};
    if (ch.BeginConfig() != zv::hid::kResultSuccess) return 0;
    const bool read = ch.SetConfigSize(static_cast<std::uint16_t>(n * 3)) &&
                      ch.ReadConfigBlock(table.data()) == zv::hid::kResultSuccess;
    if (!read) {
        ch.EndConfig();
        return 0;
    }
    const PositionMap map =
        slotMap ? *slotMap
                : BuildKeyboardMaps(std::vector<std::uint8_t>(table.begin(), table.begin() + 3 * n), {}).slot;
    const std::size_t positions = std::min({keyCount, codes.size(), map.size()});
    for (std::size_t j = 0; j < positions; ++j) {
        const std::size_t s = map[j];
        if (s == kUnmapped || s >= n) continue;
        const auto c = zv::keys::fromStored(codes[j]);
        table[3 * s] = c.kind;
        table[3 * s + 1] = c.p1;
        table[3 * s + 2] = c.p2;
    }
    const bool ok = ch.WriteConfigBlock(table.data(), 0) == zv::hid::kResultSuccess;
    return ch.EndConfig() == zv::hid::kResultSuccess && ok ? 1 : 0;
}

} // namespace

int CZentroviKeyboardDevice::WriteKeyTable(const std::vector<std::uint32_t>& codes) {
    if (!CommandChannelOpen() || ReadDeviceInformation() != zv::hid::kResultSuccess) return 0;
    return writeKeyTable(*this, codes, m_mapsBuilt ? &m_maps.slot : nullptr, kAssignablePositions);
}

int CZentroviKeyboardDevice::WriteCurrentKeyTable() {
    if (!CommandChannelOpen() || ReadDeviceInformation() != zv::hid::kResultSuccess) return 0;
    const auto present = withSlot<kAssignablePositions>(m_mapsBuilt, m_maps.slot, kUnmapped);
    return writeKeyTable(*this, zv::keys::DeviceKeyCodes(KeyList(), macroCount(*this), present),
                         m_mapsBuilt ? &m_maps.slot : nullptr, kAssignablePositions);
}

int CZentroviMouseDevice::WriteKeyTable(const std::vector<std::uint32_t>& codes) {
    // The mouse writes by the slots of its logical buttons (MouseDevice.cpp).
    return writeButtonTable(codes);
}

int CZentroviMouseDevice::WriteCurrentKeyTable() {
    const auto present = withSlot<mouse::kButtonCount>(m_keyTableKnown, m_buttonSlots, mouse::kNoSlot);
    return writeButtonTable(zv::keys::DeviceKeyCodes(KeyList(), macroCount(*this), present));
}

// ---- Macros removed ---------------------------------------------------------------------------

namespace {

// Keys on a macro number the list no longer has take their factory code; the profile is stored
// only when something changed.
void renumberMacros(CZentroviUSBDevice& d) {
    auto keys = d.KeyList();
    const int count = macroCount(d);
    bool changed = false;
    for (auto& k : keys) {
        if (!zv::keys::isMacroKind(k.kind) || k.param1 < count) continue;
        zv::keys::setCurrent(k, zv::keys::factoryOf(k));
        changed = true;
    }
    if (!changed) return;
    d.SetKeyList(keys);
    d.SaveKeyList();
}

} // namespace

void CZentroviKeyboardDevice::RenumberMacros() {
    renumberMacros(*this);
}
void CZentroviMouseDevice::RenumberMacros() {
    renumberMacros(*this);
}

zv::macros::IMacroRecordTarget* CZentroviKeyboardDevice::MacroRecordTarget() {
    return findChild<zv::macros::CMacroControlUI*>();
}
zv::macros::IMacroRecordTarget* CZentroviMouseDevice::MacroRecordTarget() {
    return findChild<zv::macros::CMacroControlUI*>();
}

} // namespace zv::devices
