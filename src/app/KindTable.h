#pragma once
// The device kind table report that another program can ask for: 256 32-bit values (1024 bytes):
// 2, 3, 0, 2, the number of kinds, then vendor id, product id and connection type of each kind
// row, the rest zero.

#include <array>
#include <cstdint>
#include <span>

namespace zv::app {

struct KindIds {
    std::uint32_t vendorId = 0;
    std::uint32_t productId = 0;
    std::uint32_t connectionType = 0;
};

using KindTableReport = std::array<std::uint32_t, 256>;

KindTableReport buildKindTableReport(std::span<const KindIds> kinds);
// The report of the program's own device kind table.
KindTableReport kindTableReport();

} // namespace zv::app
