/*
 * Holds the fixed tables of supported HID interfaces, device kinds and device pages, the lookups
 * that link them, and SlotList, a shared copy of the interface catalogue that records which
 * interfaces discovery has found. Most products have a command row and a notification row, and
 * partner indexes link the wired and receiver rows of one device. KindRowForCatalogueRow and
 * IdentityRow follow those links to a kind row or to the row that names the device. SlotList
 * starts as a copy of the catalogue; AssignSlot marks a slot found with its path and Release frees
 * it, each under the list's mutex.
 */
#include "hid/Catalogue.h"

namespace zv::hid {
namespace {

// Arguments follow InterfaceRecord's field order, except that found stays 0 and path empty.
InterfaceRecord row(uint16_t vid, uint16_t pid, uint16_t mi, uint16_t col, uint16_t type, uint16_t role,
                    uint16_t page, uint16_t usage, uint16_t hasPartner, uint16_t partner) {
    InterfaceRecord r;
    r.vendorId = vid;
    r.productId = pid;
    r.interfaceNumber = mi;
    r.collectionNumber = col;
    r.connectionType = type;
    r.role = role;
    r.usagePage = page;
    r.usage = usage;
    r.hasPartner = hasPartner;
    r.partner = partner;
    return r;
}

// Each command row (role 0, collection 4) precedes its notification row (role 255, collection 3).
// Partner holds another row's index, so rows 4 and 6 point at each other for the wired and
// receiver mouse, and row 10 stands alone.
const std::array<InterfaceRecord, kCatalogueSize>& catalogue() {
    static const std::array<InterfaceRecord, kCatalogueSize> rows = {
        row(0x320F, 0x505B, 1, 4, 1, 0, 0xFF1C, 0x92, 1, 2), row(0x320F, 0x505B, 1, 3, 1, 255, 0x0C, 1, 1, 3),
        row(0x320F, 0x5088, 1, 4, 9, 0, 0xFF1C, 0x92, 1, 0), row(0x320F, 0x5088, 1, 3, 9, 255, 0x0C, 1, 1, 1),
        row(0x320F, 0x7C1F, 1, 4, 2, 0, 0xFF1C, 0x92, 1, 6), row(0x320F, 0x7C1F, 1, 3, 2, 255, 0x0C, 1, 1, 7),
        row(0x320F, 0x7C20, 1, 4, 6, 0, 0xFF1C, 0x92, 1, 4), row(0x320F, 0x7C20, 1, 3, 6, 255, 0x0C, 1, 1, 5),
        row(0x320F, 0x1004, 1, 4, 3, 0, 0xFF1C, 0x92, 0, 0), row(0x320F, 0x1004, 1, 3, 3, 255, 0x0C, 1, 0, 0),
        row(0x0C76, 0x1630, 3, 0, 7, 0, 0x0C, 1, 0, 0),
    };
    return rows;
}

constexpr const char* kTabItemXml = "XML\\CustomControlXML\\DeviceOption.xml";

// Kind rows in the order mouse, keyboard, mouse pad, headset, with connection types 2, 1, 3 and 7
// only, none of the receiver types 6 or 9.
constexpr DeviceKindRow kKinds[kKindCount] = {
    {kTabItemXml, "tab_header_device", "device_power_switch", "mouse", 0, 0, 0, 1, 0x320F, 0x7C1F, 2, 0},
    {kTabItemXml, "tab_header_device", "device_power_switch", "keyboard", 0, 0, 0, 0, 0x320F, 0x505B, 1, 0},
    {kTabItemXml, "tab_header_device", "device_power_switch", "MousePad", 0, 0, 0, 2, 0x320F, 0x1004, 3, 0},
    {kTabItemXml, "tab_header_device", "device_power_switch", "HD", 0, 0, 0, 3, 0x0C76, 0x1630, 7, 0},
};

// One page row per kind row, at the same index.
constexpr DevicePageRow kPages[kKindCount] = {
    {15, 11, 1, -1, "XML\\DeviceXml\\mousedevice.xml", "morva_light"},
    {170, 170, 0, -1, "XML\\DeviceXml\\keyboarddevice.xml", "morva_light"},
    // the pad reports its charger and the phone on it
    {15, 0, 1, -1, "XML\\DeviceXml\\mousepaddevice.xml", "morva_light"},
    {13, 0, 0, -1, "XML\\DeviceXml\\hs6533device.xml", "morva_light"},
};

} // namespace

std::span<const InterfaceRecord> InterfaceCatalogue() {
    return catalogue();
}
std::span<const DeviceKindRow> DeviceKindTable() {
    return kKinds;
}
std::span<const DevicePageRow> DevicePageTable() {
    return kPages;
}

int FindKindRow(int vendorId, int productId, int connectionType, int iconVariant) {
    // The first match wins, and every field must be equal, including iconVariant.
    for (int i = 0; i < kKindCount; ++i) {
        const DeviceKindRow& k = kKinds[i];
        if (k.vendorId == vendorId && k.productId == productId && k.connectionType == connectionType &&
            k.iconVariant == iconVariant)
            return i;
    }
    return -1;
}

int FindCatalogueRow(int vendorId, int productId, int connectionType, int role) {
    const auto& rows = catalogue();
    for (int i = 0; i < kCatalogueSize; ++i) {
        const InterfaceRecord& r = rows[static_cast<size_t>(i)];
        if (r.vendorId == vendorId && r.productId == productId && r.connectionType == connectionType &&
            r.role == role)
            return i;
    }
    return -1;
}

int KindRowForCatalogueRow(int index) {
    if (index < 0 || index >= kCatalogueSize) return -1;
    const auto& rows = catalogue();
    const InterfaceRecord& r = rows[static_cast<size_t>(index)];
    int kindKey = r.connectionType;
    int vid = r.vendorId, pid = r.productId;
    // Only the mouse receiver type is remapped: row 6 (0x7C20, type 6, partner 4) takes row 4's
    // ids 0x320F/0x7C1F with type 2 and gives kind row 0. A keyboard receiver row keeps type 9,
    // which no kind row has, so it gives -1.
    if (kindKey == kConnMouseReceiver) {
        kindKey = kConnMouseWired;
        if (r.hasPartner) {
            vid = rows[r.partner].vendorId;
            pid = rows[r.partner].productId;
        }
    }
    return FindKindRow(vid, pid, kindKey, 0);
}

int IdentityRow(int index) {
    if (index < 0 || index >= kCatalogueSize) return -1;
    const auto& rows = catalogue();
    const InterfaceRecord& r = rows[static_cast<size_t>(index)];
    const bool receiver = r.connectionType == kConnMouseReceiver || r.connectionType == kConnKeyboardReceiver;
    int command = index;
    // A notification row is replaced by the command row with the same ids and type. Row 3 maps to
    // row 2, and since type 9 is a receiver and row 2's partner is 0, the result is row 0; row 9
    // maps to 8 and stays there, as the pad is no receiver.
    if (r.role != kRoleCommand)
        command = FindCatalogueRow(r.vendorId, r.productId, r.connectionType, kRoleCommand);
    if (command < 0) return -1;
    const InterfaceRecord& c = rows[static_cast<size_t>(command)];
    return receiver && c.hasPartner ? c.partner : command;
}

SlotList::SlotList() {
    const auto& rows = catalogue();
    // Slots start as catalogue copies, so every slot begins free with an empty path.
    for (size_t i = 0; i < rows.size(); ++i) slots_[i] = rows[i];
}

InterfaceRecord SlotList::Slot(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= kCatalogueSize) return {};
    return slots_[static_cast<size_t>(index)];
}

bool SlotList::IsFound(int index) const {
    std::lock_guard lock(mutex_);
    return index >= 0 && index < kCatalogueSize && slots_[static_cast<size_t>(index)].found;
}

int SlotList::MatchFreeSlot(uint16_t vid, uint16_t pid, uint16_t mi, uint16_t col) const {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kCatalogueSize; ++i) {
        const InterfaceRecord& s = slots_[static_cast<size_t>(i)];
        // Compares only the four numbers parseable from a path, not usage page or usage, and
        // changes nothing, so a match here does not mean AssignSlot will succeed.
        if (!s.found && s.vendorId == vid && s.productId == pid && s.interfaceNumber == mi &&
            s.collectionNumber == col)
            return i;
    }
    return -1;
}

int SlotList::AssignSlot(uint16_t vid, uint16_t pid, uint16_t mi, uint16_t col, uint16_t usagePage,
                         uint16_t usage, const std::string& path) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kCatalogueSize; ++i) {
        InterfaceRecord& s = slots_[static_cast<size_t>(i)];
        // The check and the marking happen under one lock, so two assignments of the same
        // interface cannot both take one slot; the second gets the next matching free slot or -1.
        if (!s.found && s.vendorId == vid && s.productId == pid && s.interfaceNumber == mi &&
            s.collectionNumber == col && s.usagePage == usagePage && s.usage == usage) {
            s.found = 1;
            s.path = path;
            return i;
        }
    }
    return -1;
}

bool SlotList::AllFound() const {
    std::lock_guard lock(mutex_);
    for (const InterfaceRecord& s : slots_)
        if (!s.found) return false;
    return true;
}

void SlotList::Release(int index) {
    std::lock_guard lock(mutex_);
    // An out-of-range index does nothing; releasing a free slot just clears it again.
    if (index < 0 || index >= kCatalogueSize) return;
    slots_[static_cast<size_t>(index)].found = 0;
    slots_[static_cast<size_t>(index)].path.clear();
}

std::array<InterfaceRecord, kCatalogueSize> SlotList::Snapshot() const {
    // The copy is taken under the lock, so the caller sees one consistent state of all slots.
    std::lock_guard lock(mutex_);
    return slots_;
}

} // namespace zv::hid
