// Report descriptors from a device are untrusted: parse them, build the usage tables, decode
// a report with them.
#include "hid/HidDevice.h"
#include "hid/ReportDescriptor.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace zv::hid;

// The first byte sets the report length as data[0] % 65, capped at size - 1. For example, size 10
// with data[0] = 70 gives 5 report bytes (1 to 5) and 4 descriptor bytes (6 to 9). A zero length
// leaves everything after the first byte to the descriptor.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // the first 64 bytes (at most) are the report, the rest the descriptor
    const size_t reportLen = std::min<size_t>(data[0] % 65, size - 1);
    const uint8_t* report = data + 1;
    const uint8_t* desc = data + 1 + reportLen;
    const size_t descLen = size - 1 - reportLen;
    ParsedDescriptor parsed;
    if (!ParseReportDescriptor(desc, descLen, parsed)) return 0;
    // Every top collection is tried with each of the three report types, numbered 0 to 2.
    for (const TopCollection& c : parsed.collections)
        for (int t = 0; t < 3; ++t) {
            const auto type = static_cast<ReportType>(t);
            std::vector<HidUsageEntry> table;
            for (const ButtonCaps& b : c.of(type).buttons) {
                HidUsageEntry e;
                e.isButton = true;
                e.usagePage = b.usagePage;
                e.reportId = b.reportId;
                e.usageMin = b.usageMin;
                e.usageMax = b.usageMax;
                e.maxUsageListLength = MaxUsageListLength(c, type, b.usagePage);
                // Each button entry gets a usage list as long as the longest one its page allows,
                // so the decode has room to write into.
                e.usageList.assign(e.maxUsageListLength, 0);
                table.push_back(std::move(e));
            }
            for (const ValueCaps& v : c.of(type).values)
                for (uint32_t u = v.usageMin; u <= v.usageMax; ++u) {
                    HidUsageEntry e;
                    e.usagePage = v.usagePage;
                    e.usage = static_cast<uint16_t>(u);
                    e.reportId = v.reportId;
                    table.push_back(std::move(e));
                }
            // An empty report is not decoded, but the tables are still built.
            if (reportLen)
                HidDevice::UnpackReport(report, static_cast<uint32_t>(reportLen), t, table.data(),
                                        static_cast<uint32_t>(table.size()), &c);
        }
    return 0;
}
