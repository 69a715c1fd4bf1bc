// What a run counts, of a whole catalogue, an area or a recorded run: its
// files, their size in kilobytes and their downloads, in 64 bits, so that a
// catalogue whose sizes pass 2^31 still gives its true total.
#pragma once

#include <cstdint>

namespace tally {

struct Totals {
    std::int64_t files = 0;
    std::int64_t kbytes = 0;
    std::int64_t downloads = 0;

    bool operator==(const Totals&) const = default;
};

// The size of the average file, in whole kilobytes; 0 of no file.
inline std::int64_t averageKbytes(const Totals& totals) {
    return totals.files == 0 ? 0 : totals.kbytes / totals.files;
}

}  // namespace tally
