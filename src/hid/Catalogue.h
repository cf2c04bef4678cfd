#pragma once
// The fixed tables of supported interfaces, device kinds and device pages, and the slot list that
// discovery fills. All tables are data in Catalogue.cpp.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace zv::hid {

// Connection types.
inline constexpr uint16_t kConnKeyboardWired = 1;
inline constexpr uint16_t kConnMouseWired = 2;
inline constexpr uint16_t kConnMousePad = 3;
inline constexpr uint16_t kConnMouseReceiver = 6;
inline constexpr uint16_t kConnHeadset = 7;
inline constexpr uint16_t kConnKeyboardReceiver = 9;

inline constexpr uint16_t kRoleCommand = 0;
inline constexpr uint16_t kRoleNotification = 255;

// Messages to the main window.
inline constexpr unsigned kMsgInterfaceFound = 3090;
inline constexpr unsigned kMsgInterfaceLost = 3091;
inline constexpr unsigned kMsgShowDeviceTab = 3331;

struct InterfaceRecord {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t interfaceNumber = 0;
    uint16_t collectionNumber = 0;
    uint16_t connectionType = 0;
    uint16_t role = 0;
    uint16_t found = 0;
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t hasPartner = 0;
    uint16_t partner = 0;
    std::string path;

    // Equal identity: found, partner fields and path are ignored.
    bool operator==(const InterfaceRecord& o) const {
        return vendorId == o.vendorId && productId == o.productId && interfaceNumber == o.interfaceNumber &&
               collectionNumber == o.collectionNumber && connectionType == o.connectionType &&
               role == o.role && usagePage == o.usagePage && usage == o.usage;
    }
};

inline constexpr int kCatalogueSize = 11;
// The interface catalogue, in slot order.
std::span<const InterfaceRecord> InterfaceCatalogue();

struct DeviceKindRow {
    const char* tabItemXml;
    const char* tabLayout;
    const char* powerLayout;
    const char* kindName;
    int unused1, unused2, unused3;
    int32_t dataIndex;
    int32_t vendorId;
    int32_t productId;
    int32_t connectionType;
    int32_t iconVariant;
};

struct DevicePageRow {
    int ledCount;
    int keyCount;
    int hasPowerStatus;
    int logoLedIndex; // -1: none
    const char* pageXml;
    const char* lightFileName;
};

inline constexpr int kKindCount = 4;
std::span<const DeviceKindRow> DeviceKindTable(); // mouse, keyboard, mouse pad, headset
std::span<const DevicePageRow> DevicePageTable(); // same order

// Kind row index by (vendor id, product id, connection type, icon variant); -1 if none.
int FindKindRow(int vendorId, int productId, int connectionType, int iconVariant);
// Catalogue row by (vendor id, product id, connection type, role); -1 if none.
int FindCatalogueRow(int vendorId, int productId, int connectionType, int role);
// Kind key and identity for page creation: type 6 counts as 2, and a receiver row with a partner
// stands for its partner's (wired) identity. Returns the kind row or -1.
int KindRowForCatalogueRow(int row);
// The catalogue row that names the device an interface belongs to: a receiver command row with
// a partner stands for the partner (wired) row; a notification row for its device's command row,
// or that row's partner for types 6 and 9. -1 if none.
int IdentityRow(int row);

// The main window's slot list: one slot per catalogue row. Written by the discovery thread, read
// by the UI thread; every access takes the list's own lock.
class SlotList {
public:
    SlotList();
    InterfaceRecord Slot(int index) const; // copy; empty record out of range
    bool IsFound(int index) const;
    // A free slot whose row has these numbers parsed from a path? (first such index or -1)
    int MatchFreeSlot(uint16_t vendorId, uint16_t productId, uint16_t interfaceNumber,
                      uint16_t collectionNumber) const;
    // Assigns the first free slot matching all six values; returns its index or -1.
    int AssignSlot(uint16_t vendorId, uint16_t productId, uint16_t interfaceNumber, uint16_t collectionNumber,
                   uint16_t usagePage, uint16_t usage, const std::string& path);
    bool AllFound() const;
    void Release(int index); // found = 0, path cleared
    std::array<InterfaceRecord, kCatalogueSize> Snapshot() const;

private:
    mutable std::mutex mutex_;
    std::array<InterfaceRecord, kCatalogueSize> slots_;
};

} // namespace zv::hid
