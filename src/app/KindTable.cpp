#include "app/KindTable.h"

#include <algorithm>

namespace zv::app {

KindTableReport buildKindTableReport(std::span<const KindIds> kinds)
{
    KindTableReport report{};
    report[0] = 2;
    report[1] = 3;
    report[2] = 0;
    report[3] = 2;
    // Rows that would not fit the 1024 bytes are left out rather than overrun the block.
    const std::size_t fit = (report.size() - 5) / 3;
    const std::size_t count = std::min(kinds.size(), fit);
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

KindTableReport kindTableReport()
{
    static constexpr KindIds kinds[] = {
        {0x320F, 0x7C1F, 2}, // mouse
        {0x320F, 0x505B, 1}, // keyboard
        {0x320F, 0x1004, 3}, // mouse pad
        {0x0C76, 0x1630, 7}, // headset
    };
    return buildKindTableReport(kinds);
}

} // namespace zv::app
