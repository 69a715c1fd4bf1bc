#include "history/history_rows.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/cp437.h"

namespace tally {

namespace {

std::string nameText(std::span<const std::uint8_t> name) {
    return cp437ToUtf8(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
}

// The key's three parameters from `first` on.
void bindKey(SqlStatement& statement, int first, const std::uint8_t* state,
             std::uint32_t occurrence) {
    statement.bind(first, std::int64_t{PackedState::area(state)});
    statement.bind(first + 1, PackedState::name(state));
    statement.bind(first + 2, std::int64_t{occurrence});
}

void bindState(SqlStatement& statement, int first, const std::uint8_t* state) {
    if (state == nullptr) return;
    statement.bind(first, std::int64_t{PackedState::kbytes(state)});
    statement.bind(first + 1, std::int64_t{PackedState::downloads(state)});
}

// Rows a statement takes at once: SQLite's work for each statement run is
// most of the cost of rows this short (600 and 800 parameters, well below
// its limit).
constexpr std::size_t statesPerInsert = 100;
constexpr std::size_t entriesPerInsert = 100;

constexpr std::string_view statesColumns =
    "states (run, entry, kbytes, downloads, kbytes_before, downloads_before)";
constexpr std::string_view entriesColumns =
    "entries (entry, area, name, occurrence, name_text, run, kbytes, downloads)";

// An INSERT of `rows` rows into `table` and its `columns` columns.
std::string insertRows(std::string_view table, std::size_t columns, std::size_t rows) {
    std::string row = "(?";
    for (std::size_t i = 1; i < columns; ++i) row += ", ?";
    row += ")";
    std::string sql = "INSERT INTO " + std::string(table) + " VALUES ";
    for (std::size_t i = 0; i < rows; ++i) sql += (i == 0 ? "" : ", ") + row;
    return sql;
}

// A new entries row: its id, the run its stay began in, its state and the
// occurrence of its key, and its name as text.
struct NewEntry {
    std::uint32_t id;
    std::int64_t run;
    const std::uint8_t* state;
    std::uint32_t occurrence;
    const std::string& text;
};

// An entries row's eight parameters from `first` on.
void bindEntry(SqlStatement& statement, int first, const NewEntry& entry) {
    statement.bind(first, std::int64_t{entry.id});
    bindKey(statement, first + 1, entry.state, entry.occurrence);
    statement.bind(first + 4, std::string_view(entry.text));
    statement.bind(first + 5, entry.run);
    bindState(statement, first + 6, entry.state);
}

// The entry of a change as it is now, packed: its key, its new state.
std::array<std::uint8_t, PackedState::size> stateNow(const StateChange& change) {
    std::array<std::uint8_t, PackedState::size> now = change.before;
    std::copy(change.now.begin(), change.now.end(), now.begin() + PackedState::sizeAt);
    return now;
}

// A states row's six parameters from `first` on.
void bindChange(SqlStatement& statement, int first, std::int64_t run, const StateChange& change) {
    std::array<std::uint8_t, PackedState::size> now = stateNow(change);
    statement.bind(first, run);
    statement.bind(first + 1, std::int64_t{change.id});
    bindState(statement, first + 2, now.data());
    bindState(statement, first + 4, change.before.data());
}

}  // namespace

std::int64_t gainOf(const std::uint8_t* now, const std::uint8_t* before) {
    return std::max(0, PackedState::downloads(now) - PackedState::downloads(before));
}

// A statement for each kind of row, made once a run.
Failure HistoryRows::prepareAll() {
    if (prepared_) return Failure::None;
    prepared_ = true;
    std::int64_t highest = 0;
    Failure failure = database_.integerOf("SELECT max(entry) FROM entries", highest);
    nextEntry_ = static_cast<std::uint32_t>(highest + 1);
    struct Made {
        SqlStatement& statement;
        std::string sql;
    };
    // Not RETURNING, which would keep a journal of each statement.
    const Made statements[] = {
        {addEntry_, insertRows(entriesColumns, 8, 1)},
        {addState_, insertRows(statesColumns, 6, 1)},
        {moveEntry_, "UPDATE entries SET area = ?1 WHERE entry = ?2"},
    };
    for (const Made& made : statements) {
        if (failure == Failure::None) failure = database_.prepare(made.sql, made.statement);
    }
    return failure;
}

Failure HistoryRows::addEntry(std::int64_t run, const std::uint8_t* state, std::uint32_t occurrence,
                              std::uint32_t& id) {
    std::string text = nameText(PackedState::name(state));
    bindEntry(addEntry_, 1, {nextEntry_, run, state, occurrence, text});
    Failure failure = addEntry_.run();
    id = failure == Failure::None ? nextEntry_++ : 0;
    return failure;
}

Failure HistoryRows::addNewEntries(std::int64_t run, const EntryStates& current,
                                   const StateMatch& match, std::vector<std::uint32_t>& ids) {
    const std::vector<std::uint32_t>& added = match.unmatched;
    Failure failure = Failure::None;
    std::size_t i = 0;
    if (added.size() >= entriesPerInsert) {
        SqlStatement many;
        failure = database_.prepare(insertRows(entriesColumns, 8, entriesPerInsert), many);
        std::array<std::string, entriesPerInsert> texts;
        for (; failure == Failure::None && i + entriesPerInsert <= added.size();
             i += entriesPerInsert) {
            for (std::size_t k = 0; k < entriesPerInsert; ++k) {
                const std::uint8_t* state = current.at(added[i + k]);
                texts[k] = nameText(PackedState::name(state));
                NewEntry entry{nextEntry_ + static_cast<std::uint32_t>(k), run, state,
                               match.occurrence(added[i + k]), texts[k]};
                bindEntry(many, static_cast<int>(k * 8 + 1), entry);
            }
            failure = many.run();
            if (failure != Failure::None) break;
            for (std::size_t k = 0; k < entriesPerInsert; ++k) ids[added[i + k]] = nextEntry_++;
        }
    }
    for (; i < added.size() && failure == Failure::None; ++i) {
        failure = addEntry(run, current.at(added[i]), match.occurrence(added[i]), ids[added[i]]);
    }
    return failure;
}

Failure HistoryRows::addState(std::int64_t run, std::uint32_t id, const std::uint8_t* state,
                              const std::uint8_t* before) {
    addState_.bind(1, run);
    addState_.bind(2, std::int64_t{id});
    bindState(addState_, 3, state);
    bindState(addState_, 5, before);
    return addState_.run();
}

Failure HistoryRows::noteMove(std::uint32_t id, const std::uint8_t* state) {
    moveEntry_.bind(1, std::int64_t{PackedState::area(state)});
    moveEntry_.bind(2, std::int64_t{id});
    return moveEntry_.run();
}

Failure HistoryRows::writeChanges(std::int64_t run, const EntryStates& current,
                                  const LatestState& latest, const StateMatch& match,
                                  std::vector<std::uint32_t>& ids) {
    if (Failure failure = prepareAll(); failure != Failure::None) return failure;
    ids.assign(current.count(), 0);
    std::int64_t gained = 0;
    Failure failure = Failure::None;
    for (std::size_t i = 0; i < current.count() && failure == Failure::None; ++i) {
        std::uint32_t at = match.latestAt[i];
        if (at == StateMatch::none) continue;
        ids[i] = latest.ids[at];
        const std::uint8_t* before = latest.states.at(at);
        gained += gainOf(current.at(i), before);
        if (PackedState::sameState(current.at(i), before)) continue;
        failure = addState(run, ids[i], current.at(i), before);
    }
    for (std::size_t k = 0; k < match.moved.size() && failure == Failure::None; ++k) {
        failure = noteMove(ids[match.moved[k]], current.at(match.moved[k]));
    }
    if (failure == Failure::None) failure = addNewEntries(run, current, match, ids);
    // A history's first run gains nothing: there was no run before to gain on.
    if (latest.snapshotRun != 0) {
        for (std::uint32_t i : match.unmatched) gained += PackedState::downloads(current.at(i));
    }
    for (std::size_t k = 0; k < match.gone.size() && failure == Failure::None; ++k) {
        std::uint32_t at = match.gone[k];
        failure = addState(run, latest.ids[at], nullptr, latest.states.at(at));
    }
    return failure == Failure::None ? noteRun(run, gained) : failure;
}

Failure HistoryRows::writeStateChanges(std::int64_t run, std::vector<StateChange> changes) {
    // By entry: the run's rows then go in at the end of the table.
    std::sort(changes.begin(), changes.end(),
              [](const StateChange& a, const StateChange& b) { return a.id < b.id; });
    Failure failure = prepareAll();
    std::size_t i = 0;
    if (failure == Failure::None && changes.size() >= statesPerInsert) {
        SqlStatement many;
        failure = database_.prepare(insertRows(statesColumns, 6, statesPerInsert), many);
        for (; failure == Failure::None && i + statesPerInsert <= changes.size();
             i += statesPerInsert) {
            for (std::size_t k = 0; k < statesPerInsert; ++k) {
                bindChange(many, static_cast<int>(k * 6 + 1), run, changes[i + k]);
            }
            failure = many.run();
        }
    }
    for (; i < changes.size() && failure == Failure::None; ++i) {
        bindChange(addState_, 1, run, changes[i]);
        failure = addState_.run();
    }
    std::int64_t gained = 0;
    for (const StateChange& change : changes) {
        gained += gainOf(stateNow(change).data(), change.before.data());
    }
    return failure == Failure::None ? noteRun(run, gained) : failure;
}

Failure HistoryRows::repackStates(std::int64_t run, const EntryStates& current) {
    SqlStatement chunk;
    Failure failure =
        database_.prepare("UPDATE snapshot SET run = ?1, states = ?2 WHERE chunk = ?3", chunk);
    for (std::size_t first = 0; failure == Failure::None && first < current.count();
         first += entriesPerChunk) {
        std::size_t count = std::min(entriesPerChunk, current.count() - first);
        chunk.bind(1, run);
        chunk.bind(2,
                   current.bytes().subspan(first * PackedState::size, count * PackedState::size));
        chunk.bind(3, static_cast<std::int64_t>(first / entriesPerChunk));
        failure = chunk.run();
    }
    return failure == Failure::None ? database_.execute("DELETE FROM snapshot_changes") : failure;
}

Failure HistoryRows::noteRun(std::int64_t run, std::int64_t gained) {
    SqlStatement note;
    Failure failure = database_.prepare(
        "UPDATE runs SET last_entry = ?1, downloads_gained = ?2 WHERE run = ?3", note);
    if (failure != Failure::None) return failure;
    note.bind(1, std::int64_t{nextEntry_} - 1);
    note.bind(2, gained);
    note.bind(3, run);
    return note.run();
}

Failure HistoryRows::writeSnapshot(std::int64_t run, const EntryStates& current,
                                   const std::vector<std::uint32_t>& ids) {
    Failure failure = database_.execute("DELETE FROM snapshot; DELETE FROM snapshot_changes");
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
