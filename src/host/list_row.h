// A file of a list, whoever made the list: the scan's top list, or the
// history's new and hot files. Each field is what one column shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tally {

struct ListRow {
    int position = 0;      // from 1, once the list is made
    std::string fileName;  // as the entry holds it: at most 12 characters
    int area = 0;
    std::string areaName;  // as the area's record holds it, once the list is made
    std::int64_t kbytes = 0;
    std::int64_t downloads = 0;
    std::int64_t gained = 0;  // since the baseline, in the history's lists
    // The new files': when it arrived (seconds since 1970-01-01 UTC).
    std::optional<std::int64_t> firstSeen;
    // Its place among the catalogue's counted entries, in the history's
    // lists; -1 in the scan's.
    std::int64_t place = -1;
    // The bulletin's line (from 1) that shows it, once the bulletin is laid out.
    int line = 0;
};

}  // namespace tally
