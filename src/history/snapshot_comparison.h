// The catalogue against the latest state, read the quick way: the snapshot
// a row at a time, in catalogue order, with the changes recorded since it
// was packed, compared with the packed entries as they come (from the scan
// itself, or from a whole catalogue's states). It serves while the keys
// stand as they stood; from an entry whose key differs on, it keeps the
// entries, so that the latest state can be matched by key
// (latest_state.h).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "core/failure.h"
#include "files/sqlite_database.h"
#include "host/entry_states.h"

namespace tally {

struct StateChange {
    std::uint32_t at;  // the entry's place in the catalogue
    std::uint32_t id;
    std::array<std::uint8_t, PackedState::size> before;  // its latest state, packed
    std::array<std::uint8_t, PackedState::size - PackedState::sizeAt> now;  // its state now
};

// Entries a snapshot row holds: about 86 KB of states.
inline constexpr std::size_t entriesPerChunk = 4096;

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
    std::int64_t changesSince() const { return changesSince_; }
    std::size_t count() const { return taken_; }
    // Where the keys differed: the catalogue's states, those before the
    // first difference from the snapshot (with their changes), the rest as
    // they came.
    Failure materialize(EntryStates& states);

  private:
    struct Since {
        std::unordered_map<std::uint32_t, std::array<std::uint8_t, 6>> states;
        std::vector<bool> changed;  // by entry: the quick test before the map

        const std::uint8_t* stateOf(std::uint32_t id) const {
            if (id >= changed.size() || !changed[id]) return nullptr;
            return states.at(id).data();
        }
    };

    Failure readChangesSince();
    // The next snapshot row; false at the end or on a failure.
    bool nextChunk();
    // Compares entries of `packed` from the current place in the row on;
    // returns how many it took before the row ended or a key differed.
    std::size_t compare(std::span<const std::uint8_t> packed);
    void noteIfChanged(const std::uint8_t* now, const std::uint8_t* old, std::uint32_t at,
                       std::uint32_t id);
    void diverge(std::span<const std::uint8_t> rest);

    SqlDatabase& database_;
    bool keepsEntries_;
    Failure failure_ = Failure::None;
    Since since_;
    std::int64_t changesSince_ = 0;
    SqlStatement chunks_;
    std::span<const std::uint8_t> chunkStates_;
    std::span<const std::uint8_t> chunkIds_;
    std::size_t inChunk_ = 0;  // entries of the row compared
    bool chunksEnded_ = false;
    bool anyChunk_ = false;
    std::size_t taken_ = 0;
    bool diverged_ = false;
    std::size_t divergedAt_ = 0;
    EntryStates rest_;
    std::vector<StateChange> changes_;
};

}  // namespace tally
