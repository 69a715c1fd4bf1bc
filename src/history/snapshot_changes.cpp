/*
 * Packs one run's state changes into a single blob of fixed-size records, and replays the stored
 * blobs over the snapshot's entries. Each blob keeps a cursor, so calls with adjoining ranges of
 * places merge them all in one pass. Blobs are read and applied in run order, which lets a later
 * run's state overwrite an earlier one's.
 */
#include "history/snapshot_changes.h"

#include <cstring>

namespace tally {

namespace {

// A change packed: its place (uint32, little-endian), then its state.
constexpr std::size_t packedSize = 4 + SnapshotChange::stateSize;

std::uint32_t placeAt(const std::uint8_t* at) {
    // The top byte is widened before its shift, since 128 or more would reach an int's sign bit.
    // Bytes 1, 2, 0, 0 give 513.
    return static_cast<std::uint32_t>(at[0] | at[1] << 8 | at[2] << 16) |
           static_cast<std::uint32_t>(at[3]) << 24;
}

}  // namespace

Failure ChangesSinceSnapshot::read(SqlDatabase& database) {
    SqlStatement changes;
    Failure failure =
        database.prepare("SELECT changes FROM snapshot_changes ORDER BY run", changes);
    bool row = true;
    while (failure == Failure::None && (failure = changes.step(row)) == Failure::None && row) {
        std::span<const std::uint8_t> packed = changes.blob(0);
        // Whole records only, so that layOver() can step through a blob without checking for a cut
        // one.
        if (packed.size() % packedSize != 0) return Failure::PathFileAccessError;
        runs_.push_back({{packed.begin(), packed.end()}, 0});
        recorded_ += packed.size() / packedSize;
    }
    return failure;
}

bool ChangesSinceSnapshot::layOver(std::size_t first, std::size_t count, std::uint8_t* states) {
    std::size_t end = first + count;
    for (Run& run : runs_) {
        for (; run.next < run.packed.size(); run.next += packedSize) {
            const std::uint8_t* change = run.packed.data() + run.next;
            std::size_t place = placeAt(change);
            if (place < first) return false;
            // Left for a later call: with `first` and `count` both 4096, place 5000 lands on entry
            // 904, while 8192 waits.
            if (place >= end) break;
            std::memcpy(states + (place - first) * PackedState::size + PackedState::sizeAt,
                        change + 4, SnapshotChange::stateSize);
        }
    }
    return true;
}

bool ChangesSinceSnapshot::allLaid() const {
    for (const Run& run : runs_) {
        if (run.next < run.packed.size()) return false;
    }
    return true;
}

Failure addSnapshotChanges(SqlDatabase& database, std::int64_t run,
                           const std::vector<SnapshotChange>& changes) {
    // A run without changes adds no row.
    if (changes.empty()) return Failure::None;
    std::vector<std::uint8_t> packed(changes.size() * packedSize);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        std::uint8_t* at = packed.data() + i * packedSize;
        for (int b = 0; b < 4; ++b) at[b] = static_cast<std::uint8_t>(changes[i].place >> (8 * b));
        std::memcpy(at + 4, changes[i].state.data(), SnapshotChange::stateSize);
    }
    SqlStatement insert;
    Failure failure =
        database.prepare("INSERT INTO snapshot_changes (run, changes) VALUES (?1, ?2)", insert);
    if (failure != Failure::None) return failure;
    insert.bind(1, run);
    insert.bind(2, std::span<const std::uint8_t>(packed));
    return insert.run();
}

}  // namespace tally
