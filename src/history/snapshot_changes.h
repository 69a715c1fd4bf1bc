// The states that changed since the snapshot was packed, by their place in
// it: each run that changed some adds one row of them, packed and in order
// of place, so that a run rewrites neither the snapshot nor the changes
// before its own, and the next run reads them in a few blobs and lays them
// over the snapshot's rows as it reads those.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/failure.h"
#include "files/sqlite_database.h"
#include "host/entry_states.h"

namespace tally {

// Entries a snapshot row holds: about 86 KB of states.
inline constexpr std::size_t entriesPerChunk = 4096;

struct SnapshotChange {
    static constexpr std::size_t stateSize = PackedState::size - PackedState::sizeAt;
    std::uint32_t place;                        // in the snapshot, from 0
    std::array<std::uint8_t, stateSize> state;  // as PackedState holds it
};

class ChangesSinceSnapshot {
  public:
    Failure read(SqlDatabase& database);
    // The changes recorded since the snapshot: a place changed at two runs counts twice.
    std::size_t recorded() const { return recorded_; }
    // Lays the changes of places `first` to `first + count` over `states`
    // (those places' packed entries), the latest last. Called for places
    // in order; false for a run's changes out of order.
    bool layOver(std::size_t first, std::size_t count, std::uint8_t* states);
    // Every change was laid over: none is of a place past the last.
    bool allLaid() const;

  private:
    struct Run {
        std::vector<std::uint8_t> packed;
        std::size_t next = 0;  // the first change not laid over, in bytes
    };
    std::vector<Run> runs_;
    std::size_t recorded_ = 0;
};

// One run's changes, in order of place, after those before.
Failure addSnapshotChanges(SqlDatabase& database, std::int64_t run,
                           const std::vector<SnapshotChange>& changes);

}  // namespace tally
