#include "bulletin/bulletin_lines.h"

#include <gtest/gtest.h>

#include "bulletin/bulletin.h"
#include "support/cp437_text.h"

namespace tally {
namespace {

using testing::cp437;

// A board of more than a million files: every figure keeps all its digits,
// and every column stays where it is.
TEST(BulletinLines, NumbersTooWideForTheirColumnsKeepEveryDigit) {
    BulletinLine total = grandTotalRow(totalsFields({1'000'311, 2'000'000'000, 12'345'678}));
    EXPECT_EQ(
        total.bbs(),
        cp437("║     GRAND TOTAL                   1000311 2.000.000.000      1.999 12345678 ║"));
    OverviewRow row{1000, std::string(30, 'A'), {1'000'000, 5, 123'456'789}};
    BulletinLine area = tableRow(overviewColumns, overviewFields(row));
    EXPECT_EQ(area.bbs(), cp437("║###  " + std::string(30, 'A') +
                                "1000000             5          0123456789 ║"));
}

}  // namespace
}  // namespace tally
