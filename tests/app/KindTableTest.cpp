/*
 * Checks the kind-table report, a 1024-byte block of 256 words: a five-word head whose last word
 * is the row count, then three words per row, then zeros. It also checks that a long list of kind
 * rows is cut to what fits.
 */
#include "app/KindTable.h"

#include <gtest/gtest.h>

#include <vector>

TEST(KindTableReport, HoldsTheHeadTheCountAndTheFourKindRows) {
    const auto report = zv::app::kindTableReport();
    ASSERT_EQ(sizeof report, 1024u);
    const std::vector<std::uint32_t> head(report.begin(), report.begin() + 17);
    EXPECT_EQ(head, (std::vector<std::uint32_t>{2, 3, 0, 2, 4,                        //
                                                0x320F, 0x7C1F, 2, 0x320F, 0x505B, 1, //
                                                0x320F, 0x1004, 3, 0x0C76, 0x1630, 7}));
    for (std::size_t i = 17; i < report.size(); ++i) EXPECT_EQ(report[i], 0u) << i;
}

TEST(KindTableReport, NeverWritesPastTheBlock) {
    const std::vector<zv::app::KindIds> many(200, {1, 2, 3});
    const auto report = zv::app::buildKindTableReport(many);
    EXPECT_EQ(report[4], 83u);  // (256 - 5) / 3 rows fit
    // The last of 83 rows starts at 5 + 82 * 3 = 251, so its third word is word 253 and words 254
    // and 255 stay zero.
    EXPECT_EQ(report[253], 3u); // the last row's connection type
    EXPECT_EQ(report[254], 0u);
    EXPECT_EQ(report[255], 0u);
}
