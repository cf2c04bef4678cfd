/*
 * Checks that ParseReportDescriptor turns raw HID report descriptor bytes into top-level
 * collections, each with a byte length, button caps and value caps per report type. It also checks
 * that the usage lookups (GetUsages, GetUsageValue, GetScaledUsageValue, MaxUsageListLength) and
 * HidDevice::UnpackReport read hand-built reports through those collections. Every report here
 * starts with its report id byte, followed by the fields in descriptor order. Descriptors come
 * either from the fake devsim helpers or from local byte tables. A failed parse must leave the
 * output with no collections.
 */
#include "hid/FakeDevsim.h"
#include "hid/HidDevice.h"
#include "hid/ReportDescriptor.h"

#include <gtest/gtest.h>

using namespace zv::hid;

namespace {

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only compile in functions
// returning void. A failed parse is still reported, and the possibly empty result is returned
// anyway, so callers that index collections guard with ASSERT_EQ on the count first.
ParsedDescriptor parse(const std::vector<uint8_t>& d) {
    ParsedDescriptor p;
    EXPECT_TRUE(ParseReportDescriptor(d.data(), d.size(), p));
    return p;
}

// A value range with physical scaling: three 8-bit values 0x30..0x32, logical 0..200 -> physical -100..100.
const std::vector<uint8_t> kValueRange = {0x05, 0x01, 0x09, 0x04, 0xA1, 0x01, 0x85, 0x07, 0x19, 0x30,
                                          0x29, 0x32, 0x15, 0x00, 0x26, 0xC8, 0x00, 0x35, 0x9C, 0x45,
                                          0x64, 0x75, 0x08, 0x95, 0x03, 0x81, 0x02, 0xC0};

} // namespace

TEST(ReportDescriptor, TopLevelCollectionsOfTheMakerInterface) {
    const ParsedDescriptor p = parse(zv::test::MakerInterfaceDescriptor());
    // The four collections come out in descriptor order, so rows[i] below pairs with
    // collections[i].
    ASSERT_EQ(p.collections.size(), 4u);
    EXPECT_TRUE(p.usesReportIds);
    struct Row {
        uint16_t page, usage;
        uint8_t id;
        uint16_t in, out;
        size_t buttons, values;
    };
    // The input lengths count the report id byte. The keyboard's 9 is id + modifiers + constant
    // byte + six selectors, the mouse's 7 is id + buttons/padding byte + two 16-bit axes + wheel,
    // and the vendor's 64 is id + 63 bytes.
    const Row rows[] = {
        {0x01, 0x06, 1, 9, 0, 2, 0}, // keyboard: modifiers + selector array
        {0x01, 0x02, 2, 7, 0, 1, 3}, // mouse: buttons, X, Y, wheel
        {0x0C, 0x01, 3, 3, 0, 1, 0}, // consumer selector
        {0xFF1C, 0x92, 4, 64, 64, 0, 2},
    };
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TopCollection& c = p.collections[i];
        EXPECT_EQ(c.usagePage, rows[i].page);
        EXPECT_EQ(c.usage, rows[i].usage);
        // Each collection owns exactly one report id, so the whole vector is compared.
        EXPECT_EQ(c.reportIds, std::vector<uint8_t>{rows[i].id});
        EXPECT_EQ(c.of(ReportType::Input).byteLength, rows[i].in);
        EXPECT_EQ(c.of(ReportType::Output).byteLength, rows[i].out);
        // Array selectors count as button caps: the keyboard's 2 are the modifiers and the
        // selector array, and the consumer's 1 is its selector. A usage range such as the mouse's
        // five buttons stays a single entry.
        EXPECT_EQ(c.of(ReportType::Input).buttons.size(), rows[i].buttons);
        // Values are summed over input and output, so the vendor collection's 2 is one 63-byte
        // field in each direction.
        EXPECT_EQ(c.of(ReportType::Input).values.size() + c.of(ReportType::Output).values.size(),
                  rows[i].values);
    }
}

TEST(ReportDescriptor, RejectsMalformedDescriptors) {
    // Each input is malformed in a different way, some only after a collection has already been
    // opened.
    const std::vector<std::vector<uint8_t>> bad = {
        {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01},                         // collection never closed
        {0xC0},                                                       // end without collection
        {0x05, 0x01, 0x26, 0xFF},                                     // item cut short
        {0xA1, 0x01, 0x76, 0x01, 0x01, 0xC0},                         // report size over 256 bits
        {0xA1, 0x01, 0x75, 0x08, 0x96, 0xFF, 0x7F, 0x81, 0x02, 0xC0}, // report over 4096 bytes
        {0xB4},                                                       // pop without push
        {0xFE, 0x05, 0x00, 0x01},                                     // long item cut short
    };
    for (const auto& d : bad) {
        ParsedDescriptor p;
        EXPECT_FALSE(ParseReportDescriptor(d.data(), d.size(), p));
        // Even when earlier items parsed, a failure must leave no partial collections behind.
        EXPECT_TRUE(p.collections.empty());
    }
}

TEST(ReportDescriptor, ValueRangeBecomesOneEntryPerUsageWithScaling) {
    const ParsedDescriptor p = parse(kValueRange);
    ASSERT_EQ(p.collections.size(), 1u);
    const TopCollection& c = p.collections[0];
    // The usage range 0x30..0x32 is held as one ValueCaps with isRange set, not three. Callers
    // expand it themselves, as the loop below does.
    ASSERT_EQ(c.of(ReportType::Input).values.size(), 1u);
    EXPECT_TRUE(c.of(ReportType::Input).values[0].isRange);

    // the usage table as HidDevice builds it: three value entries 0x30, 0x31, 0x32
    std::vector<HidUsageEntry> table;
    // One HidUsageEntry per usage from usageMin to usageMax inclusive, all carrying the caps' page
    // and report id.
    for (const ValueCaps& v : c.of(ReportType::Input).values)
        for (uint32_t u = v.usageMin; u <= v.usageMax; ++u) {
            HidUsageEntry e;
            e.usagePage = v.usagePage;
            e.usage = static_cast<uint16_t>(u);
            e.reportId = v.reportId;
            table.push_back(e);
        }
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].usage, 0x30);
    EXPECT_EQ(table[2].usage, 0x32);

    // Report id 7, then one byte per usage in order. Scaling from logical 0..200 to physical
    // -100..100 is linear, so raw 100 lands at -100 + 100 * 200 / 200 = 0.
    const uint8_t report[] = {7, 0, 100, 200};
    // UnpackReport fills value, scaledValue, status and isSet in every entry whose report id and
    // usage match a field of the collection.
    ASSERT_TRUE(HidDevice::UnpackReport(report, sizeof report, 0, table.data(), 3, &c));
    struct {
        uint32_t raw;
        int32_t scaled;
    } want[] = {{0, -100}, {100, 0}, {200, 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(table[i].isSet);
        EXPECT_EQ(table[i].value, want[i].raw);
        EXPECT_EQ(table[i].scaledValue, want[i].scaled);
        EXPECT_EQ(table[i].status, kHidpStatusSuccess);
    }
    // a value outside the logical range has no scaled value
    const uint8_t wild[] = {7, 201, 0, 0};
    // The raw 201 in the first field exceeds the logical maximum of 200, so scaling gives status
    // Null instead of a value.
    int32_t scaled = 1;
    EXPECT_EQ(GetScaledUsageValue(c, ReportType::Input, 0x01, 0x30, wild, sizeof wild, scaled),
              kHidpStatusNull);
    // a report shorter than the field
    uint32_t raw = 0;
    // Three bytes hold the id and the first two values, but usage 0x32 sits at byte 3 and needs
    // four.
    EXPECT_EQ(GetUsageValue(c, ReportType::Input, 0x01, 0x32, report, 3, raw),
              kHidpStatusInvalidReportLength);
}

TEST(ReportDescriptor, UnpackButtonsArraysAndSignedValues) {
    const ParsedDescriptor p = parse(zv::test::MakerInterfaceDescriptor());
    const TopCollection& kb = p.collections[0];
    // The 8 modifier buttons plus the 6 selector slots of the array are the most usages one
    // keyboard report can yield.
    EXPECT_EQ(MaxUsageListLength(kb, ReportType::Input, 0x07), 8u + 6u);
    // left ctrl + right shift, keys 0x04 and 0x1D
    const uint8_t keys[] = {1, 0x21, 0, 0x04, 0x1D, 0, 0, 0, 0};
    uint16_t usages[16] = {};
    uint32_t n = 0;
    ASSERT_EQ(GetUsages(kb, ReportType::Input, 0x07, keys, sizeof keys, usages, 16, n), kHidpStatusSuccess);
    EXPECT_EQ(std::vector<uint16_t>(usages, usages + n), (std::vector<uint16_t>{0xE0, 0xE5, 0x04, 0x1D}));
    // With room for only 3 of the 4 usages the call fails with BufferTooSmall, and n reports 3,
    // the capacity.
    EXPECT_EQ(GetUsages(kb, ReportType::Input, 0x07, keys, sizeof keys, usages, 3, n),
              kHidpStatusBufferTooSmall);
    EXPECT_EQ(n, 3u);

    const TopCollection& mouse = p.collections[1];
    // buttons 1 and 3, X = -2, Y = 300, wheel = -1
    const uint8_t move[] = {2, 0x05, 0xFE, 0xFF, 0x2C, 0x01, 0xFF};
    // Entry 0 stands for the button range 1..5. Its list is prefilled with 0xEE so the checks can
    // see which slots UnpackReport overwrote.
    std::vector<HidUsageEntry> table(4);
    table[0].isButton = true;
    table[0].usagePage = 0x09;
    table[0].reportId = 2;
    table[0].usageMin = 1;
    table[0].usageMax = 5;
    table[0].usageList.assign(5, 0xEE);
    const uint16_t axes[] = {0x30, 0x31, 0x38};
    for (int i = 0; i < 3; ++i) {
        table[i + 1].usagePage = 0x01;
        table[i + 1].usage = axes[i];
        table[i + 1].reportId = 2;
    }
    // The button byte 0x05 sets bits 0 and 2, i.e. buttons 1 and 3. The axes are little-endian:
    // 0xFFFE as signed 16-bit is -2 and 0x012C is 300, while the wheel byte 0xFF as signed 8-bit
    // is -1.
    ASSERT_TRUE(HidDevice::UnpackReport(move, sizeof move, 0, table.data(), 4, &mouse));
    EXPECT_EQ(table[0].usageList[0], 1);
    EXPECT_EQ(table[0].usageList[1], 3);
    // After the last pressed button a zero ends the list.
    EXPECT_EQ(table[0].usageList[2], 0); // terminated
    EXPECT_EQ(table[1].scaledValue, -2);
    EXPECT_EQ(table[2].scaledValue, 300);
    EXPECT_EQ(table[3].scaledValue, -1);

    // a report of another id changes nothing and succeeds
    std::vector<HidUsageEntry> before = table;
    // The first byte 9 matches no report id of the mouse collection (it uses 2).
    const uint8_t other[] = {9, 1, 2, 3, 4, 5, 6};
    // A report with a foreign id is not an error; the table must stay exactly as it was.
    EXPECT_TRUE(HidDevice::UnpackReport(other, sizeof other, 0, table.data(), 4, &mouse));
    EXPECT_EQ(table[1].value, before[1].value);
    EXPECT_EQ(table[0].usageList, before[0].usageList);
}

TEST(ReportDescriptor, ScaledValuesOfFullThirtyTwoBitRanges) {
    // one 32-bit value with logical and physical ranges spanning all of int32 (report 5)
    const std::vector<uint8_t> wide = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x05, 0x09, 0x30,
                                       0x17, 0x00, 0x00, 0x00, 0x80, 0x27, 0xFF, 0xFF, 0xFF, 0x7F,
                                       0x37, 0x00, 0x00, 0x00, 0x80, 0x47, 0xFF, 0xFF, 0xFF, 0x7F,
                                       0x75, 0x20, 0x95, 0x01, 0x81, 0x02, 0xC0};
    // With logical and physical ranges equal and spanning all of int32, scaling must be the
    // identity and must not overflow on the extremes.
    const ParsedDescriptor p = parse(wide);
    ASSERT_EQ(p.collections.size(), 1u);
    struct Case {
        uint32_t raw;
        int32_t scaled;
    };
    // The raw bits are read as signed 32-bit, so 0x80000000 gives INT32_MIN and 0xFFFFFFFF gives
    // -1.
    const Case cases[] = {
        {0x7FFFFFFF, 0x7FFFFFFF}, {0x80000000, INT32_MIN}, {0, 0}, {0xFFFFFFFF, -1}, {1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // Report id 5 followed by the raw value in little-endian byte order.
        const uint8_t report[] = {5, static_cast<uint8_t>(c.raw), static_cast<uint8_t>(c.raw >> 8),
                                  static_cast<uint8_t>(c.raw >> 16), static_cast<uint8_t>(c.raw >> 24)};
        // 12345 is never an expected result, so a stale output would fail the check.
        int32_t scaled = 12345;
        ASSERT_EQ(GetScaledUsageValue(p.collections[0], ReportType::Input, 0x01, 0x30, report, sizeof report,
                                      scaled),
                  kHidpStatusSuccess);
        EXPECT_EQ(scaled, c.scaled);
    }
}

TEST(ReportDescriptor, FieldsWiderThanThirtyTwoBitsKeepTheirInterface) {
    // report 6: a 64-bit value 0x30, an 8-bit value 0x31 after it, a 256-bit value 0x32 last
    const std::vector<uint8_t> d = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x06, 0x09, 0x30,
                                    0x15, 0x00, 0x27, 0xFF, 0xFF, 0xFF, 0x7F, 0x75, 0x40, 0x95,
                                    0x01, 0x81, 0x02, 0x09, 0x31, 0x75, 0x08, 0x26, 0xFF, 0x00,
                                    0x81, 0x02, 0x09, 0x32, 0x76, 0x00, 0x01, 0x81, 0x02, 0xC0};
    const ParsedDescriptor p = parse(d);
    ASSERT_EQ(p.collections.size(), 1u);
    const TopCollection& c = p.collections[0];
    // 1 id byte + 8 for the 64-bit field + 1 for the 8-bit field + 32 for the 256-bit field = 42.
    EXPECT_EQ(c.of(ReportType::Input).byteLength, 1 + 8 + 1 + 32);
    ASSERT_EQ(c.of(ReportType::Input).values.size(), 3u);
    std::vector<uint8_t> report(42, 0);
    report[0] = 6;
    // Bytes 1..8 become 0x11, 0x22 … 0x88, so the low four bytes read little-endian give
    // 0x44332211.
    for (int i = 0; i < 8; ++i) report[1 + i] = static_cast<uint8_t>(0x11 * (i + 1)); // 0x8877...2211
    report[9] = 0xA5;
    // Byte 9 is the 8-bit field and byte 10 the lowest byte of the 256-bit field, whose top byte
    // is byte 41.
    report[10] = 0x01;
    report[41] = 0xFF; // the top byte of the wide field does not leak into the low bits
    struct Case {
        uint16_t usage;
        uint32_t raw;
        uint32_t scaledStatus;
    };
    // GetUsageValue returns the low 32 bits of any wider field with success, while scaling refuses
    // fields wider than 32 bits with BadLogPhyValues.
    const Case cases[] = {
        {0x30, 0x44332211u, kHidpStatusBadLogPhyValues}, // low 32 bits; wider values are not scaled
        {0x31, 0xA5, kHidpStatusSuccess},
        {0x32, 0x01, kHidpStatusBadLogPhyValues},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.usage);
        uint32_t raw = 0;
        EXPECT_EQ(GetUsageValue(c, ReportType::Input, 0x01, k.usage, report.data(), report.size(), raw),
                  kHidpStatusSuccess);
        EXPECT_EQ(raw, k.raw);
        int32_t scaled = 0;
        EXPECT_EQ(
            GetScaledUsageValue(c, ReportType::Input, 0x01, k.usage, report.data(), report.size(), scaled),
            k.scaledStatus);
    }
    // a report cut inside the wide field is too short for it
    uint32_t raw = 0;
    // 41 bytes stop one byte short of the wide field's end, so the read is refused even though its
    // low 32 bits are present.
    EXPECT_EQ(GetUsageValue(c, ReportType::Input, 0x01, 0x32, report.data(), 41, raw),
              kHidpStatusInvalidReportLength);
}
