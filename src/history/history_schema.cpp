#include "history/history_schema.h"

namespace tally {

const std::string_view announcementTables = R"(
CREATE TABLE IF NOT EXISTS announcements (
    announcement INTEGER PRIMARY KEY,
    run INTEGER NOT NULL REFERENCES runs,
    tag TEXT NOT NULL,
    serial TEXT NOT NULL,
    parts INTEGER NOT NULL,
    files INTEGER NOT NULL,
    since_run INTEGER REFERENCES runs
);
CREATE INDEX IF NOT EXISTS announcements_by_tag ON announcements (tag, run);
CREATE TABLE IF NOT EXISTS announced (
    announcement INTEGER NOT NULL REFERENCES announcements,
    area INTEGER NOT NULL,
    name BLOB NOT NULL,
    kbytes INTEGER NOT NULL,
    began INTEGER NOT NULL REFERENCES runs
);
)";

// An entry is one stay of a file in the catalogue: from the run it came in
// (an upload, or a new size under the same name) to the run it went in.
// A run adds an entries row for each file that began a stay, with its first
// state, and a states row for a file whose downloads changed or that went
// (NULL); a file that moved to another area keeps its entry, with the area
// it is in now. So a run that changes nothing adds only its own rows;
// `downloads_gained` is what its files gained since the run before,
// `catalogue_directory` the catalogue's folder as the host names it, and
// `bulletin` the name of the bulletin it wrote.
// `announcements` holds each announcement of new files a run made for an
// echo area's tag (its MSGID's serial, the parts it had, the run its first
// reckoned from), `announced` the files each listed, by their stay: the
// name, the size and the run it began in. A tag's next announcement lists
// the stays begun since its first reckoned from that none has listed.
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
    last_entry INTEGER NOT NULL DEFAULT 0,
    catalogue_directory TEXT NOT NULL DEFAULT '',
    downloads_gained INTEGER NOT NULL DEFAULT 0,
    bulletin TEXT NOT NULL DEFAULT ''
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
