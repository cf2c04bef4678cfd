#pragma once
// One HID interface: the path list of all present interfaces, open with access flags, identity
// and capabilities, whole-report reads and writes with a time limit that Close or Reopen from
// another thread cuts short, and decoding of reports into usages.
//
// A path names one top-level collection: "<node>#vid_320f&pid_7c1f&mi_01&col04"; the "&colNN"
// part (1-based, hex) is there only when the interface has more than one top-level collection.

#include "hid/HidBackend.h"
#include "hid/ReportDescriptor.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace zv::hid {

inline constexpr uint32_t kInfinite = 0xFFFFFFFF; // time limit without limit

struct HidAttributes {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint16_t versionNumber = 0;
};

struct HidCaps {
    uint16_t usage = 0;
    uint16_t usagePage = 0;
    uint16_t inputReportByteLength = 0;
    uint16_t outputReportByteLength = 0;
    uint16_t featureReportByteLength = 0;
    uint16_t numberInputButtonCaps = 0;
    uint16_t numberInputValueCaps = 0;
    uint16_t numberOutputButtonCaps = 0;
    uint16_t numberOutputValueCaps = 0;
    uint16_t numberFeatureButtonCaps = 0;
    uint16_t numberFeatureValueCaps = 0;
};

// One button capability record or one value usage of a report type.
struct HidUsageEntry {
    bool isButton = false;
    uint16_t usagePage = 0;
    uint32_t status = kHidpStatusSuccess;
    uint32_t reportId = 0;
    bool isSet = false;
    // button part
    uint32_t usageMin = 0;
    uint32_t usageMax = 0;
    uint32_t maxUsageListLength = 0;
    std::vector<uint16_t> usageList; // pressed usages, zero-terminated when shorter than the maximum
    // value part
    uint16_t usage = 0;
    uint32_t value = 0;
    int32_t scaledValue = 0;
};

// The parser's view of the open collection (stands in for the preparsed data handle).
using PreparsedData = TopCollection;

struct ReportTables {
    std::vector<uint8_t> reportBuffer;
    std::vector<HidUsageEntry> usageTable;
    std::vector<ButtonCaps> buttonCaps;
    std::vector<ValueCaps> valueCaps;
    uint32_t usageCount() const { return static_cast<uint32_t>(usageTable.size()); }
};

class HidDevice {
public:
    explicit HidDevice(std::shared_ptr<HidBackend> backend = nullptr); // null: DefaultBackend()
    ~HidDevice();
    HidDevice(const HidDevice&) = delete;
    HidDevice& operator=(const HidDevice&) = delete;

    bool EnumeratePaths();
    const char* NextPath(); // owned by the object; null at the end or without a list
    void FreePaths();

    bool Open(const std::string& path, bool readAccess, bool writeAccess, bool overlapped, bool exclusive);
    bool Reopen();
    void Close();
    bool IsOpen() const;

    // 1 success, 0 failure (time-out, cancel by Close/Reopen, device gone). bytes gets the count.
    int Read(uint8_t* buffer, uint32_t length, uint32_t* bytes, uint32_t timeLimitMs);
    int Write(const uint8_t* buffer, uint32_t length, uint32_t* bytes, uint32_t timeLimitMs);

    static bool UnpackReport(const uint8_t* report, uint32_t length, int reportType, HidUsageEntry* table,
                             uint32_t count, const PreparsedData* preparsed);

    // Presence test of opened paths without opening them (discovery's removal test).
    std::vector<bool> ArePresent(const std::vector<std::string>& paths);

    // Path parsing shared with discovery: hex number after key ("vid_", "&mi_", ...), any case; 0 if absent.
    static uint32_t ParsePathNumber(const std::string& path, const char* key);

    // Identity and capabilities, valid while open.
    std::vector<std::string> pathList; // the last enumeration's paths
    bool hasPathList = false;
    int32_t pathCount = 0;
    uint32_t cursor = 0;
    bool readAccess = false;
    bool writeAccess = false;
    bool overlapped = false;
    bool exclusive = false;
    std::string path;
    std::shared_ptr<const PreparsedData> preparsedData;
    HidCaps capabilities;
    HidAttributes attributes;
    ReportTables input, output, feature;
    uint32_t interfaceNumber = 0;
    uint32_t collectionNumber = 0;
    std::atomic<int> reading{0};
    std::atomic<int> writing{0};

private:
    struct Live;
    std::shared_ptr<HidBackend> backend();
    std::shared_ptr<Live> live() const;
    void release();
    bool buildTables(const InterfaceInfo& info, const ParsedDescriptor& parsed, int index);
    int transfer(bool isRead, uint8_t* buffer, uint32_t length, uint32_t* bytes, uint32_t timeLimitMs);
    static int waitRead(Live& l, uint8_t* buffer, uint32_t length, uint32_t* bytes, uint32_t timeLimitMs);

    std::shared_ptr<HidBackend> backend_;
    mutable std::mutex liveMutex_;
    std::shared_ptr<Live> live_; // the open connection with its cancel eventfd
};

} // namespace zv::hid
