// The rows a run adds to the history: a new entry's key and first state
// (one entry a stay of a file in the catalogue), a known entry's state
// where it changed (with the state before) or it went, its area where it
// moved, and the packed snapshot.
#pragma once

#include <cstdint>
#include <vector>

#include "core/failure.h"
#include "files/sqlite_database.h"
#include "history/latest_state.h"
#include "history/snapshot_comparison.h"

namespace tally {

// The downloads a file gained from `before` to `now`: none where they fell
// (a catalogue restored from a backup).
std::int64_t gainOf(const std::uint8_t* now, const std::uint8_t* before);

class HistoryRows {
  public:
    explicit HistoryRows(SqlDatabase& database) : database_(database) {}

    // Every state of `current` that differs from the latest, every entry
    // the catalogue no longer holds; `ids` gets each current entry's number.
    Failure writeChanges(std::int64_t run, const EntryStates& current, const LatestState& latest,
                         const StateMatch& match, std::vector<std::uint32_t>& ids);
    // The changes that the quick comparison found.
    Failure writeStateChanges(std::int64_t run, std::vector<StateChange> changes);
    // The snapshot's states as `current` has them, at `run`, its entries
    // and their numbers as they were, with no change since.
    Failure repackStates(std::int64_t run, const EntryStates& current);
    // The snapshot of `current` as of `run`, in place of the old.
    Failure writeSnapshot(std::int64_t run, const EntryStates& current,
                          const std::vector<std::uint32_t>& ids);

  private:
    Failure prepareAll();
    Failure addEntry(std::int64_t run, const std::uint8_t* state, std::uint32_t occurrence,
                     std::uint32_t& id);
    // The entries of a new history, numbered in turn.
    Failure addNewEntries(std::int64_t run, const EntryStates& current, const StateMatch& match,
                          std::vector<std::uint32_t>& ids);
    // `state` or `before` null: not in the catalogue then.
    Failure addState(std::int64_t run, std::uint32_t id, const std::uint8_t* state,
                     const std::uint8_t* before);
    Failure noteMove(std::uint32_t id, const std::uint8_t* state);
    // The run's last entry number and the downloads its files gained.
    Failure noteRun(std::int64_t run, std::int64_t gained);

    SqlDatabase& database_;
    bool prepared_ = false;
    std::uint32_t nextEntry_ = 1;  // the number a new entry takes
    SqlStatement addEntry_;
    SqlStatement addState_;
    SqlStatement moveEntry_;
};

}  // namespace tally
