#include "history/latest_state.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "history/snapshot_changes.h"

namespace tally {

Failure readPackedSnapshot(SqlDatabase& database, LatestState& latest) {
    SqlStatement chunks;
    Failure failure =
        database.prepare("SELECT run, states, entries FROM snapshot ORDER BY chunk", chunks);
    bool row = true;
    while (failure == Failure::None && (failure = chunks.step(row)) == Failure::None && row) {
        latest.snapshotRun = chunks.integer(0);
        std::span<const std::uint8_t> states = chunks.blob(1);
        std::span<const std::uint8_t> ids = chunks.blob(2);
        std::size_t count = states.size() / PackedState::size;
        if (ids.size() != count * 4) return Failure::PathFileAccessError;
        latest.states.takePacked(states.first(count * PackedState::size));
        std::size_t at = latest.ids.size();
        latest.ids.resize(at + count);
        std::memcpy(latest.ids.data() + at, ids.data(), ids.size());
    }
    return failure;
}

namespace {

// The changes since the snapshot are of its own entries only: a run whose
// keys differ from the snapshot's packs a new one.
Failure applyChanges(SqlDatabase& database, LatestState& latest) {
    ChangesSinceSnapshot changes;
    Failure failure = changes.read(database);
    if (failure != Failure::None) return failure;
    bool laid = changes.layOver(0, latest.states.count(), latest.states.packed());
    return laid && changes.allLaid() ? Failure::None : Failure::PathFileAccessError;
}

// The places of `states` ordered by key, the earlier of equal keys first,
// and each place's occurrence of its key.
std::vector<std::uint32_t> byKey(const EntryStates& states,
                                 std::vector<std::uint32_t>& occurrences) {
    std::vector<std::uint32_t> order(states.count());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&states](std::uint32_t a, std::uint32_t b) {
        int key = PackedState::compareKeys(states.at(a), states.at(b));
        return key != 0 ? key < 0 : a < b;
    });
    occurrences.assign(states.count(), 1);
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (PackedState::sameKey(states.at(order[i]), states.at(order[i - 1]))) {
            occurrences[order[i]] = occurrences[order[i - 1]] + 1;
        }
    }
    return order;
}

// Each entry's occurrence of its key without ordering them all: a key
// whose hash no other entry shares occurs once, and only the entries whose
// hashes collide (one in sixteen or so) are ordered by key.
std::vector<std::uint32_t> occurrencesOf(const EntryStates& states) {
    std::size_t count = states.count();
    std::vector<std::uint32_t> occurrences(count, 1);
    int shift = 64 - 4;
    while (shift > 6 && (std::size_t{1} << (64 - shift)) < count * 16) --shift;
    auto slot = [&states, shift](std::size_t i) {
        std::uint64_t mixed = PackedState::keyHigh(states.at(i)) * 0x9e3779b97f4a7c15u ^
                              PackedState::keyLow(states.at(i)) * 0xc2b2ae3d27d4eb4fu ^
                              PackedState::sizeBits(states.at(i));
        return (mixed * 0xff51afd7ed558ccdu) >> shift;
    };
    std::vector<bool> seen(std::size_t{1} << (64 - shift));
    std::vector<bool> shared(seen.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto at = slot(i);
        if (seen[at]) shared[at] = true;
        seen[at] = true;
    }
    std::vector<std::uint32_t> colliding;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (shared[slot(i)]) colliding.push_back(i);
    }
    std::stable_sort(colliding.begin(), colliding.end(),
                     [&states](std::uint32_t a, std::uint32_t b) {
                         return PackedState::compareKeys(states.at(a), states.at(b)) < 0;
                     });
    for (std::size_t i = 1; i < colliding.size(); ++i) {
        if (PackedState::sameKey(states.at(colliding[i]), states.at(colliding[i - 1]))) {
            occurrences[colliding[i]] = occurrences[colliding[i - 1]] + 1;
        }
    }
    return occurrences;
}

bool sameKeys(const EntryStates& current, const EntryStates& latest) {
    if (current.count() != latest.count()) return false;
    for (std::size_t i = 0; i < current.count(); ++i) {
        if (!PackedState::sameKey(current.at(i), latest.at(i))) return false;
    }
    return true;
}

// An entry of a run's states, and the occurrence of its key there.
struct KeyedEntry {
    const std::uint8_t* state;
    std::uint32_t occurrence;
};

// Orders two entries by key and occurrence.
int compareKeys(const KeyedEntry& a, const KeyedEntry& b) {
    int key = PackedState::compareKeys(a.state, b.state);
    if (key != 0) return key;
    return a.occurrence < b.occurrence ? -1 : a.occurrence > b.occurrence ? 1 : 0;
}

// The name and size of an entry, whatever its area.
std::string_view fileOf(const std::uint8_t* state) {
    return {reinterpret_cast<const char*>(state + PackedState::nameAt),
            PackedState::sizeAt + 4 - PackedState::nameAt};
}

// The unmatched entries that moved: each, in catalogue order, continues
// the first entry that went with its name and size.
void matchMoves(const EntryStates& current, const EntryStates& latest, StateMatch& match) {
    std::sort(match.unmatched.begin(), match.unmatched.end());
    if (match.gone.empty() || match.unmatched.empty()) return;
    std::vector<std::size_t> gone(match.gone.size());
    std::iota(gone.begin(), gone.end(), std::size_t{0});
    std::sort(gone.begin(), gone.end(),
              [&match](std::size_t a, std::size_t b) { return match.gone[a] < match.gone[b]; });
    std::unordered_map<std::string_view, std::vector<std::size_t>> byFile;
    for (auto k = gone.rbegin(); k != gone.rend(); ++k) {
        byFile[fileOf(latest.at(match.gone[*k]))].push_back(*k);
    }
    std::vector<bool> taken(match.gone.size());
    std::vector<std::uint32_t> unmatched;
    for (std::uint32_t at : match.unmatched) {
        auto found = byFile.find(fileOf(current.at(at)));
        if (found == byFile.end() || found->second.empty()) {
            unmatched.push_back(at);
            continue;
        }
        std::size_t k = found->second.back();
        found->second.pop_back();
        taken[k] = true;
        match.latestAt[at] = match.gone[k];
        match.moved.push_back(at);
    }
    match.unmatched = std::move(unmatched);
    std::vector<std::uint32_t> left;
    std::vector<std::uint32_t> leftOccurrences;
    for (std::size_t k = 0; k < match.gone.size(); ++k) {
        if (taken[k]) continue;
        left.push_back(match.gone[k]);
        leftOccurrences.push_back(match.goneOccurrences[k]);
    }
    match.gone = std::move(left);
    match.goneOccurrences = std::move(leftOccurrences);
}

}  // namespace

Failure readLatestState(SqlDatabase& database, LatestState& latest) {
    Failure failure = readPackedSnapshot(database, latest);
    return failure != Failure::None ? failure : applyChanges(database, latest);
}

StateMatch matchStates(const EntryStates& current, const EntryStates& latest) {
    StateMatch match;
    if (sameKeys(current, latest)) {
        match.latestAt.resize(current.count());
        std::iota(match.latestAt.begin(), match.latestAt.end(), 0u);
        return match;
    }
    match.latestAt.assign(current.count(), StateMatch::none);
    // A history's first run: every entry is new, in catalogue order.
    if (latest.count() == 0) {
        match.occurrences = occurrencesOf(current);
        match.unmatched.resize(current.count());
        std::iota(match.unmatched.begin(), match.unmatched.end(), 0u);
        return match;
    }
    std::vector<std::uint32_t> latestOccurrences;
    std::vector<std::uint32_t> now = byKey(current, match.occurrences);
    std::vector<std::uint32_t> before = byKey(latest, latestOccurrences);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < now.size() || j < before.size()) {
        int order = i == now.size() ? 1
                    : j == before.size()
                        ? -1
                        : compareKeys({current.at(now[i]), match.occurrences[now[i]]},
                                      {latest.at(before[j]), latestOccurrences[before[j]]});
        if (order == 0) match.latestAt[now[i]] = before[j];
        if (order < 0) match.unmatched.push_back(now[i]);
        if (order > 0) {
            match.gone.push_back(before[j]);
            match.goneOccurrences.push_back(latestOccurrences[before[j]]);
        }
        if (order <= 0) ++i;
        if (order >= 0) ++j;
    }
    matchMoves(current, latest, match);
    return match;
}

std::vector<std::uint32_t> occurrencesAt(const EntryStates& states,
                                         const std::vector<std::size_t>& places) {
    std::vector<std::uint32_t> occurrences(places.size());
    if (places.empty()) return occurrences;
    // The keys looked for, by their first eight bytes, behind a table of
    // 4,096 bits that turns nearly every other entry away at once.
    std::vector<std::uint64_t> highs;
    std::array<std::uint64_t, 64> seen{};
    auto bit = [](std::uint64_t high) { return (high * 0x9e3779b97f4a7c15u) >> 52; };
    for (std::size_t place : places) {
        std::uint64_t high = PackedState::keyHigh(states.at(place));
        highs.push_back(high);
        seen[bit(high) / 64] |= std::uint64_t{1} << (bit(high) % 64);
    }
    std::sort(highs.begin(), highs.end());
    std::size_t last = *std::max_element(places.begin(), places.end());
    for (std::size_t at = 0; at <= last; ++at) {
        const std::uint8_t* state = states.at(at);
        std::uint64_t high = PackedState::keyHigh(state);
        if ((seen[bit(high) / 64] >> (bit(high) % 64) & 1) == 0) continue;
        if (!std::binary_search(highs.begin(), highs.end(), high)) continue;
        for (std::size_t k = 0; k < places.size(); ++k) {
            if (at <= places[k] && PackedState::sameKey(state, states.at(places[k]))) {
                ++occurrences[k];
            }
        }
    }
    return occurrences;
}

}  // namespace tally
