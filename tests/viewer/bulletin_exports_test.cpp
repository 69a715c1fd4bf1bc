#include "viewer/bulletin_exports.h"

#include <gtest/gtest.h>

#include <random>

#include "support/cell_grids.h"
#include "support/host_text.h"
#include "support/worked_example.h"
#include "viewer/ansi_file.h"
#include "viewer/html_page.h"

namespace tally {
namespace {

constexpr ExportDates dates{"2026-12-24T09:39:15+01:00", "20261224"};

TEST(BulletinExports, ThePageOfABulletinReadFromAnyDialectIsThePageOfItsScr) {
    ColouredText bulletin = testing::hostText(testing::workedExampleScr());
    std::string page = htmlPage(bulletin, dates.writtenAt);
    for (const DialectRow& row : dialectRows) {
        std::string written = exportBulletin(row.name, bulletin, dates);
        EXPECT_EQ(exportBulletin("html", testing::readText(row.dialect, written), dates), page)
            << row.name;
    }
}

// A page is made of the cells alone: of those a dialect carries, whichever
// dialect they came through.
TEST(BulletinExports, ThePageOfRandomCellsIsThePageOfTheCellsTheDialectCarries) {
    std::mt19937 random(1224);
    for (int round = 0; round < 60; ++round) {
        ColouredText grid = testing::randomGrid(random);
        for (const DialectRow& row : dialectRows) {
            ColouredText back = testing::readText(row.dialect, writeDialect(row.dialect, grid));
            ColouredText carried =
                testing::textOfCells(testing::carried(row.dialect, testing::painted(grid)));
            ASSERT_EQ(htmlPage(back), htmlPage(carried)) << row.name << " round " << round;
        }
    }
}

TEST(BulletinExports, EachNameWritesItsKind) {
    ColouredText bulletin = testing::hostText("@CLS@@1F@Harbour\r\n");
    EXPECT_EQ(exportBulletin("html", bulletin, dates), htmlPage(bulletin, dates.writtenAt));
    EXPECT_EQ(exportBulletin("ansi", bulletin, dates), ansiFile(bulletin, dates.today));
    EXPECT_EQ(exportBulletin("utf8-ansi", bulletin, dates),
              writeDialect(Dialect::Utf8Ansi, bulletin))
        << "no SAUCE record";
    EXPECT_EQ(exportBulletin("pipe", bulletin, dates), "|15|17Harbour\r\n|07|16");
    std::vector<std::string_view> rawBytes;
    for (std::string_view name : exportNames()) {
        if (exportsRawBytes(name)) rawBytes.push_back(name);
    }
    EXPECT_EQ(rawBytes, (std::vector<std::string_view>{"avatar", "bin"}));
    EXPECT_TRUE(isExportName("scr"));
    EXPECT_FALSE(isExportName("text"));
}

}  // namespace
}  // namespace tally
