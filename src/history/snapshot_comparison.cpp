/*
 * Walks the catalogue's packed entries and the snapshot's rows side by side, noting each entry
 * whose state differs while its key stands. Call start() first, then takePacked() for each block
 * in order, then finish(), whose result also covers failures met on the way. Blocks and rows need
 * not line up: the place in the row carries over between calls. Once a key differs or either side
 * runs out first, comparing stops for good, and materialize() can rebuild the catalogue's states
 * from the snapshot, the recorded changes and the kept rest.
 */
#include "history/snapshot_comparison.h"

#include <algorithm>
#include <cstring>

namespace tally {

Failure SnapshotFollower::start() {
    Failure failure = since_.read(database_);
    if (failure == Failure::None) {
        failure = database_.prepare("SELECT states, entries FROM snapshot ORDER BY chunk", chunks_);
    }
    return failure;
}

bool SnapshotFollower::nextChunk() {
    bool row = false;
    // Once ended or failed it stays so, and the statement is not stepped again.
    if (chunksEnded_ || failure_ != Failure::None) return false;
    failure_ = chunks_.step(row);
    chunksEnded_ = failure_ != Failure::None || !row;
    if (chunksEnded_) return false;
    anyChunk_ = true;
    std::span<const std::uint8_t> states = chunks_.blob(0);
    chunkStates_ = states.first(states.size() / PackedState::size * PackedState::size);
    chunkIds_ = chunks_.blob(1);
    inChunk_ = 0;
    // Each entry needs a four-byte id: 4096 entries go with 16384 bytes. A mismatch, or changes
    // out of order, fails the whole comparison.
    if (chunkIds_.size() != chunkStates_.size() / PackedState::size * 4 || !patchChunk()) {
        failure_ = Failure::PathFileAccessError;
        chunksEnded_ = true;
        return false;
    }
    return true;
}

// The row as the latest run left it: its entries that changed since the
// snapshot take their later states, so that the comparison is the same
// with or without them.
bool SnapshotFollower::patchChunk() {
    std::size_t first = chunkFirst_;
    std::size_t count = chunkStates_.size() / PackedState::size;
    // Places run on across rows by the entries each really holds, which gives layOver() the
    // adjoining ranges it needs.
    chunkFirst_ += count;
    if (since_.recorded() == 0) return true;
    // The changes go into a copy, since the blob is read-only; without any changes the row is
    // compared where it lies.
    patched_.assign(chunkStates_.begin(), chunkStates_.end());
    chunkStates_ = patched_;
    return since_.layOver(first, count, patched_.data());
}

std::uint32_t SnapshotFollower::idAt(std::size_t inChunk) const {
    std::uint32_t id = 0;
    // Copied rather than cast, as the blob's bytes need not be aligned for a 32-bit read.
    std::memcpy(&id, chunkIds_.data() + inChunk * 4, 4);
    return id;
}

void SnapshotFollower::noteChange(const std::uint8_t* now, const std::uint8_t* old,
                                  std::uint32_t at, std::uint32_t id) {
    StateChange change{at, id, {}, {}};
    // The old entry is kept whole, key included; of the new one only the state is kept, because
    // the caller has found the keys equal.
    std::memcpy(change.before.data(), old, PackedState::size);
    std::memcpy(change.now.data(), now + PackedState::sizeAt, SnapshotChange::stateSize);
    changes_.push_back(change);
}

std::size_t SnapshotFollower::compare(std::span<const std::uint8_t> packed) {
    // Stops at whichever ends first: with 4000 of a row's 4096 entries compared and 1024 coming
    // in, 96 are taken now and 928 wait for the next row.
    std::size_t left = chunkStates_.size() / PackedState::size - inChunk_;
    std::size_t count = std::min(left, packed.size() / PackedState::size);
    const std::uint8_t* olds = chunkStates_.data() + inChunk_ * PackedState::size;
    // The common case: nothing changed in these entries.
    if (std::memcmp(packed.data(), olds, count * PackedState::size) != 0) {
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint8_t* now = packed.data() + k * PackedState::size;
            const std::uint8_t* old = olds + k * PackedState::size;
            if (std::memcmp(now, old, PackedState::size) == 0) continue;
            if (!PackedState::sameKey(now, old)) {
                // The entries before the differing key count as taken, and their changes stay
                // noted.
                inChunk_ += k;
                return k;
            }
            noteChange(now, old, static_cast<std::uint32_t>(taken_ + k), idAt(inChunk_ + k));
        }
    }
    inChunk_ += count;
    return count;
}

void SnapshotFollower::diverge(std::span<const std::uint8_t> rest) {
    // Only the first call sets the place; later blocks just extend the rest, and the count goes on
    // so that it covers the whole catalogue.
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
        // A failed read also ends here: the entries are kept as if the snapshot had ended, and
        // finish() returns the failure.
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
        // Entries left in the current row, or in a later one that is not empty, mean that the
        // catalogue is shorter than the snapshot.
        bool more = inChunk_ * PackedState::size < chunkStates_.size();
        while (!more && nextChunk()) more = !chunkStates_.empty();
        // The catalogue ended before the snapshot, or there was none.
        if (more || !anyChunk_) diverge({});
        // A change of a place past the snapshot's last entry.
        if (!diverged_ && !since_.allLaid()) {
            failure_ = Failure::PathFileAccessError;
        }
    }
    chunks_ = SqlStatement();
    return failure_;
}

Failure SnapshotFollower::materialize(EntryStates& states) {
    // Up to this place both sides have the same keys in the same order, so a place in the snapshot
    // is also a place in the catalogue.
    std::size_t first = diverged_ ? divergedAt_ : taken_;
    states.expect(static_cast<std::int64_t>(taken_));
    // Read afresh, because the cursors of the member have already moved past the changes it laid.
    ChangesSinceSnapshot since;
    Failure failure = since.read(database_);
    SqlStatement chunks;
    if (failure == Failure::None) {
        failure = database_.prepare("SELECT states FROM snapshot ORDER BY chunk", chunks);
    }
    bool row = true;
    while (failure == Failure::None && states.count() < first &&
           (failure = chunks.step(row)) == Failure::None && row) {
        std::span<const std::uint8_t> packed = chunks.blob(0);
        // The last row is cut at the difference: with `first` at 5000 and rows of 4096, the second
        // gives 904 entries.
        std::size_t count = std::min(packed.size() / PackedState::size, first - states.count());
        states.takePacked(packed.first(count * PackedState::size));
    }
    if (failure != Failure::None) return failure;
    // Those entries are as the latest state has them, but where they changed.
    if (states.count() != first || !since.layOver(0, first, states.packed())) {
        return Failure::PathFileAccessError;
    }
    // This run's states go on after the recorded ones, which they supersede.
    for (const StateChange& change : changes_) states.patchState(change.at, change.now.data());
    states.takePacked(rest_.bytes());
    return Failure::None;
}

}  // namespace tally
