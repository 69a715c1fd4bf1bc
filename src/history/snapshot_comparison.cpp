#include "history/snapshot_comparison.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace tally {

namespace {

// The states recorded since the snapshot, by entry, the last of each.
struct ChangesSince {
    std::unordered_map<std::uint32_t, std::array<std::uint8_t, 6>> states;
    std::vector<bool> changed;  // by entry: the quick test before the map

    const std::uint8_t* stateOf(std::uint32_t id) const {
        if (id >= changed.size() || !changed[id]) return nullptr;
        return states.at(id).data();
    }
};

Failure readChangesSince(SqlDatabase& database, ChangesSince& since, std::int64_t& count) {
    SqlStatement changes;
    Failure failure = database.prepare(
        "SELECT entry, kbytes, downloads FROM states "
        "WHERE run > (SELECT max(run) FROM snapshot) ORDER BY run",
        changes);
    bool row = true;
    while (failure == Failure::None && (failure = changes.step(row)) == Failure::None && row) {
        auto id = static_cast<std::uint32_t>(changes.integer(0));
        std::array<std::uint8_t, PackedState::size> packed{};
        // Only the state's bytes matter here; the key stays zero.
        EntryStates::packState(packed.data(), static_cast<std::int32_t>(changes.integer(1)),
                               static_cast<std::int16_t>(changes.integer(2)));
        std::array<std::uint8_t, 6>& state = since.states[id];
        std::memcpy(state.data(), packed.data() + PackedState::sizeAt, state.size());
        if (id >= since.changed.size()) since.changed.resize(std::size_t{id} + 1);
        since.changed[id] = true;
        ++count;
    }
    return failure;
}

// An entry whose state differs from the latest, `old` its snapshot's.
void noteIfChanged(const std::uint8_t* now, const std::uint8_t* old, std::uint32_t at,
                   std::uint32_t id, const ChangesSince& since, std::vector<StateChange>& changes) {
    const std::uint8_t* later = since.stateOf(id);
    const std::uint8_t* latest = later != nullptr ? later : old + PackedState::sizeAt;
    if (std::memcmp(now + PackedState::sizeAt, latest, 6) == 0) return;
    StateChange change{at, id, {}};
    std::memcpy(change.before.data(), old, PackedState::sizeAt);
    std::memcpy(change.before.data() + PackedState::sizeAt, latest, 6);
    changes.push_back(change);
}

// One snapshot row against the entries from `first` on; false where a key
// differs. `unchanged`: its bytes are the entries' own, so only the entries
// changed since the snapshot can differ from the latest state.
bool compareChunk(std::span<const std::uint8_t> states, std::span<const std::uint8_t> ids,
                  const EntryStates& current, std::size_t first, bool unchanged,
                  const ChangesSince& since, std::vector<StateChange>& changes) {
    std::size_t count = states.size() / PackedState::size;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t* now = current.at(first + k);
        const std::uint8_t* old = states.data() + k * PackedState::size;
        // Most entries are as the snapshot has them.
        bool same = unchanged || std::memcmp(now, old, PackedState::size) == 0;
        if (same && since.states.empty()) continue;
        if (!same && !PackedState::sameKey(now, old)) return false;
        std::uint32_t id = 0;
        std::memcpy(&id, ids.data() + k * 4, 4);
        if (same && since.stateOf(id) == nullptr) continue;
        noteIfChanged(now, old, static_cast<std::uint32_t>(first + k), id, since, changes);
    }
    return true;
}

}  // namespace

Failure compareWithSnapshot(SqlDatabase& database, const EntryStates& current,
                            SnapshotComparison& comparison) {
    ChangesSince since;
    Failure failure = readChangesSince(database, since, comparison.changesSince);
    SqlStatement chunks;
    if (failure == Failure::None) {
        failure = database.prepare("SELECT states, entries FROM snapshot ORDER BY chunk", chunks);
    }
    std::size_t first = 0;
    bool row = true;
    bool any = false;
    while (failure == Failure::None && (failure = chunks.step(row)) == Failure::None && row) {
        any = true;
        std::span<const std::uint8_t> states = chunks.blob(0);
        std::size_t count = states.size() / PackedState::size;
        if (first + count > current.count()) return Failure::None;
        // The common case: nothing changed in these entries.
        bool unchanged = count == 0 || std::memcmp(states.data(), current.at(first),
                                                   count * PackedState::size) == 0;
        if (unchanged && since.states.empty()) {
            first += count;
            continue;
        }
        std::span<const std::uint8_t> ids = chunks.blob(1);
        if (ids.size() != count * 4) return Failure::PathFileAccessError;
        if (!compareChunk(states, ids, current, first, unchanged, since, comparison.changes)) {
            return Failure::None;
        }
        first += count;
    }
    comparison.sameKeys = failure == Failure::None && any && first == current.count();
    return failure;
}

}  // namespace tally
