/*
 * Checks the bulletin written with --top, which ranks single files by downloads or size where the
 * overview adds up areas. The tests build a catalogue of entries, run the command and compare
 * either the whole file or the rows that topRowsOf boils down to short strings. Together they fix
 * the order of the ranking, which files may enter it, how the number of rows is limited and how
 * the title is spaced. The last test makes sure that an interrupted top list leaves the old
 * bulletins alone, as an interrupted overview does.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "support/board_run.h"
#include "support/bulletin_lines_of.h"
#include "support/cp437_text.h"
#include "support/entries.h"
#include "support/fault_run.h"
#include "support/faulty_output_files.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using testing::BoardRun;
using testing::cp437;
using testing::fileContents;
using Lines = std::vector<std::string>;

// The name comes last, as the short strings compared in the tests show it first but countedEntry
// takes it after the figures.
board::Entry counted(std::int16_t area, std::int32_t size, std::int16_t downloads,
                     std::string name) {
    return testing::countedEntry(area, size, downloads, std::move(name));
}

// The rows of the plain top list, each as "name area size downloads" with
// the blanks of the columns trimmed away.
Lines topRowsOf(BoardRun& run, std::vector<std::string> arguments) {
    EXPECT_EQ(run.runOnBoard(std::move(arguments)), 0);
    Lines lines = testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
    Lines rows;
    // Rows begin after the six heading lines and end before the border. Adding 1 to i, instead of
    // taking 1 from the size, keeps an empty bulletin from wrapping round to a huge unsigned
    // limit.
    for (std::size_t i = 6; i + 1 < lines.size(); ++i) {
        std::string row;
        // Columns 0 and 3 are left out, so a test that uses these strings says nothing about them.
        for (std::size_t column : {1, 2, 4, 5}) {
            row += (row.empty() ? "" : " ") +
                   testing::trimmedFieldOf(lines[i], topListColumns[column]);
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(TopList, TheWorkedExampleByteForByte) {
    // The quiet run must write the same bytes as the one with a screen.
    for (bool quiet : {false, true}) {
        BoardRun run;
        run.board = testing::workedExampleBoard();
        std::vector<std::string> arguments = {"bull", "--top=downloads"};
        if (quiet) arguments.push_back("-q");
        EXPECT_EQ(run.runOnBoard(arguments), 0);
        EXPECT_EQ(fileContents(run.dir.file("BULL.BBS")), testing::workedExampleTopBbs()) << quiet;
        EXPECT_EQ(fileContents(run.dir.file("BULL.SCR")), testing::workedExampleTopScr()) << quiet;
    }
}

TEST(TopList, HighestFirstEqualFiguresInCatalogueOrderComparedAsSignedNumbers) {
    struct Case {
        std::vector<std::string> arguments;
        Lines rows;
    };
    // Three files share 40 downloads and two share a size of 5, and each group must come out in
    // the order of the entries below. Compared as unsigned numbers, the sizes -2 and -7 would lead
    // the list instead of closing it. Asking for 99 rows gives just the six files there are.
    const Case cases[] = {
        {{"bull", "--top=downloads", "--rows=4"},
         {"TIE1.ZIP 1 5 40", "TIE2.ZIP 2 -7 40", "TIE3.ZIP 1 5 40", "BIG.ZIP 1 3.000.000 7"}},
        {{"bull", "--top=size", "--rows=3"},
         {"BIG.ZIP 1 3.000.000 7", "TIE1.ZIP 1 5 40", "TIE3.ZIP 1 5 40"}},
        {{"bull", "--top=size", "--rows=99"},
         {"BIG.ZIP 1 3.000.000 7", "TIE1.ZIP 1 5 40", "TIE3.ZIP 1 5 40", "SMALL.ZIP 2 1 0",
          "NEG.ZIP 1 -2 -3", "TIE2.ZIP 2 -7 40"}},
    };
    for (const Case& c : cases) {
        BoardRun run;
        run.board.fileAreaCount = 2;
        run.board.areaNames = {"One", "Two"};
        run.board.entries = {counted(1, 5, 40, "TIE1.ZIP"),     counted(2, -7, 40, "TIE2.ZIP"),
                             counted(1, 3000000, 7, "BIG.ZIP"), counted(1, -2, -3, "NEG.ZIP"),
                             counted(2, 1, 0, "SMALL.ZIP"),     counted(1, 5, 40, "TIE3.ZIP")};
        EXPECT_EQ(topRowsOf(run, c.arguments), c.rows) << c.arguments[1];
    }
}

TEST(TopList, EqualFiguresKeepCatalogueOrderAcrossTheScansBlocks) {
    BoardRun run;
    run.board.fileAreaCount = 1;
    run.board.areaNames = {"One"};
    for (int i = 0; i < 3000; ++i) {
        // 7919 leaves 2 when divided by 13, so the figure is 2i mod 13. It reaches its highest
        // value, 12, at i = 6 and then at every 13th entry.
        auto downloads = static_cast<std::int16_t>((i * 7919) % 13);
        run.board.entries.push_back(counted(1, 1, downloads, "F" + std::to_string(i)));
    }
    // Downloads of 12 fall to i = 1012, 1025, 1038, ... (7919 i = 12 mod 13).
    Lines expected;
    // The loop uses the same formula and stops at the fifth hit, which gives F6, F19, F32, F45 and
    // F58. Well over two hundred files tie at 12, so a selection that did not keep the catalogue
    // order would show later names.
    for (int i = 0, found = 0; found < 5; ++i) {
        if ((i * 7919) % 13 != 12) continue;
        expected.push_back("F" + std::to_string(i) + " 1 1 12");
        ++found;
    }
    EXPECT_EQ(topRowsOf(run, {"bull", "--top=downloads", "--rows=5"}), expected);
}

TEST(TopList, FewerFilesThanRowsAndNoneAtAllAreCompleteBulletins) {
    struct Case {
        int files;
        std::size_t lines;
    };
    // A top list has seven lines besides its rows: six of heading and the border. Two files give 9
    // lines and none gives 7; the 20 rows asked for are not filled up with blanks.
    for (Case c : {Case{2, 9}, Case{0, 7}}) {
        BoardRun run;
        run.board.fileAreaCount = 1;
        run.board.areaNames = {"One"};
        for (int i = 0; i < c.files; ++i) run.board.entries.push_back(counted(1, 10, 1, "A.ZIP"));
        EXPECT_EQ(run.runOnBoard({"bull", "--top=size", "--rows=20"}), 0);
        Lines lines = testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
        ASSERT_EQ(lines.size(), c.lines);
        // These bytes are the bottom corners and the double line of code page 437, 79 characters
        // in all.
        EXPECT_EQ(lines.back(), "\xc8" + std::string(77, '\xcd') + "\xbc");
        EXPECT_EQ(lines[5], cp437("║" + std::string(77, ' ') + "║"));
    }
}

TEST(TopList, OnlyCountedFilesOfSelectedAreasUpToTheLastAreaAreListed) {
    struct Case {
        std::vector<std::string> selection;
        Lines rows;
    };
    const Case cases[] = {
        {{}, {"ONE.ZIP 1 60 0", "THREE.ZIP 3 50 0", "TWO.ZIP 2 40 0"}},
        {{"+1,3"}, {"ONE.ZIP 1 60 0", "THREE.ZIP 3 50 0"}},
        {{"-3"}, {"ONE.ZIP 1 60 0", "TWO.ZIP 2 40 0"}},
    };
    for (const Case& c : cases) {
        BoardRun run;
        run.board.fileAreaCount = 3;
        run.board.areaNames = {"One", "Two", "Three", "Four"};
        // The files that must stay out are given sizes from 800 to 990, far above the 40 to 60 of
        // the valid ones. If one slipped in it would head the list and could not go unnoticed.
        board::Entry uncounted = counted(1, 900, 0, "GONE.ZIP");
        // Each of these two entries differs from a counted one in a single field, so each
        // condition is tested by itself.
        uncounted.leadField = 1;
        board::Entry unmarked = counted(1, 800, 0, "NOMARK.ZIP");
        unmarked.marker[1] = 0;
        // Area 4 has a name but lies above the count of 3; areas 0 and -1 lie below the first
        // area.
        run.board.entries = {counted(0, 990, 0, "ZERO.ZIP"),
                             counted(4, 980, 0, "FOUR.ZIP"),
                             counted(-1, 970, 0, "MINUS.ZIP"),
                             uncounted,
                             unmarked,
                             counted(2, 40, 0, "TWO.ZIP"),
                             counted(3, 50, 0, "THREE.ZIP"),
                             counted(1, 60, 0, "ONE.ZIP")};
        std::vector<std::string> arguments = {"bull", "--top=size"};
        arguments.insert(arguments.end(), c.selection.begin(), c.selection.end());
        EXPECT_EQ(topRowsOf(run, arguments), c.rows);
    }
}

TEST(TopList, TitlesNameTheKindAndTheRowsAndKeepTheOverviewsGaps) {
    struct Case {
        std::vector<std::string> options;
        std::string title;
    };
    // The title shares 75 characters with the name and the 21 of the version. "TOP 10 MOST
    // DOWNLOADED" has 22 and leaves gaps of 15 and 14; "TOP 1 LARGEST FILES" has 19 and leaves 16
    // on both sides. The first case also shows that 10 rows are the default.
    const Case cases[] = {
        {{"--top=downloads"},
         "║ Odd" + std::string(15, ' ') + "TOP 10 MOST DOWNLOADED" + std::string(14, ' ') +
             "TallyMan version 3.20 ║"},
        {{"--top=size", "--rows=1"},
         "║ Odd" + std::string(16, ' ') + "TOP 1 LARGEST FILES" + std::string(16, ' ') +
             "TallyMan version 3.20 ║"},
    };
    for (const Case& c : cases) {
        BoardRun run;
        run.board.bbsName = "Odd";
        std::vector<std::string> arguments = {"bull"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(run.runOnBoard(arguments), 0);
        EXPECT_EQ(testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")))[1],
                  cp437(c.title));
    }
}

TEST(TopList, EscapeOrASignalWhileItIsWrittenKeepsTheOldBulletins) {
    struct Case {
        bool escape;
        int status;
    };
    // A signal ends the run with 128 plus its number, while Escape gives a plain 1.
    for (Case c : {Case{true, 1}, Case{false, 128 + SIGTERM}}) {
        for (bool quiet : {false, true}) {
            testing::FaultRun run;
            if (c.escape) run.keyboard.type("\x1b");
            testing::FaultyOutputFiles files;
            files.onMake = [&run, &c] {
                // Escape is noticed only when the keyboard check is due, so the clock is moved on
                // by a second; the signal is delivered directly and needs no such step.
                if (c.escape) run.clock.advance(1.0);
                if (!c.escape) run.signals.deliver(SIGTERM);
            };
            run.outputFiles = &files;
            std::vector<std::string> arguments = {"bull", "--top=size", "--rows=3"};
            if (quiet) arguments.push_back("-q");
            EXPECT_EQ(run.runOnBoard(arguments), c.status) << quiet;
            run.expectOldBulletinsIntact();
        }
    }
}

}  // namespace
}  // namespace tally
