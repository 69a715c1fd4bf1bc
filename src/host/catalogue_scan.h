// The statistics: the one pass over the catalogue that adds every counted
// entry to its area's totals and to the grand totals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/step_boundary.h"
#include "core/totals.h"
#include "files/dos_names.h"
#include "host/entry_states.h"
#include "host/scan_progress.h"
#include "host/top_files.h"

namespace tally {

// An area's totals.
struct AreaTotals {
    Totals totals;

    // Whether any entry of the area was counted.
    bool counted() const { return totals.files > 0; }
};

struct ScanResult {
    // Every slot's totals up to the highest slot counted, so that a board of
    // a few areas clears and touches a few bytes, not a page for each
    // hundred and seventy slots.
    std::vector<AreaTotals> areas;
    Totals totals;
    std::int32_t entryCount = 0;  // as the catalogue's header gives it

    // A slot's totals; none for a slot past the highest counted.
    const AreaTotals& area(int slot) const;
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
