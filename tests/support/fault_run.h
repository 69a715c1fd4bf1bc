// A run on the worked example's board whose bulletin directory holds last
// run's bulletins, for the tests of what a failed run leaves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/board_run.h"
#include "support/cp437_text.h"
#include "support/worked_example.h"

namespace tally::testing {

inline const std::string oldScr = "old colour bulletin\r\n";
inline const std::string oldBbs = "old plain bulletin\r\n";

// A board with a bulletin directory and last run's bulletins in it.
struct FaultRun : BoardRun {
    FaultRun() {
        board = testing::workedExampleBoard();
        board.bulletinDirs = {"BULL\\"};
        dir.makeDirectory("bull");
        board::writeFile(dir.file("bull/BULL.SCR"), board::Bytes(oldScr.begin(), oldScr.end()));
        board::writeFile(dir.file("bull/BULL.BBS"), board::Bytes(oldBbs.begin(), oldBbs.end()));
    }

    // The files in the bulletin directory, sorted: a run leaves no lock.
    std::vector<std::string> filesLeft() const {
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.file("bull"))) {
            left.push_back(entry.path().filename().string());
        }
        std::sort(left.begin(), left.end());
        return left;
    }

    void expectOldBulletinsIntact() {
        EXPECT_EQ(fileContents(dir.file("bull/BULL.SCR")), oldScr);
        EXPECT_EQ(fileContents(dir.file("bull/BULL.BBS")), oldBbs);
        EXPECT_EQ(filesLeft(), (std::vector<std::string>{"BULL.BBS", "BULL.SCR"}))
            << "no file left behind";
    }

    std::string reportLine() const { return screenRows(reportScreen)[1]; }
    // The note under the report, as the rows it wraps over hold it.
    std::string reportNote() const {
        std::string note;
        for (std::size_t row = 2; row < Screen::rows; ++row) note += screenRows(reportScreen)[row];
        return note.substr(0, note.find_last_not_of(' ') + 1);
    }

    // Keeps the access-failure report, which the end of the run clears.
    void keepReport() {
        terminal.onFrame = [this](const Screen& screen) {
            if (screen.cellChar(2, 1) == '<') reportScreen = screen;
        };
    }

    Screen reportScreen;
};

}  // namespace tally::testing
