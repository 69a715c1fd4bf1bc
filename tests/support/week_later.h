// The worked example's board recorded in a history some days before a
// run, which then finds the board as it is a week later.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "support/board_run.h"
#include "support/worked_example.h"

namespace tally::testing {

// Records the worked example `days` days before `later`'s clock, in its
// folder's h.sqlite, and gives `later` the board of a week later.
inline void recordWorkedExampleBefore(BoardRun& later, int days = 8) {
    BoardRun first;
    first.workingDirectory = later.dir.path();
    first.board = workedExampleBoard();
    first.clock.setUnixStart(later.clock.unixSeconds() - std::int64_t{days} * 86400);
    board::writeBoard(later.dir.path(), first.board);
    ASSERT_EQ(first.run({"bull", "-q", "--history=h.sqlite"}), 0);
    later.board = workedExampleLaterBoard();
}

}  // namespace tally::testing
