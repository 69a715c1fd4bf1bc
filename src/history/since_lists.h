// The lists a history makes of the catalogue: the files new since the
// baseline, and those that gained the most downloads since. Both take the
// entries a top list takes: counted, of the selected areas of the board.
#pragma once

#include <vector>

#include "history/run_history.h"
#include "host/area_filter.h"
#include "host/entry_states.h"
#include "host/list_row.h"

namespace tally {

// A list's files, at most its rows, and how many more it would have held.
struct SinceList {
    std::vector<ListRow> files;
    std::int64_t more = 0;
};

// The new files of `firstSeen` (as RunHistory::firstSeen gives them), the
// latest arrived first, those of one time in catalogue order; each with
// that time as its first seen.
SinceList newFiles(const EntryStates& current, const SinceBaseline& since,
                   const std::vector<FirstSeen>& firstSeen, int rows, const AreaFilter& areas);
// The new files of `firstSeen` (as RunHistory::firstSeen gives them), the
// latest first recorded first, then the last in the catalogue, at most
// `rows`; each with that time as its first seen.
std::vector<ListRow> feedFiles(const EntryStates& current, const SinceBaseline& since,
                               const std::vector<FirstSeen>& firstSeen, int rows,
                               const AreaFilter& areas);
// The highest gain above 0 first, equal gains in catalogue order.
SinceList hotFiles(const EntryStates& current, const SinceBaseline& since, int rows,
                   const AreaFilter& areas);

}  // namespace tally
