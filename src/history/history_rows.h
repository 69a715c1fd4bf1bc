// The rows a run adds to the history: its entries' states where they
// changed, new entries' keys, and the packed snapshot.
#pragma once

#include <cstdint>
#include <vector>

#include "core/failure.h"
#include "files/sqlite_database.h"
#include "history/latest_state.h"

namespace tally {

class HistoryRows {
  public:
    explicit HistoryRows(SqlDatabase& database) : database_(database) {}

    // Every state of `current` that differs from the latest, every entry
    // the catalogue no longer holds; `ids` gets each current entry's number.
    Failure writeChanges(std::int64_t run, const EntryStates& current, const LatestState& latest,
                         const StateMatch& match, std::vector<std::uint32_t>& ids,
                         std::int64_t& changes);
    // The snapshot of `current` as of `run`, in place of the old.
    Failure writeSnapshot(std::int64_t run, const EntryStates& current,
                          const std::vector<std::uint32_t>& ids);
    // The number of the entry with this key, or 0 where there is none.
    Failure findEntry(const std::uint8_t* state, std::uint32_t occurrence, std::uint32_t& id);

  private:
    Failure prepareAll();
    Failure addEntry(const std::uint8_t* state, std::uint32_t occurrence, std::uint32_t& id);
    Failure addState(std::int64_t run, std::uint32_t id, const std::uint8_t* state);

    SqlDatabase& database_;
    bool prepared_ = false;
    SqlStatement findEntry_;
    SqlStatement addEntry_;
    SqlStatement addState_;
};

}  // namespace tally
