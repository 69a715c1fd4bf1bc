#include "history/history_rows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/cp437.h"

namespace tally {

namespace {

// Entries a snapshot row holds: about 86 KB of states.
constexpr std::size_t entriesPerChunk = 4096;

std::string nameText(std::span<const std::uint8_t> name) {
    return cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

}  // namespace

Failure HistoryRows::prepareAll() {
    if (prepared_) return Failure::None;
    prepared_ = true;
    Failure failure = database_.prepare(
        "SELECT entry FROM entries WHERE area = ?1 AND name = ?2 AND occurrence = ?3", findEntry_);
    if (failure == Failure::None) {
        failure = database_.prepare(
            "INSERT INTO entries (area, name, name_text, occurrence) "
            "VALUES (?1, ?2, ?3, ?4) RETURNING entry",
            addEntry_);
    }
    if (failure == Failure::None) {
        failure = database_.prepare(
            "INSERT INTO states (run, entry, kbytes, downloads) VALUES (?1, ?2, ?3, ?4)",
            addState_);
    }
    return failure;
}

Failure HistoryRows::findEntry(const std::uint8_t* state, std::uint32_t occurrence,
                               std::uint32_t& id) {
    if (Failure failure = prepareAll(); failure != Failure::None) return failure;
    findEntry_.bind(1, std::int64_t{PackedState::area(state)});
    findEntry_.bind(2, PackedState::name(state));
    findEntry_.bind(3, std::int64_t{occurrence});
    bool row = false;
    Failure failure = findEntry_.step(row);
    id = row ? static_cast<std::uint32_t>(findEntry_.integer(0)) : 0;
    findEntry_.reset();
    return failure;
}

Failure HistoryRows::addEntry(const std::uint8_t* state, std::uint32_t occurrence,
                              std::uint32_t& id) {
    std::span<const std::uint8_t> name = PackedState::name(state);
    std::string text = nameText(name);
    addEntry_.bind(1, std::int64_t{PackedState::area(state)});
    addEntry_.bind(2, name);
    addEntry_.bind(3, std::string_view(text));
    addEntry_.bind(4, std::int64_t{occurrence});
    bool row = false;
    Failure failure = addEntry_.step(row);
    id = row ? static_cast<std::uint32_t>(addEntry_.integer(0)) : 0;
    addEntry_.reset();
    return failure;
}

// `state` null: the entry went.
Failure HistoryRows::addState(std::int64_t run, std::uint32_t id, const std::uint8_t* state) {
    addState_.bind(1, run);
    addState_.bind(2, std::int64_t{id});
    if (state != nullptr) {
        addState_.bind(3, std::int64_t{PackedState::kbytes(state)});
        addState_.bind(4, std::int64_t{PackedState::downloads(state)});
    }
    return addState_.run();
}

Failure HistoryRows::writeChanges(std::int64_t run, const EntryStates& current,
                                  const LatestState& latest, const StateMatch& match,
                                  std::vector<std::uint32_t>& ids, std::int64_t& changes) {
    if (Failure failure = prepareAll(); failure != Failure::None) return failure;
    // In a new history no key can be found: the first run asks for none.
    bool anyKnown = !latest.ids.empty() || latest.snapshotRun != 0;
    ids.assign(current.count(), 0);
    changes = 0;
    for (std::size_t i = 0; i < current.count(); ++i) {
        const std::uint8_t* state = current.at(i);
        std::uint32_t at = match.latestAt[i];
        Failure failure = Failure::None;
        if (at != StateMatch::none) {
            ids[i] = latest.ids[at];
            if (PackedState::sameState(state, latest.states.at(at))) continue;
        } else {
            if (anyKnown) failure = findEntry(state, match.occurrence(i), ids[i]);
            if (failure == Failure::None && ids[i] == 0) {
                failure = addEntry(state, match.occurrence(i), ids[i]);
            }
        }
        if (failure == Failure::None) failure = addState(run, ids[i], state);
        if (failure != Failure::None) return failure;
        ++changes;
    }
    for (std::uint32_t at : match.gone) {
        if (Failure failure = addState(run, latest.ids[at], nullptr); failure != Failure::None) {
            return failure;
        }
        ++changes;
    }
    return Failure::None;
}

Failure HistoryRows::writeSnapshot(std::int64_t run, const EntryStates& current,
                                   const std::vector<std::uint32_t>& ids) {
    Failure failure = database_.execute("DELETE FROM snapshot");
    SqlStatement chunk;
    if (failure == Failure::None) {
        failure = database_.prepare(
            "INSERT INTO snapshot (chunk, run, states, entries) VALUES (?1, ?2, ?3, ?4)", chunk);
    }
    std::vector<std::uint8_t> idBytes;
    // Even an empty catalogue has a snapshot row: it says which run it is of.
    for (std::size_t first = 0; failure == Failure::None && (first < current.count() || first == 0);
         first += entriesPerChunk) {
        std::size_t count = std::min(entriesPerChunk, current.count() - first);
        idBytes.resize(count * 4);
        std::memcpy(idBytes.data(), ids.data() + first, idBytes.size());
        chunk.bind(1, static_cast<std::int64_t>(first / entriesPerChunk));
        chunk.bind(2, run);
        chunk.bind(3,
                   current.bytes().subspan(first * PackedState::size, count * PackedState::size));
        chunk.bind(4, std::span<const std::uint8_t>(idBytes));
        failure = chunk.run();
        if (current.count() == 0) break;
    }
    return failure;
}

}  // namespace tally
