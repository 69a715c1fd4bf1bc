// A board's readable description, as make_board and the tests read it.
//
// Description lines (# starts a comment):
//   bbs-name TEXT                 highest-conference N
//   catalogue-dir DOSNAME         bulletin-dir CONFERENCE DOSNAME
//   node N                        file-area-count N   (default: the highest area)
//   area N NAME                   entry AREA SIZE DOWNLOADS NAME [uncounted]
//   entries COUNT AREA SIZE DOWNLOADS NAME [uncounted]   COUNT such entries
//   generate COUNT SEED           COUNT more counted entries spread over the areas
#pragma once

#include <string>
#include <vector>

#include "board/host_board.h"

namespace tally::board {

// Entries made up from a seed, after the listed ones.
struct Generated {
    long long count = 0;
    unsigned seed = 1;
};

// Throws std::runtime_error for a file that cannot be read or a line that
// means nothing.
Board readDescription(const std::string& path, std::vector<Generated>& generated);

}  // namespace tally::board
