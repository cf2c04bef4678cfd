#pragma once
// Our own HID report-descriptor parser: the top-level collections of one interface with their
// report ids, report byte lengths and button/value capabilities, plus the usage decoders that
// HidDevice::UnpackReport builds on.
//
// Bit offsets count from the start of the report as the host sees it, byte 0 being the report
// id (0 for an interface without report ids), so every report length includes that byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv::hid {

// Parser status codes, the values the HID stack of the original platform uses.
inline constexpr uint32_t kHidpStatusSuccess = 0x00110000;
inline constexpr uint32_t kHidpStatusNull = 0x80110001;
inline constexpr uint32_t kHidpStatusInvalidReportLength = 0xC0110003;
inline constexpr uint32_t kHidpStatusInvalidReportType = 0xC0110002;
inline constexpr uint32_t kHidpStatusUsageNotFound = 0xC0110004;
inline constexpr uint32_t kHidpStatusValueOutOfRange = 0xC0110005;
inline constexpr uint32_t kHidpStatusBadLogPhyValues = 0xC0110006;
inline constexpr uint32_t kHidpStatusBufferTooSmall = 0xC0110007;
inline constexpr uint32_t kHidpStatusIncompatibleReportId = 0xC0110010;

enum class ReportType : int { Input = 0, Output = 1, Feature = 2 };

// One main item's fields that are buttons: 1-bit variables with logical range 0..1, or array
// selectors (each field holds an index into the usage range).
struct ButtonCaps {
    uint16_t usagePage = 0;
    uint8_t reportId = 0;
    bool isRange = false;
    uint16_t usageMin = 0; // both equal to the single usage when not a range
    uint16_t usageMax = 0;
    bool isArray = false;
    uint32_t bitOffset = 0;
    uint16_t bitSize = 0;
    uint16_t reportCount = 0;
    int32_t logicalMin = 0;
    int32_t logicalMax = 0;
};

// Value fields of one main item (one record per explicit usage, or one record for a range).
struct ValueCaps {
    uint16_t usagePage = 0;
    uint8_t reportId = 0;
    bool isRange = false;
    uint16_t usageMin = 0;
    uint16_t usageMax = 0;
    uint32_t bitOffset = 0;
    uint16_t bitSize = 0;
    uint16_t reportCount = 0;
    int32_t logicalMin = 0;
    int32_t logicalMax = 0;
    int32_t physicalMin = 0;
    int32_t physicalMax = 0;
    uint32_t unit = 0;
    int32_t unitExponent = 0;
    bool hasNull = false;
};

struct ReportTypeCaps {
    uint16_t byteLength = 0; // longest report of this type in the collection, id byte included; 0 if none
    std::vector<ButtonCaps> buttons;
    std::vector<ValueCaps> values;
};

struct TopCollection {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    std::vector<uint8_t> reportIds; // ids of every report of the collection, ascending; empty without ids
    std::array<ReportTypeCaps, 3> types;
    const ReportTypeCaps& of(ReportType t) const { return types[static_cast<int>(t)]; }
};

struct ParsedDescriptor {
    bool usesReportIds = false;
    std::vector<TopCollection> collections;
};

// Parses a whole report descriptor. False for a malformed one (truncated item, unbalanced
// collections, a report over 4096 bytes, absurd sizes); out is then cleared.
bool ParseReportDescriptor(const uint8_t* data, size_t size, ParsedDescriptor& out);

// Longest usage list GetUsages can return for that report type and usage page (0: all pages).
uint32_t MaxUsageListLength(const TopCollection& c, ReportType type, uint16_t usagePage);

// The buttons pressed in a report: usages of the page that are set (variables) or selected (arrays),
// in capability order. count receives the number written; kHidpStatusBufferTooSmall when more exist.
uint32_t GetUsages(const TopCollection& c, ReportType type, uint16_t usagePage, const uint8_t* report,
                   size_t reportLength, uint16_t* usages, uint32_t capacity, uint32_t& count);

// Raw value of a value usage (the first field of a multi-field record).
uint32_t GetUsageValue(const TopCollection& c, ReportType type, uint16_t usagePage, uint16_t usage,
                       const uint8_t* report, size_t reportLength, uint32_t& value);

// The value scaled from the logical to the physical range (the logical range stands in when the
// physical range is not given). kHidpStatusNull for a raw value outside the logical range.
uint32_t GetScaledUsageValue(const TopCollection& c, ReportType type, uint16_t usagePage, uint16_t usage,
                             const uint8_t* report, size_t reportLength, int32_t& value);

} // namespace zv::hid
