// The catalogue against the latest state, read the quick way: the snapshot
// a row at a time, in catalogue order, with the states changed since it was
// packed, compared with the packed entries as they come (from the scan
// itself, or from a whole catalogue's states). It serves while the keys
// stand as they stood; from an entry whose key differs on, it keeps the
// entries, so that the latest state can be matched by key
// (latest_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/failure.h"
#include "files/sqlite_database.h"
#include "history/snapshot_changes.h"
#include "host/entry_states.h"

namespace tally {

struct StateChange {
    std::uint32_t at;  // the entry's place in the catalogue
    std::uint32_t id;
    std::array<std::uint8_t, PackedState::size> before;  // its latest state, packed
    std::array<std::uint8_t, PackedState::size - PackedState::sizeAt> now;  // its state now
};

class SnapshotFollower final : public StateSink {
  public:
    // `keepsEntries`: from a key that differs on, the entries are kept for
    // materialize(); a caller that has them all does without.
    SnapshotFollower(SqlDatabase& database, bool keepsEntries)
        : database_(database), keepsEntries_(keepsEntries) {}

    // Reads the changes since the snapshot and starts on its rows.
    Failure start();
    void takePacked(std::span<const std::uint8_t> packed) override;
    // After the last entry: the first failure of a read, if any.
    Failure finish();

    // The catalogue's keys were the latest state's, in its order.
    bool sameKeys() const { return !diverged_; }
    const std::vector<StateChange>& changes() const { return changes_; }
    std::size_t count() const { return taken_; }
    // The changes recorded since the snapshot, this run's not included.
    std::size_t changesSince() const { return since_.recorded(); }
    // Where the keys differed: the catalogue's states, those before the
    // first difference from the snapshot (with their changes), the rest as
    // they came.
    Failure materialize(EntryStates& states);

  private:
    // The next snapshot row; false at the end or on a failure.
    bool nextChunk();
    bool patchChunk();
    // Compares entries of `packed` from the current place in the row on;
    // returns how many it took before the row ended or a key differed.
    std::size_t compare(std::span<const std::uint8_t> packed);
    std::uint32_t idAt(std::size_t inChunk) const;
    void noteChange(const std::uint8_t* now, const std::uint8_t* old, std::uint32_t at,
                    std::uint32_t id);
    void diverge(std::span<const std::uint8_t> rest);

    SqlDatabase& database_;
    bool keepsEntries_;
    Failure failure_ = Failure::None;
    ChangesSinceSnapshot since_;
    SqlStatement chunks_;
    std::span<const std::uint8_t> chunkStates_;
    std::span<const std::uint8_t> chunkIds_;
    std::size_t chunkFirst_ = 0;         // the next row's first place in the snapshot
    std::vector<std::uint8_t> patched_;  // the row's states with their later changes
    std::size_t inChunk_ = 0;            // entries of the row compared
    bool chunksEnded_ = false;
    bool anyChunk_ = false;
    std::size_t taken_ = 0;
    bool diverged_ = false;
    std::size_t divergedAt_ = 0;
    EntryStates rest_;
    std::vector<StateChange> changes_;
};

}  // namespace tally
