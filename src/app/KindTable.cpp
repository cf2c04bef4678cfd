/*
 * Packs the program's device kind rows into the fixed 256-word report: four header words, a count,
 * then three words per row. kindTableReport narrows each catalogue row to 32-bit ids and hands the
 * list to buildKindTableReport, which does the packing.
 */
#include "app/KindTable.h"

#include "hid/Catalogue.h"

#include <algorithm>
#include <vector>

namespace zv::app {

KindTableReport buildKindTableReport(std::span<const KindIds> kinds) {
    KindTableReport report{};
    report[0] = 2;
    report[1] = 3;
    report[2] = 0;
    report[3] = 2;
    // Rows that would not fit the 1024 bytes are left out rather than overrun the block.
    const std::size_t fit = (report.size() - 5) / 3;
    const std::size_t count = std::min(kinds.size(), fit);
    // The count word holds the rows actually written, not the size of the input.
    report[4] = static_cast<std::uint32_t>(count);
    std::size_t at = 5;
    for (std::size_t i = 0; i < count; ++i) {
        report[at++] = kinds[i].vendorId;
        report[at++] = kinds[i].productId;
        report[at++] = kinds[i].connectionType;
    }
    return report;
}

} // namespace zv::app

namespace zv::app {

KindTableReport kindTableReport() {
    std::vector<KindIds> kinds;
    for (const zv::hid::DeviceKindRow& row : zv::hid::DeviceKindTable())
        kinds.push_back({static_cast<std::uint32_t>(row.vendorId), static_cast<std::uint32_t>(row.productId),
                         static_cast<std::uint32_t>(row.connectionType)});
    return buildKindTableReport(kinds);
}

} // namespace zv::app
