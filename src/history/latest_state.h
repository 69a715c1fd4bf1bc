// The state of the last recorded run: the snapshot, with the changes of the
// runs since it was packed; and which of a catalogue's entries are which of
// its entries.
#pragma once

#include <cstdint>
#include <vector>

#include "core/failure.h"
#include "files/sqlite_database.h"
#include "host/entry_states.h"

namespace tally {

struct LatestState {
    EntryStates states;              // in that run's catalogue order
    std::vector<std::uint32_t> ids;  // each entry's number in the entries table
    std::int64_t snapshotRun = 0;    // the run the snapshot was packed at; 0 for none
};

Failure readLatestState(SqlDatabase& database, LatestState& latest);
// The snapshot alone, as it was packed, without the changes since.
Failure readPackedSnapshot(SqlDatabase& database, LatestState& latest);

// Each entry of the catalogue against the latest state: which file each
// one is. The k-th entry of an area, name and size is the k-th such entry
// of the latest state; an entry left over is one of those left with its
// name and size in another area (it moved), the first in catalogue order;
// any other began its stay in this run.
struct StateMatch {
    static constexpr std::uint32_t none = UINT32_MAX;
    std::vector<std::uint32_t> latestAt;  // each entry's place in the latest state, or `none`
    // Each entry's occurrence of its area, name and size, counted from 1;
    // left empty when the keys are the latest state's, in the same order.
    std::vector<std::uint32_t> occurrences;
    std::vector<std::uint32_t> gone;             // places in the latest state that no entry matches
    std::vector<std::uint32_t> goneOccurrences;  // their occurrences
    std::vector<std::uint32_t> unmatched;        // entries that match none, in catalogue order
    std::vector<std::uint32_t> moved;            // entries matched in another area

    std::uint32_t occurrence(std::size_t entry) const {
        return occurrences.empty() ? 0 : occurrences[entry];
    }
};

StateMatch matchStates(const EntryStates& current, const EntryStates& latest);

// The occurrence of its key, counted from 1, of each entry at `places`
// (a few: each entry's key is looked for among theirs).
std::vector<std::uint32_t> occurrencesAt(const EntryStates& states,
                                         const std::vector<std::size_t>& places);

}  // namespace tally
