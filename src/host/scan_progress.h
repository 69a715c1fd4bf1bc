// How the catalogue scan reports its progress: once a block of entries, and
// when the catalogue's data keeps it waiting. A status display implements
// it; a quiet run passes none.
#pragma once

#include <cstdint>
#include <string_view>

namespace tally {

class ScanProgress {
  public:
    // `done` of `total` entries are scanned (total at least 1);
    // `lastCounted` is the name field of the last counted entry, 12
    // characters padded with blanks, or "" before any entry was read.
    virtual void scanned(std::int32_t done, std::int32_t total, std::string_view lastCounted) = 0;
    // The data is slow to come (a slow disk, a pipe, a signal): show now
    // where the scan is.
    virtual void waiting() = 0;

  protected:
    ~ScanProgress() = default;
};

}  // namespace tally
