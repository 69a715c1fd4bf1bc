// A run of the program in a board of its own, built in a temporary folder.
#pragma once

#include "board/host_board.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace tally::testing {

struct BoardRun : ProgramRun {
    TempDir dir;
    board::Board board;

    BoardRun() { workingDirectory = dir.path(); }

    void writeBoard() { board::writeBoard(dir.path(), board); }
    int runOnBoard(std::vector<std::string> arguments) {
        writeBoard();
        return run(std::move(arguments));
    }
};

}  // namespace tally::testing
