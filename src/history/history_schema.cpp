#include "history/history_schema.h"

namespace tally {

// An entry is known by its key, (area, name, occurrence). A run adds an
// entries row for a key never seen, with its first state, and a states row
// for a known entry whose state changed, that went (NULL) or that came back;
// so a run that changes nothing adds only its own rows. `gone` keys the
// entries that the latest run did not hold, for the run they come back in.
// `snapshot` packs a recent state for the next run's comparison, and
// `snapshot_changes` each later run's changed states, by their place in it
// (packed again once they are many); neither is meant for queries.
const std::string_view historySchema = R"(
CREATE TABLE runs (
    run INTEGER PRIMARY KEY,
    time INTEGER NOT NULL,
    bbs_name TEXT NOT NULL,
    catalogue_path TEXT NOT NULL,
    catalogue_entries INTEGER NOT NULL,
    files INTEGER NOT NULL,
    kbytes INTEGER NOT NULL,
    downloads INTEGER NOT NULL,
    last_entry INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE areas (
    run INTEGER NOT NULL REFERENCES runs,
    area INTEGER NOT NULL,
    name TEXT NOT NULL,
    files INTEGER NOT NULL,
    kbytes INTEGER NOT NULL,
    downloads INTEGER NOT NULL,
    PRIMARY KEY (run, area)
) WITHOUT ROWID;
CREATE TABLE entries (
    entry INTEGER PRIMARY KEY,
    area INTEGER NOT NULL,
    name BLOB NOT NULL,
    occurrence INTEGER NOT NULL,
    name_text TEXT NOT NULL,
    run INTEGER NOT NULL REFERENCES runs,
    kbytes INTEGER NOT NULL,
    downloads INTEGER NOT NULL
);
CREATE TABLE states (
    run INTEGER NOT NULL REFERENCES runs,
    entry INTEGER NOT NULL REFERENCES entries,
    kbytes INTEGER,
    downloads INTEGER,
    kbytes_before INTEGER,
    downloads_before INTEGER,
    PRIMARY KEY (run, entry)
) WITHOUT ROWID;
CREATE TABLE gone (
    area INTEGER NOT NULL,
    name BLOB NOT NULL,
    occurrence INTEGER NOT NULL,
    entry INTEGER NOT NULL REFERENCES entries,
    PRIMARY KEY (area, name, occurrence)
) WITHOUT ROWID;
CREATE VIEW entry_states AS
    SELECT entry, run, kbytes, downloads FROM entries
    UNION ALL SELECT entry, run, kbytes, downloads FROM states;
CREATE TABLE snapshot (
    chunk INTEGER PRIMARY KEY,
    run INTEGER NOT NULL,
    states BLOB NOT NULL,
    entries BLOB NOT NULL
);
CREATE TABLE snapshot_changes (
    run INTEGER PRIMARY KEY REFERENCES runs,
    changes BLOB NOT NULL
);
)";

}  // namespace tally
