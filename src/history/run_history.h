// The history of the runs in one SQLite file: what each run found, and
// every entry's state whenever it changed. A run opens it before its scan,
// compares the catalogue with an earlier run, and records itself in one
// transaction that becomes final after its bulletins are in place.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/file_guard.h"
#include "core/totals.h"
#include "core/waiting.h"
#include "files/sqlite_database.h"
#include "files/turn_lock.h"
#include "history/history_schema.h"
#include "history/snapshot_comparison.h"
#include "host/entry_states.h"

namespace tally {

// Whose history it is: a history is for one board, known by its BBS name
// and its catalogue's folder as the host names them, wherever its files are.
struct HistoryBoard {
    std::string bbsName;             // code page 437, as the configuration gives it
    std::string catalogueDirectory;  // code page 437, the host's own (DOS) name
    std::string cataloguePath;       // of this machine
};

struct RecordedRun {
    std::int64_t run;
    std::int64_t time;  // seconds since 1970-01-01 UTC
};

struct AreaRecord {
    int area;
    std::string name;  // code page 437; "" for an area FILEAREA.DAT does not define
    Totals totals;
};

struct RunRecord {
    std::string bulletin;  // its name, code page 437
    std::int64_t time;
    std::int32_t catalogueEntries;  // as the catalogue's header gives it
    Totals totals;
    std::vector<AreaRecord> areas;  // every area with counted entries
};

// A file an announcement listed, by its stay: its key and the run the stay
// began in (0 for this run's).
struct AnnouncedStay {
    int area;
    std::string name;  // code page 437
    std::int64_t kbytes;
    std::int64_t began;
};

// What a run announced for an echo area's tag: its MSGID's serial, its
// parts, its files, and the run the tag's announcements reckon from.
struct AnnouncementRecord {
    std::string tag;
    std::string serial;
    int parts;
    std::vector<AnnouncedStay> files;
    std::optional<std::int64_t> sinceRun;
};

// A stay as an announcement lists it: a move to another area keeps it.
struct StayKey {
    std::string name;  // code page 437
    std::int64_t kbytes;
    std::int64_t began;
    bool operator<(const StayKey& other) const {
        return std::tie(began, kbytes, name) < std::tie(other.began, other.kbytes, other.name);
    }
};

// What a tag's announcements have done: the run they reckon from (none
// before the first), and the stays they listed.
struct AnnouncedBefore {
    std::optional<RecordedRun> since;
    std::optional<std::int64_t> lastTime;  // of the latest announcement's run
    std::set<StayKey> stays;
};

// The catalogue's states, read again.
class CatalogueStates {
  public:
    virtual ~CatalogueStates() = default;
    virtual EntryStates states() = 0;
};

// The catalogue's states for a run's record.
struct RunStates {
    const EntryStates& kept;  // empty where the scan was followed
    CatalogueStates& again;
};

// Each counted entry of the catalogue against the baseline; all empty
// without one. A file is new when its stay began after the baseline.
struct SinceBaseline {
    std::optional<RecordedRun> baseline;
    std::vector<bool> isNew;
    // Downloads now less those then, never below 0; all of them for a new one.
    std::vector<std::int64_t> gained;
    std::vector<std::uint32_t> ids;  // each entry's stay in the history; 0 for one begun now
    // The stays begun after the baseline and before this run: the run each began in.
    std::unordered_map<std::uint32_t, std::int64_t> began;
};

// A new entry, by its place in the catalogue, and when it was first recorded.
struct FirstSeen {
    std::size_t at;
    std::int64_t time;  // seconds since 1970-01-01 UTC
};

// A recorded run's GRAND TOTAL, what its files gained since the run
// before, and its bulletin's name (UTF-8).
struct RunTotals {
    std::int64_t time;  // seconds since 1970-01-01 UTC
    Totals totals;
    std::int64_t gained;
    std::string bulletin;
};

class RunHistory {
  public:
    // Opens the history at `path` (of this machine), checks that it is
    // this board's and upgrades an older one; where there is none, or an
    // empty file, the history is new and made when the run records itself.
    // Its failures are reported naming `displayName`.
    RunHistory(Waiting& waiting, std::string path, std::string displayName, HistoryBoard board);
    // A run that did not commit leaves the history as it was; a new one it
    // was making under a temporary name is gone.
    ~RunHistory();
    RunHistory(const RunHistory&) = delete;
    RunHistory& operator=(const RunHistory&) = delete;

    // The runs recorded before this one.
    std::int64_t runsRecorded();
    // The latest run at least `days` days less an hour before `now`, else
    // the first; of the runs not after `now`; none in a new history.
    std::optional<RecordedRun> baseline(std::int64_t now, int days);
    SinceBaseline since(const EntryStates& current, std::optional<RecordedRun> baseline);
    // The same catalogue against another recorded run, from `since`'s
    // match of its entries with the latest state: which are new since
    // `run`, with their stays' first runs; no gains (`gained` is empty).
    SinceBaseline sinceRun(const SinceBaseline& since, RecordedRun run);
    // When each new entry of `since` was first in a recorded run after the
    // baseline: that run's time, or `now` for one that is new in this run.
    std::vector<FirstSeen> firstSeen(const SinceBaseline& since, std::int64_t now);
    // What the announcements of `tag` have listed, and the run they reckon from.
    AnnouncedBefore announcedBefore(const std::string& tag);
    // The recorded runs from `from` to `until`, oldest first.
    std::vector<RunTotals> totalsBetween(std::int64_t from, std::int64_t until);
    // The latest recorded run before `time`.
    std::optional<RunTotals> totalsBefore(std::int64_t time);
    // A run may have the scan compared with the snapshot as it goes,
    // instead of keeping every entry: follow() before the scan gives what
    // the scan hands its entries to (none for a new history).
    StateSink* follow();
    // Takes the write lock (waiting while another run has it) and writes
    // the run's rows, in a transaction that commit() makes final; returns
    // the runs recorded with this one, as of that transaction. The states
    // are those the scan followed, else `states.kept`, which stays until
    // commit(), which records it anew where another new history appeared
    // meanwhile; `states.again` reads the catalogue anew where another run
    // recorded itself since the scan was followed.
    std::int64_t record(const RunRecord& run, const RunStates& states);
    // The number of the run that record() wrote.
    std::int64_t recordedRun() const { return recordedRun_; }
    // Adds the run's announcement to its record, after record() and before
    // commit(): it becomes final with the rest.
    void recordAnnouncement(const AnnouncementRecord& announcement);
    // Makes the record final; a new history appears at its path now.
    void commit();

  private:
    void check(Failure failure);
    // Steps to the next row of `statement`: false once there is none.
    bool nextRow(SqlStatement& statement);
    [[noreturn]] void refuse(Failure failure, const std::string& reason);
    // True for a new history; refuses a file that is not this board's.
    bool checkKind();
    void checkBoard();
    void openExisting();
    void upgrade();
    // Runs `sql`, waiting while another connection holds a lock it needs.
    void executeWaiting(std::string_view sql);
    // Who kept the history busy: another run, or another program.
    [[noreturn]] void refuseBusy();
    void beginWrite();
    void useJournal();
    void useCache();
    void makeTables();
    std::int64_t runsNow();
    void commitTransaction();
    void endFollowing();
    std::int64_t recordFollowed(const RunRecord& run, CatalogueStates& again);
    std::int64_t recordKept(const RunRecord& run, const EntryStates& current);
    // The new history at its path, or the run recorded in the one that
    // appeared there meanwhile.
    void placeNewHistory();
    std::int64_t insertRun(const RunRecord& run);
    void writeStates(std::int64_t run, const EntryStates& current);
    void writeQuick(std::int64_t run, const SnapshotFollower& followed,
                    const std::function<EntryStates()>& current);
    void writeMatched(std::int64_t run, const EntryStates& current);
    std::unordered_map<std::uint32_t, std::int64_t> changedAfter(std::int64_t run);
    std::unordered_map<std::uint32_t, std::int64_t> stayBegunAfter(std::int64_t run);
    std::int64_t lastEntryOf(std::int64_t run);
    // (a, b) pairs of integers from `sql` with `run` as its parameter.
    std::unordered_map<std::int64_t, std::int64_t> pairsOf(std::string_view sql, std::int64_t run);
    // `sql` takes `times` as its parameters, in turn.
    std::vector<RunTotals> totalsOf(std::string_view sql,
                                    std::initializer_list<std::int64_t> times);

    Waiting& waiting_;
    std::string path_;
    std::string displayName_;
    HistoryBoard board_;
    TurnLock turn_;  // before the database: it goes after it
    std::unique_ptr<SqlDatabase> database_;
    bool isNew_ = false;      // no table yet when it was opened
    bool makesFile_ = false;  // no file, or an empty one: made under a temporary name
    std::int64_t version_ = historySchemaVersion;
    std::optional<RunRecord> recorded_;  // for a new history, until it is in place
    const EntryStates* recordedStates_ = nullptr;
    std::unique_ptr<SnapshotFollower> follower_;
    std::int64_t followedRun_ = 0;  // the latest run when the scan began
    std::int64_t recordedRun_ = 0;
};

}  // namespace tally
