/*
 * Checks the text of the overview bulletin, from whole files compared byte for byte down to single
 * columns. A test fills in a board, runs the command and splits the resulting BULL.BBS into lines,
 * from which fieldOf cuts the column it needs. The tests share a fixed layout: six lines of
 * heading, one row for each listed area, a rule, the grand total and the bottom border, so a
 * bulletin has nine lines plus its rows. Rows depend on the selection and the last file area,
 * while the grand total takes in every counted file.
 */
#include "bulletin/bulletin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/product.h"
#include "support/board_run.h"
#include "support/bulletin_lines_of.h"
#include "support/cp437_text.h"
#include "support/entries.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using board::Entry;
using board::Text;
using testing::BoardRun;
using testing::cp437;
using testing::fieldOf;
using testing::fileContents;

// These names are bound to positions in overviewColumns, so a change in the order of the columns
// has to be followed here.
const Column& areaColumn = overviewColumns[0];
const Column& nameColumn = overviewColumns[1];
const Column& filesColumn = overviewColumns[2];

Entry counted(std::int16_t area, std::int32_t size = 10, std::int16_t downloads = 1) {
    return testing::countedEntry(area, size, downloads);
}

// The bulletin's plain lines, for a run that must succeed.
std::vector<std::string> bulletinOf(BoardRun& run, std::vector<std::string> arguments) {
    // The ASSERT macros need a function that returns void, so a failed run is only noted here and
    // the file is read regardless.
    EXPECT_EQ(run.runOnBoard(std::move(arguments)), 0);
    return testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
}

TEST(Bulletin, TheWorkedExampleByteForByte) {
    for (bool quiet : {false, true}) {
        BoardRun run;
        run.board = testing::workedExampleBoard();
        std::vector<std::string> arguments = {"bull"};
        if (quiet) arguments.push_back("-q");
        EXPECT_EQ(run.runOnBoard(arguments), 0);
        EXPECT_EQ(fileContents(run.dir.file("BULL.BBS")), testing::workedExampleBbs()) << quiet;
        EXPECT_EQ(fileContents(run.dir.file("BULL.SCR")), testing::workedExampleScr()) << quiet;
    }
}

TEST(Bulletin, AreaSelectionsDecideTheRowsButNotTheGrandTotal) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> rowNumbers;
    };
    // Area 4 exists but has no files, and "+x" selects no area at all; both still give a complete
    // bulletin, only without rows.
    const Case cases[] = {
        {{"bull"}, {"  1", "  2", "  3"}},
        {{"bull", "+1,3"}, {"  1", "  3"}},
        {{"bull", "-2"}, {"  1", "  3"}},
        {{"bull", "+4"}, {}},
        {{"bull", "+x"}, {}},
    };
    for (const Case& c : cases) {
        BoardRun run;
        run.board.fileAreaCount = 4;
        run.board.areaNames = {"One", "Two", "Three", "Four (no files)"};
        run.board.entries = {counted(1), counted(2), counted(2), counted(3)};
        std::vector<std::string> bulletin = bulletinOf(run, c.arguments);
        // This has to stop the test on a wrong count, as the indexes below rely on it.
        ASSERT_EQ(bulletin.size(), 9 + c.rowNumbers.size());
        for (std::size_t i = 0; i < c.rowNumbers.size(); ++i) {
            EXPECT_EQ(fieldOf(bulletin[6 + i], areaColumn), c.rowNumbers[i]);
        }
        // The last line is the border, so the grand total is the one before it. It stays at 4 even
        // when no row is shown.
        EXPECT_EQ(fieldOf(bulletin[bulletin.size() - 2], filesColumn), "      4")
            << "every counted file";
    }
}

TEST(Bulletin, AreasAboveTheLastFileAreaAndAreaZeroCountOnlyInTheGrandTotal) {
    BoardRun run;
    run.board.fileAreaCount = 2;
    run.board.areaNames = {"One", "Two", "Three"};
    // With two file areas only the file in area 1 gets a row. Area 3 has a name but lies above the
    // count, and areas 0 and 2000 have no row either, yet all four files reach the total.
    run.board.entries = {counted(1), counted(3), counted(0), counted(2000)};
    std::vector<std::string> bulletin = bulletinOf(run, {"bull"});
    ASSERT_EQ(bulletin.size(), 10u);
    EXPECT_EQ(fieldOf(bulletin[6], areaColumn), "  1");
    EXPECT_EQ(fieldOf(bulletin[8], grandTotalLabel), "GRAND TOTAL                   ");
    EXPECT_EQ(fieldOf(bulletin[8], filesColumn), "      4");
}

TEST(Bulletin, AFileAreaCountAboveOneThousandStopsAtArea1000) {
    BoardRun run;
    run.board.fileAreaCount = 1200;
    // Areas 999 and 1000 get rows, giving 9 + 2 = 11 lines; the file in area 1001 shows up only in
    // the total of 3.
    run.board.entries = {counted(999), counted(1000), counted(1001)};
    std::vector<std::string> bulletin = bulletinOf(run, {"bull"});
    ASSERT_EQ(bulletin.size(), 11u);
    EXPECT_EQ(fieldOf(bulletin[6], areaColumn), "999");
    EXPECT_EQ(fieldOf(bulletin[7], areaColumn), "###") << "no number is cut to its last digits";
    EXPECT_EQ(fieldOf(bulletin[9], filesColumn), "      3");
}

TEST(Bulletin, WithNoCountedFileTheBulletinHasNineLinesAndAZeroAverage) {
    BoardRun run;
    run.board.fileAreaCount = 3;
    std::vector<std::string> bulletin = bulletinOf(run, {"bull"});
    ASSERT_EQ(bulletin.size(), 9u);
    // Without rows the rule moves up to index 6 and the total to index 7. The average is printed
    // as 0 although there is no file to divide by.
    EXPECT_EQ(
        bulletin[6],
        cp437("║                                    ------ ------------- ---------- -------- ║"));
    EXPECT_EQ(
        bulletin[7],
        cp437("║     GRAND TOTAL                         0             0          0        0 ║"));
}

TEST(Bulletin, TitleGapsForBbsNamesOfZeroAndThirtyCharacters) {
    const std::string version(versionText);  // 21 characters
    struct Case {
        Text name;
        std::string title;
    };
    // Between the frame and its blanks lie 75 characters. The title takes 22 and the version 21,
    // which leaves 32 for the name and both gaps. The name "Odd" leaves 29, split into 15 and 14:
    // the spare blank goes before the title.
    const Case cases[] = {
        {"", "║ " + std::string(16, ' ') + "FILE DATABASE OVERVIEW" + std::string(16, ' ') +
                 version + " ║"},
        {std::string(30, 'N'),
         "║ " + std::string(30, 'N') + " FILE DATABASE OVERVIEW " + version + " ║"},
        {Text(std::string(30, 'N'), 200),
         "║ " + std::string(30, 'N') + " FILE DATABASE OVERVIEW " + version + " ║"},
        {"Odd", "║ Odd" + std::string(15, ' ') + "FILE DATABASE OVERVIEW" + std::string(14, ' ') +
                    version + " ║"},
    };
    for (const Case& c : cases) {
        BoardRun run;
        run.board.bbsName = c.name;
        std::vector<std::string> bulletin = bulletinOf(run, {"bull"});
        EXPECT_EQ(bulletin[1], cp437(c.title));
    }
}

TEST(Bulletin, AreaNamesFromTheirRecords) {
    struct Case {
        std::string fileAreas;  // the bytes of FILEAREA.DAT
        std::string name;
    };
    // The first byte is the length of the name. Here it is 0, so the letters after it must not
    // appear. The zero bytes are built with a count because a plain literal would end at the first
    // of them.
    std::string hidden = std::string(1, '\0') + "Hidden" + std::string(296, '\0');
    // The length byte says 200, but no more than 30 characters of the name are used.
    std::string long_ = std::string(1, '\xc8') + std::string(30, 'L') + std::string(272, '\0');
    // The length byte promises five characters and the file ends after two; those two are kept and
    // the rest is blank.
    std::string cut = std::string(1, '\x05') + "Cu";
    const Case cases[] = {
        {hidden, std::string(30, ' ')},
        {long_, std::string(30, 'L')},
        {cut, "Cu" + std::string(28, ' ')},
        {"", std::string(30, ' ')},
    };
    for (const Case& c : cases) {
        BoardRun run;
        run.board.fileAreaCount = 1;
        run.board.entries = {counted(1)};
        run.writeBoard();
        // The file is overwritten after the board is written and before the run, so the command
        // reads exactly these bytes.
        board::writeFile(run.dir.file("FILEAREA.DAT"),
                         board::Bytes(c.fileAreas.begin(), c.fileAreas.end()));
        EXPECT_EQ(run.run({"bull"}), 0);
        std::vector<std::string> bulletin =
            testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
        EXPECT_EQ(fieldOf(bulletin[6], nameColumn), c.name);
    }
}

TEST(Bulletin, AveragesAreTruncatedAndNegativeFiguresKeepTheirSign) {
    BoardRun run;
    run.board.fileAreaCount = 1;
    run.board.areaNames = {"A"};
    // Four sizes of 2 and one of 1 make 9 bytes in 5 files, or 1.8 on average: truncated this is
    // 1, where rounding would give 2. The downloads add up to -3.
    run.board.entries = {counted(1, 2, -1), counted(1, 2, -1), counted(1, 2, -1), counted(1, 2, 0),
                         counted(1, 1, 0)};
    std::vector<std::string> bulletin = bulletinOf(run, {"bull"});
    EXPECT_EQ(
        bulletin[6],
        cp437("║  1  A                                   5             9          1       -3 ║"));
}

TEST(Bulletin, RemovingTheColourCodesFromTheColourBulletinGivesThePlainOne) {
    BoardRun run;
    run.board = testing::workedExampleBoard();
    run.board.areaNames.push_back("Four");
    run.board.fileAreaCount = 4;
    run.board.entries.push_back(counted(4, 123456789, 3));
    EXPECT_EQ(run.runOnBoard({"bull"}), 0);
    std::string colour = fileContents(run.dir.file("BULL.SCR"));
    std::string plain = fileContents(run.dir.file("BULL.BBS"));
    // The pattern takes exactly two hexadecimal digits between the signs, so @CLS@ is left alone
    // and has to be present in both files.
    EXPECT_EQ(std::regex_replace(colour, std::regex("@[0-9A-F]{2}@"), ""), plain);
    for (const std::string& line : testing::bulletinLinesOf(plain)) {
        std::string visible = std::regex_replace(line, std::regex("^@CLS@"), "");
        // In code page 437 a character is one byte, so the size of the string is also its width on
        // the screen.
        EXPECT_EQ(visible.size(), 79u) << line;
    }
}

}  // namespace
}  // namespace tally
