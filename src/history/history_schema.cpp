#include "history/history_schema.h"

namespace tally {

// An entry is known by its key, (area, name, occurrence); `states` has a row
// when an entry appears, changes or goes, so that a run that changes nothing
// adds only its own rows. `snapshot` packs the latest state for the next
// run's comparison and is not meant for queries.
const std::string_view historySchema = R"(
CREATE TABLE runs (
    run INTEGER PRIMARY KEY,
    time INTEGER NOT NULL,
    bbs_name TEXT NOT NULL,
    catalogue_path TEXT NOT NULL,
    catalogue_entries INTEGER NOT NULL,
    files INTEGER NOT NULL,
    kbytes INTEGER NOT NULL,
    downloads INTEGER NOT NULL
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
    name_text TEXT NOT NULL,
    occurrence INTEGER NOT NULL,
    UNIQUE (area, name, occurrence)
);
CREATE TABLE states (
    run INTEGER NOT NULL REFERENCES runs,
    entry INTEGER NOT NULL REFERENCES entries,
    kbytes INTEGER,
    downloads INTEGER,
    PRIMARY KEY (run, entry)
) WITHOUT ROWID;
CREATE INDEX states_of_entry ON states (entry, run);
CREATE TABLE snapshot (
    chunk INTEGER PRIMARY KEY,
    run INTEGER NOT NULL,
    states BLOB NOT NULL,
    entries BLOB NOT NULL
);
)";

}  // namespace tally
