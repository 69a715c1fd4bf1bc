/*
 * Runs the program against a small board written to a test folder and checks how it behaves once
 * the host's files come into play. Some tests look at the exit status and the terminal's lines,
 * for settings that the board or the environment makes invalid. Others hook onFrame to catch the
 * status screen while the scan is drawn, since the last frame is already cleared. The final test
 * compares the host's files before and after a run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/board_run.h"
#include "support/entries.h"
#include "support/version_line.h"

namespace tally {
namespace {

using board::Entry;
using testing::BoardRun;
using testing::screenRows;
using Lines = std::vector<std::string>;

const std::string versionLine = testing::versionLine();

Entry entry(std::int16_t area, std::string name = "FILE.ZIP") {
    return testing::countedEntry(area, 10, 0, std::move(name));
}

bool isBlank(const Screen& screen) {
    for (const std::string& row : screenRows(screen)) {
        if (row != std::string(80, ' ')) return false;
    }
    return true;
}

// The highest conference is itself allowed: with 3 as the limit, -c:3 runs and -c:4 ends with
// status 2. The accepted run needs four bulletin folders, one for each of the conferences 0 to 3.
TEST(HostStage, AConferenceAboveTheHighestIsErrorEightAfterTheConfigurationWasRead) {
    BoardRun accepted;
    accepted.board.highestConference = 3;
    accepted.board.bulletinDirs = {"", "", "", ""};
    EXPECT_EQ(accepted.runOnBoard({"bull", "-q", "-c:3"}), 0);

    BoardRun refused;
    refused.board.highestConference = 3;
    EXPECT_EQ(refused.runOnBoard({"bull", "-q", "-c:4"}), 2);
    EXPECT_EQ(refused.terminal.lines, (Lines{versionLine, "", "COMMAND LINE: BULL -Q -C:4",
                                             ">> Conference number too high <<"}));

    BoardRun negative;
    negative.board.highestConference = 3;
    // &HFFFF is -1 as a signed 16-bit number. That is not above the highest conference, so the
    // check lets it pass and the run fails later, with 4 instead of 2.
    EXPECT_EQ(negative.runOnBoard({"bull", "-q", "-c:&HFFFF"}), 4)
        << "conference -1 reads before 0";
}

TEST(HostStage, RunTimeFailuresOutsideAnyGuardGiveTheStandardReport) {
    BoardRun overflow;
    // 40000 is above 32767, the largest signed 16-bit number.
    overflow.variables["WCNODEID"] = "40000";
    EXPECT_EQ(overflow.runOnBoard({"bull", "-q"}), 5);
    EXPECT_EQ(overflow.terminal.lines.back(), "Overflow");

    BoardRun shortConfiguration;
    // WCNODEID is not set in this run, and the configuration is cut to 700 bytes.
    shortConfiguration.board.configurationSize = 700;
    EXPECT_EQ(shortConfiguration.runOnBoard({"bull", "-q"}), 5);
    EXPECT_EQ(shortConfiguration.terminal.lines.back(), "Illegal function call (no node number)");
}

TEST(HostStage, AQuietRunShowsOnlyTheVersionLine) {
    BoardRun run;
    run.board.entries = {entry(1), entry(2)};
    EXPECT_EQ(run.runOnBoard({"bull", "-q"}), 0);
    EXPECT_EQ(run.terminal.lines, (Lines{versionLine}));
    EXPECT_FALSE(run.terminal.enteredScreen);
}

TEST(HostStage, ANormalRunShowsTheStatusScreenWithTheNodeAndEndsOnAClearedScreen) {
    BoardRun run;
    run.board.entries = {entry(1, "LAST.ZIP")};
    run.variables["WCNODEID"] = "7";
    std::optional<Screen> scanned;
    run.terminal.onFrame = [&](const Screen& screen) {
        // Character 219 is the solid block, and this cell is the first of the progress bar, so the
        // frame is taken during the scan. Later matches replace earlier ones, which leaves the
        // last frame that still shows the bar.
        if (screen.cellChar(10, 22) == 219) scanned = screen;
    };
    EXPECT_EQ(run.runOnBoard({"bull"}), 0);
    ASSERT_TRUE(scanned);
    EXPECT_NE(screenRows(*scanned)[24].find("Node: 7"), std::string::npos);
    EXPECT_NE(screenRows(*scanned)[12].find("LAST.ZIP"), std::string::npos);
    EXPECT_TRUE(isBlank(*run.terminal.lastFrame));
    EXPECT_EQ(run.terminal.lastFrame->colour(), (ColourPair{7, 0}));
}

TEST(HostStage, EscapeDuringTheScanClearsTheScreenAndShowsTheCursor) {
    BoardRun run;
    // Enough entries that the scan is still going when the Escape is noticed.
    for (int i = 0; i < 3000; ++i) run.board.entries.push_back(entry(1));
    run.keyboard.type("\x1b");
    bool advanced = false;
    int blocksWhenAborted = 0;
    run.terminal.onFrame = [&](const Screen& screen) {
        if (!advanced && screen.cellChar(10, 22) == 219) {
            // The Escape is waiting from the start, but the keyboard is looked at about once a
            // second of this simulated clock. The step is made once, when the bar first shows, so
            // that the abort falls within the scan.
            run.clock.advance(1.0);  // a second passes while the bar grows
            advanced = true;
        }
        // The bar runs from column 22 to 56, 35 cells; a block in column 30 gives 9. A frame
        // without blocks leaves the figure alone, so clearing the screen after the abort does not
        // set it back to 0.
        for (int column = 22; column <= 56; ++column) {
            if (screen.cellChar(10, column) == 219) blocksWhenAborted = column - 21;
        }
    };
    EXPECT_EQ(run.runOnBoard({"bull"}), 1);
    EXPECT_LT(blocksWhenAborted, 35) << "aborted before the end of the scan";
    EXPECT_TRUE(isBlank(*run.terminal.lastFrame));
    EXPECT_TRUE(run.terminal.lastFrame->cursorVisible());
}

TEST(HostStage, HostFilesAreNeverChanged) {
    BoardRun run;
    run.board.entries = {entry(1), entry(2)};
    run.writeBoard();
    // Files are read in binary mode and as a whole, so a changed byte or length shows.
    auto contents = [&] {
        std::vector<std::string> all;
        for (const char* name : {"MAKEWILD.DAT", "CONFDESC.DAT", "FILEAREA.DAT", "ALLFILES.DAT"}) {
            std::ifstream in(run.dir.file(name), std::ios::binary);
            all.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return all;
    };
    auto before = contents();
    // run() is called, not runOnBoard(), because the board has been written already and must not
    // be written again after the first reading.
    EXPECT_EQ(run.run({"bull"}), 0);
    EXPECT_EQ(contents(), before);
}

}  // namespace
}  // namespace tally
