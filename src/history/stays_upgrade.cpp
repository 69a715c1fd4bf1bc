/*
 * Splits a history's entries at each run where a file came back or changed size. The breaks are
 * gathered first, then applied entry by entry in order of run, each moving the later states to a
 * newly numbered entry. A map from original to newest number links the breaks of one entry and
 * then renumbers the snapshot. The first failure stops the work that follows and is returned.
 */
#include "history/stays_upgrade.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace tally {

namespace {

// A states row where a stay ended and another began: the entry came back
// (no state before) or took another size.
struct StayBreak {
    std::int64_t run;
    std::uint32_t entry;
    std::int64_t kbytes;
    std::int64_t downloads;
    bool cameBack;
};

// A comparison with NULL is never true in SQL, so the inequality alone would miss an entry that
// came back. The order by run matters within an entry: each break takes its states from the stay
// the break before it began.
Failure readBreaks(SqlDatabase& database, std::vector<StayBreak>& breaks) {
    SqlStatement rows;
    Failure failure = database.prepare(
        "SELECT run, entry, kbytes, downloads, kbytes_before IS NULL FROM states "
        "WHERE kbytes IS NOT NULL AND (kbytes_before IS NULL OR kbytes != kbytes_before) "
        "ORDER BY entry, run",
        rows);
    bool row = true;
    while (failure == Failure::None && (failure = rows.step(row)) == Failure::None && row) {
        breaks.push_back({rows.integer(0), static_cast<std::uint32_t>(rows.integer(1)),
                          rows.integer(2), rows.integer(3), rows.integer(4) != 0});
    }
    return failure;
}

// The new entry of `stayBreak`, numbered `id`, takes the states after it
// from the entry `from`, which ends where it began.
Failure beginStay(SqlDatabase& database, const StayBreak& stayBreak, std::uint32_t from,
                  std::uint32_t id) {
    struct Step {
        const char* sql;
        bool applies;
        bool takesState;  // ?4 and ?5: the new stay's first state
    };
    // The row of the break's own run stays with the old entry, since only later runs move. After a
    // return it is deleted, as the new entry holds that state; after a change of size it is
    // emptied to end the old stay. A size going from 40 to 55 at run 9 leaves run 9 empty there
    // and 55 in the new entry.
    const Step steps[] = {
        {"INSERT INTO entries (entry, area, name, occurrence, name_text, run, kbytes, downloads) "
         "SELECT ?1, area, name, occurrence, name_text, ?3, ?4, ?5 FROM entries WHERE entry = ?2",
         true, true},
        {"UPDATE states SET entry = ?1 WHERE entry = ?2 AND run > ?3", true, false},
        {"DELETE FROM states WHERE entry = ?2 AND run = ?3", stayBreak.cameBack, false},
        {"UPDATE states SET kbytes = NULL, downloads = NULL WHERE entry = ?2 AND run = ?3",
         !stayBreak.cameBack, false},
    };
    Failure failure = Failure::None;
    for (const Step& step : steps) {
        if (!step.applies || failure != Failure::None) continue;
        SqlStatement statement;
        failure = database.prepare(step.sql, statement);
        if (failure != Failure::None) break;
        statement.bind(1, std::int64_t{id});
        statement.bind(2, std::int64_t{from});
        statement.bind(3, stayBreak.run);
        // SQLite refuses a bind to a number above the statement's highest, and only the insert
        // goes up to ?5.
        if (step.takesState) {
            statement.bind(4, stayBreak.kbytes);
            statement.bind(5, stayBreak.downloads);
        }
        failure = statement.run();
    }
    return failure;
}

// The snapshot's entries by the numbers of their stays now.
Failure renumberSnapshot(SqlDatabase& database,
                         const std::unordered_map<std::uint32_t, std::uint32_t>& latest) {
    SqlStatement chunks;
    Failure failure =
        database.prepare("SELECT chunk, entries FROM snapshot ORDER BY chunk", chunks);
    std::vector<std::pair<std::int64_t, std::vector<std::uint32_t>>> changed;
    bool row = true;
    while (failure == Failure::None && (failure = chunks.step(row)) == Failure::None && row) {
        std::span<const std::uint8_t> bytes = chunks.blob(1);
        std::vector<std::uint32_t> ids(bytes.size() / 4);
        std::memcpy(ids.data(), bytes.data(), ids.size() * 4);
        bool any = false;
        for (std::uint32_t& id : ids) {
            // New numbers lie above every old one, so a number put in here is never itself a key
            // and one lookup is enough.
            auto found = latest.find(id);
            if (found == latest.end()) continue;
            id = found->second;
            any = true;
        }
        if (any) changed.emplace_back(chunks.integer(0), std::move(ids));
    }
    chunks = SqlStatement();
    SqlStatement update;
    if (failure == Failure::None)
        failure = database.prepare("UPDATE snapshot SET entries = ?1 WHERE chunk = ?2", update);
    for (const auto& [chunk, ids] : changed) {
        if (failure != Failure::None) break;
        update.bind(1, std::span<const std::uint8_t>(
                           reinterpret_cast<const std::uint8_t*>(ids.data()), ids.size() * 4));
        update.bind(2, chunk);
        failure = update.run();
    }
    return failure;
}

// Each run after the first: its files' gains on the run before, the new
// stays' downloads all gained.
constexpr std::string_view runGains = R"(
UPDATE runs SET downloads_gained = gained FROM (
    SELECT run, sum(gained) AS gained FROM (
        SELECT run, max(0, downloads - downloads_before) AS gained FROM states
            WHERE downloads IS NOT NULL AND downloads_before IS NOT NULL
        UNION ALL SELECT run, downloads FROM entries
    ) GROUP BY run
) AS gains WHERE runs.run = gains.run AND runs.run > (SELECT min(run) FROM runs);
)";

}  // namespace

Failure splitIntoStays(SqlDatabase& database) {
    // The index serves the ordered read and the updates by entry and run.
    Failure failure = database.execute(
        "ALTER TABLE runs ADD COLUMN catalogue_directory TEXT NOT NULL DEFAULT '';"
        "ALTER TABLE runs ADD COLUMN downloads_gained INTEGER NOT NULL DEFAULT 0;"
        "ALTER TABLE runs ADD COLUMN bulletin TEXT NOT NULL DEFAULT '';"
        "DROP TABLE gone;"
        "CREATE INDEX upgrade_states_by_entry ON states (entry, run)");
    std::vector<StayBreak> breaks;
    if (failure == Failure::None) failure = readBreaks(database, breaks);
    std::int64_t highest = 0;
    if (failure == Failure::None)
        failure = database.integerOf("SELECT max(entry) FROM entries", highest);
    auto next = static_cast<std::uint32_t>(highest);
    std::unordered_map<std::uint32_t, std::uint32_t> latest;  // each split entry's stay now
    for (const StayBreak& stayBreak : breaks) {
        if (failure != Failure::None) break;
        // An entry's first break starts from the entry itself, a later one from the stay begun
        // last. If 100 is the highest number and entry 7 breaks at runs 5 and 9, states move from
        // 7 to 101, then from 101 to 102, and the snapshot's 7 becomes 102.
        auto [at, first] = latest.emplace(stayBreak.entry, stayBreak.entry);
        failure = beginStay(database, stayBreak, at->second, ++next);
        at->second = next;
    }
    if (failure == Failure::None) failure = renumberSnapshot(database, latest);
    // This must follow the split, which takes the break's row out of the sum and lets the new
    // entry's downloads count whole: 50 falling to 3 with a new size gains 3, not 0.
    if (failure == Failure::None) failure = database.execute(runGains);
    if (failure == Failure::None) failure = database.execute("DROP INDEX upgrade_states_by_entry");
    return failure;
}

}  // namespace tally
