#include "history/history_upgrade.h"

#include <array>
#include <string>
#include <unordered_map>

#include "history/history_rows.h"
#include "history/history_schema.h"
#include "history/latest_state.h"
#include "history/snapshot_changes.h"
#include "history/stays_upgrade.h"

namespace tally {

namespace {

using State = std::array<std::uint8_t, SnapshotChange::stateSize>;

// The last state that `states` holds for each entry after `run`.
Failure statesAfter(SqlDatabase& database, std::int64_t run,
                    std::unordered_map<std::uint32_t, State>& last) {
    SqlStatement changes;
    Failure failure = database.prepare(
        "SELECT entry, kbytes, downloads FROM states WHERE run > ?1 AND kbytes IS NOT NULL "
        "ORDER BY run",
        changes);
    if (failure != Failure::None) return failure;
    changes.bind(1, run);
    bool row = true;
    while ((failure = changes.step(row)) == Failure::None && row) {
        auto kbytes = static_cast<std::uint32_t>(changes.integer(1));
        auto downloads = static_cast<std::uint16_t>(changes.integer(2));
        State& state = last[static_cast<std::uint32_t>(changes.integer(0))];
        for (int b = 0; b < 4; ++b) state[b] = static_cast<std::uint8_t>(kbytes >> (8 * b));
        state[4] = static_cast<std::uint8_t>(downloads);
        state[5] = static_cast<std::uint8_t>(downloads >> 8);
    }
    return failure;
}

// Version 1 is two schemas: without snapshot_changes (3.20-3's), whose
// later runs kept their changes in `states` only, and with it (3.20-4's).
// Each binary wrote into the other's: 3.20-3 left stale snapshot_changes
// when it packed its snapshot, and changes of its own missing from them
// when it did not. So the snapshot is packed anew from `states`, the one
// record both kept whole, and the changes since it start empty.
Failure fromVersion1(SqlDatabase& database) {
    Failure failure = database.execute(
        "CREATE TABLE IF NOT EXISTS snapshot_changes ("
        "run INTEGER PRIMARY KEY REFERENCES runs, changes BLOB NOT NULL)");
    LatestState snapshot;
    if (failure == Failure::None) failure = readPackedSnapshot(database, snapshot);
    std::unordered_map<std::uint32_t, State> last;
    if (failure == Failure::None) failure = statesAfter(database, snapshot.snapshotRun, last);
    std::int64_t latestRun = 0;
    if (failure == Failure::None)
        failure = database.integerOf("SELECT max(run) FROM runs", latestRun);
    if (failure != Failure::None) return failure;
    if (snapshot.ids.empty()) return database.execute("DELETE FROM snapshot_changes");
    for (std::size_t place = 0; place < snapshot.ids.size(); ++place) {
        auto changed = last.find(snapshot.ids[place]);
        if (changed != last.end()) snapshot.states.patchState(place, changed->second.data());
    }
    return HistoryRows(database).repackStates(latestRun, snapshot.states);
}

// Version 3 had no announcements: none was made before.
Failure fromVersion3(SqlDatabase& database) {
    return database.execute(announcementTables);
}

struct Upgrade {
    std::int64_t from;
    Failure (*step)(SqlDatabase& database);
};

constexpr Upgrade upgrades[] = {
    {1, fromVersion1},
    {2, splitIntoStays},
    {3, fromVersion3},
};

}  // namespace

Failure upgradeHistory(SqlDatabase& database, std::int64_t version) {
    for (const Upgrade& upgrade : upgrades) {
        if (upgrade.from < version) continue;
        if (Failure failure = upgrade.step(database); failure != Failure::None) return failure;
    }
    return database.execute("PRAGMA user_version = " + std::to_string(historySchemaVersion));
}

}  // namespace tally
