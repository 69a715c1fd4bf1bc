#include "history/snapshot_comparison.h"

#include <algorithm>
#include <cstring>

namespace tally {

Failure SnapshotFollower::readChangesSince() {
    SqlStatement changes;
    Failure failure = database_.prepare(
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
        std::array<std::uint8_t, 6>& state = since_.states[id];
        std::memcpy(state.data(), packed.data() + PackedState::sizeAt, state.size());
        if (id >= since_.changed.size()) since_.changed.resize(std::size_t{id} + 1);
        since_.changed[id] = true;
        ++changesSince_;
    }
    return failure;
}

Failure SnapshotFollower::start() {
    Failure failure = readChangesSince();
    if (failure == Failure::None) {
        failure = database_.prepare("SELECT states, entries FROM snapshot ORDER BY chunk", chunks_);
    }
    return failure;
}

bool SnapshotFollower::nextChunk() {
    bool row = false;
    if (chunksEnded_ || failure_ != Failure::None) return false;
    failure_ = chunks_.step(row);
    chunksEnded_ = failure_ != Failure::None || !row;
    if (chunksEnded_) return false;
    anyChunk_ = true;
    std::span<const std::uint8_t> states = chunks_.blob(0);
    chunkStates_ = states.first(states.size() / PackedState::size * PackedState::size);
    chunkIds_ = chunks_.blob(1);
    inChunk_ = 0;
    if (chunkIds_.size() != chunkStates_.size() / PackedState::size * 4) {
        failure_ = Failure::PathFileAccessError;
        chunksEnded_ = true;
        return false;
    }
    return true;
}

void SnapshotFollower::noteIfChanged(const std::uint8_t* now, const std::uint8_t* old,
                                     std::uint32_t at, std::uint32_t id) {
    const std::uint8_t* later = since_.stateOf(id);
    const std::uint8_t* latest = later != nullptr ? later : old + PackedState::sizeAt;
    if (std::memcmp(now + PackedState::sizeAt, latest, 6) == 0) return;
    StateChange change{at, id, {}, {}};
    std::memcpy(change.before.data(), old, PackedState::sizeAt);
    std::memcpy(change.before.data() + PackedState::sizeAt, latest, 6);
    std::memcpy(change.now.data(), now + PackedState::sizeAt, 6);
    changes_.push_back(change);
}

std::size_t SnapshotFollower::compare(std::span<const std::uint8_t> packed) {
    std::size_t left = chunkStates_.size() / PackedState::size - inChunk_;
    std::size_t count = std::min(left, packed.size() / PackedState::size);
    const std::uint8_t* olds = chunkStates_.data() + inChunk_ * PackedState::size;
    // The common case: nothing changed in these entries.
    bool unchanged = std::memcmp(packed.data(), olds, count * PackedState::size) == 0;
    bool anySince = !since_.states.empty();
    if (unchanged && !anySince) {
        inChunk_ += count;
        return count;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint8_t* now = packed.data() + k * PackedState::size;
        const std::uint8_t* old = olds + k * PackedState::size;
        bool same = unchanged || std::memcmp(now, old, PackedState::size) == 0;
        if (same && !anySince) continue;
        if (!same && !PackedState::sameKey(now, old)) {
            inChunk_ += k;
            return k;
        }
        std::uint32_t id = 0;
        std::memcpy(&id, chunkIds_.data() + (inChunk_ + k) * 4, 4);
        if (same && since_.stateOf(id) == nullptr) continue;
        noteIfChanged(now, old, static_cast<std::uint32_t>(taken_ + k), id);
    }
    inChunk_ += count;
    return count;
}

void SnapshotFollower::diverge(std::span<const std::uint8_t> rest) {
    if (!diverged_) divergedAt_ = taken_;
    diverged_ = true;
    if (keepsEntries_) rest_.takePacked(rest);
    taken_ += rest.size() / PackedState::size;
}

void SnapshotFollower::takePacked(std::span<const std::uint8_t> packed) {
    packed = packed.first(packed.size() / PackedState::size * PackedState::size);
    while (!packed.empty()) {
        if (diverged_) {
            diverge(packed);
            return;
        }
        bool rowDone = inChunk_ * PackedState::size == chunkStates_.size();
        if (rowDone && !nextChunk()) {
            // The snapshot ended before the catalogue.
            diverge(packed);
            return;
        }
        if (inChunk_ * PackedState::size == chunkStates_.size()) continue;  // an empty row
        std::size_t possible = std::min(chunkStates_.size() / PackedState::size - inChunk_,
                                        packed.size() / PackedState::size);
        std::size_t took = compare(packed);
        taken_ += took;
        packed = packed.subspan(took * PackedState::size);
        if (took < possible) {
            // A key differs: this entry and every one after it are kept.
            diverge(packed);
            return;
        }
    }
}

Failure SnapshotFollower::finish() {
    if (!diverged_) {
        bool more = inChunk_ * PackedState::size < chunkStates_.size();
        while (!more && nextChunk()) more = !chunkStates_.empty();
        // The catalogue ended before the snapshot, or there was none.
        if (more || !anyChunk_) diverge({});
    }
    chunks_ = SqlStatement();
    return failure_;
}

Failure SnapshotFollower::materialize(EntryStates& states) {
    std::size_t first = diverged_ ? divergedAt_ : taken_;
    states.expect(static_cast<std::int64_t>(taken_));
    std::vector<std::uint32_t> ids;
    SqlStatement chunks;
    Failure failure =
        database_.prepare("SELECT states, entries FROM snapshot ORDER BY chunk", chunks);
    bool row = true;
    while (failure == Failure::None && states.count() < first &&
           (failure = chunks.step(row)) == Failure::None && row) {
        std::span<const std::uint8_t> packed = chunks.blob(0);
        std::size_t count = std::min(packed.size() / PackedState::size, first - states.count());
        states.takePacked(packed.first(count * PackedState::size));
        std::span<const std::uint8_t> idBytes = chunks.blob(1);
        if (idBytes.size() < count * 4) return Failure::PathFileAccessError;
        std::size_t at = ids.size();
        ids.resize(at + count);
        std::memcpy(ids.data() + at, idBytes.data(), count * 4);
    }
    if (failure != Failure::None) return failure;
    if (states.count() != first) return Failure::PathFileAccessError;
    // Those entries are as the latest state has them, but where they changed.
    for (std::size_t i = 0; i < first; ++i) {
        if (const std::uint8_t* later = since_.stateOf(ids[i])) states.patchState(i, later);
    }
    for (const StateChange& change : changes_) states.patchState(change.at, change.now.data());
    states.takePacked(rest_.bytes());
    return Failure::None;
}

}  // namespace tally
