// Catalogue entries for boards built by tests.
#pragma once

#include <cstdint>
#include <string>

#include "board/host_board.h"

namespace tally::testing {

// An entry that the scan counts.
inline board::Entry countedEntry(std::int16_t area, std::int32_t size = 10,
                                 std::int16_t downloads = 1, std::string name = "FILE.ZIP") {
    board::Entry entry;
    entry.area = area;
    entry.size = size;
    entry.downloads = downloads;
    entry.fileName = std::move(name);
    return entry;
}

}  // namespace tally::testing
