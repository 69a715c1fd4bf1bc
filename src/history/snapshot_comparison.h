// The catalogue against the latest state, read the quick way: the snapshot
// a row at a time, in catalogue order, with the changes recorded since it
// was packed. It serves while the keys stand as they stood; where one does
// not, the latest state must be matched by key (latest_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/failure.h"
#include "files/sqlite_database.h"
#include "host/entry_states.h"

namespace tally {

struct StateChange {
    std::uint32_t at;  // the entry's place in the catalogue
    std::uint32_t id;
    std::array<std::uint8_t, PackedState::size> before;  // its latest state, packed
};

struct SnapshotComparison {
    bool sameKeys = false;             // the catalogue's keys are the latest state's, in its order
    std::int64_t changesSince = 0;     // recorded since the snapshot was packed
    std::vector<StateChange> changes;  // with sameKeys: the entries whose state differs
};

// Entries a snapshot row holds: about 86 KB of states.
inline constexpr std::size_t entriesPerChunk = 4096;

Failure compareWithSnapshot(SqlDatabase& database, const EntryStates& current,
                            SnapshotComparison& comparison);

}  // namespace tally
