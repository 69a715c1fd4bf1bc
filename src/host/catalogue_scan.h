// The statistics: the one pass over the catalogue that adds every counted
// entry to its area's totals and to the grand totals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/step_boundary.h"
#include "files/dos_names.h"
#include "host/entry_states.h"
#include "host/scan_progress.h"
#include "host/top_files.h"

namespace tally {

// Doubles, as the area rows' figures are reckoned: each sum of whole
// numbers of 32 bits stays exact below 2^53, far above any catalogue.
struct AreaTotals {
    double files = 0;
    double sizeTotal = 0;
    double downloads = 0;
    bool counted = false;
};

using AreaStats = std::array<AreaTotals, highestAreaSlot + 1>;

// 64-bit sums: a catalogue whose sizes pass 2^31 still gives its true total.
struct GrandTotals {
    std::int64_t files = 0;
    std::int64_t sizeTotal = 0;
    std::int64_t downloads = 0;
};

struct ScanResult {
    AreaStats areas{};
    GrandTotals totals;
    std::int32_t entryCount = 0;  // as the catalogue's header gives it
};

// What the scan keeps of the counted entries besides their totals, each
// where it is not null: the top list, every entry's state.
struct ScanKeepers {
    TopFiles* top = nullptr;
    StateSink* states = nullptr;
};

// Reads every entry once, taking a step boundary and reporting progress
// (unless `progress` is null) once a block of entries. Every counted entry
// is also offered to the keepers.
ScanResult scanCatalogue(const DosNames& names, const std::string& catalogueDir,
                         StepBoundary& steps, ScanProgress* progress, ScanKeepers keepers = {});

}  // namespace tally
