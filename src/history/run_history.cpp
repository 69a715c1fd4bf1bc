#include "history/run_history.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "core/conversions.h"
#include "core/cp437.h"
#include "files/database_place.h"
#include "files/file_errors.h"
#include "files/file_identity.h"
#include "files/path_parts.h"
#include "history/history_rows.h"
#include "history/history_schema.h"
#include "history/history_upgrade.h"
#include "history/latest_state.h"
#include "history/snapshot_comparison.h"

namespace tally {

namespace {

// How long a run waits while another one records itself in the same history.
constexpr double writerPatience = 10;

// A run that changes little adds its changes to those since the snapshot,
// which the next run reads; once they pass this share of the entries, it
// packs a new snapshot (bench/history.sh weighs the two).
constexpr std::size_t entriesPerChange = 2;

// How much younger than its days a baseline may be, in seconds.
constexpr std::int64_t baselineSlack = 3600;

// The entries from which a new history takes large pages.
constexpr std::size_t largeCatalogue = 100'000;

bool isDamage(Failure failure) {
    return failure == Failure::PathFileAccessError;
}

}  // namespace

RunHistory::RunHistory(Waiting& waiting, std::string path, std::string displayName,
                       HistoryBoard board)
    : waiting_(waiting),
      path_(std::move(path)),
      displayName_(std::move(displayName)),
      board_(std::move(board)) {
    // SQLite follows no symbolic link on the way to the file: its folder as
    // the system names it, which may be reached through one.
    if (std::string folder = canonicalPath(directoryOf(path_)); !folder.empty()) {
        path_ = (folder == "/" ? "" : folder) + "/" + baseNameOf(path_);
    }
    DatabasePlace place = DatabasePlace::Missing;
    check(databasePlace(path_, place));
    makesFile_ = place != DatabasePlace::File;
    if (makesFile_) {
        isNew_ = true;
        return;
    }
    openExisting();
}

void RunHistory::openExisting() {
    check(SqlDatabase::open(path_, database_));
    turn_.open(path_);
    isNew_ = checkKind();
    // Only a file that is this board's history keeps the log files beside it.
    database_->keepLogFiles();
    // A new history's journal is chosen with its page size, when it is
    // first written.
    if (!isNew_) {
        useJournal();
        upgrade();
    }
    useCache();
}

void RunHistory::useCache() {
    // A cache of 1 MiB: the snapshot is read once, in order, and a first
    // run's pages are written once; SQLite's default let a first run of a
    // million entries hold 20 MiB more.
    check(database_->execute("PRAGMA synchronous = FULL; PRAGMA cache_size = -1024"));
}

void RunHistory::executeWaiting(std::string_view sql) {
    bool busy = true;
    auto done = [this, sql, &busy] {
        check(database_->tryExecute(sql, busy));
        return !busy;
    };
    if (!waitFor(waiting_, writerPatience, done)) refuseBusy();
}

void RunHistory::refuseBusy() {
    bool runHolds = !turn_.taken() && turn_.heldElsewhere();
    refuse(Failure::PermissionDenied,
           runHolds ? "another run is recording itself in it" : "held by another program");
}

void RunHistory::useJournal() {
    // Switching needs the file to itself for a moment; SQLite does not wait for that.
    executeWaiting("PRAGMA journal_mode = WAL");
}

// One transaction takes an older history to this version, before the run
// reads it; another run may have done it meanwhile.
void RunHistory::upgrade() {
    if (version_ == historySchemaVersion) return;
    beginWrite();
    check(database_->integerOf("PRAGMA user_version", version_));
    if (version_ != historySchemaVersion) check(upgradeHistory(*database_, version_));
    commitTransaction();
    version_ = historySchemaVersion;
}

// A temporary file goes with its database; an existing history's open
// transaction is rolled back as it closes.
RunHistory::~RunHistory() = default;

void RunHistory::check(Failure failure) {
    if (failure == Failure::None) return;
    std::string reason = systemReason(failure);
    // Only a step that failed is worth the check of the whole file.
    if (isDamage(failure) && database_ != nullptr) {
        std::string damage = database_->quickCheck();
        if (damage != "ok" && damage != reason) reason += "; " + damage;
    }
    refuse(failure, reason);
}

bool RunHistory::nextRow(SqlStatement& statement) {
    bool row = false;
    check(statement.step(row));
    return row;
}

void RunHistory::refuse(Failure failure, const std::string& reason) {
    FileGuard guard{LineLabel::History, displayName_, GuardKind::AccessFailure};
    checkAccess(guard, path_, failureBecause(failure, reason));
    guard.fail(failure);
}

bool RunHistory::checkKind() {
    std::int64_t application = 0;
    std::int64_t version = 0;
    std::int64_t tables = 0;
    check(database_->integerOf("PRAGMA application_id", application));
    check(database_->integerOf("PRAGMA user_version", version));
    check(database_->integerOf("SELECT count(*) FROM sqlite_schema", tables));
    if (application == 0 && tables == 0) return true;
    if (application != historyApplicationId) {
        refuse(Failure::PathFileAccessError, "a database of another program, not a history");
    }
    if (version > historySchemaVersion) {
        refuse(Failure::PathFileAccessError,
               "a history of a newer TallyMan (version " + std::to_string(version) +
                   "; this one reads versions 1 to " + std::to_string(historySchemaVersion) + ")");
    }
    if (version < 1) {
        refuse(Failure::PathFileAccessError,
               "a history without its tables (version " + std::to_string(version) + ")");
    }
    version_ = version;
    checkBoard();
    return false;
}

namespace {

std::string boardText(const std::string& bbsName, const std::string& directory) {
    return directory.empty() ? bbsName : bbsName + " (" + directory + ")";
}

}  // namespace

// The board of the latest run: older histories named no catalogue folder
// of the host, and are taken over by their BBS name.
void RunHistory::checkBoard() {
    SqlStatement last;
    check(database_->prepare(version_ >= 3 ? "SELECT bbs_name, catalogue_directory FROM runs "
                                             "ORDER BY run DESC LIMIT 1"
                                           : "SELECT bbs_name, '' FROM runs "
                                             "ORDER BY run DESC LIMIT 1",
                             last));
    if (!nextRow(last)) return;
    std::string bbsName = cp437ToUtf8(board_.bbsName);
    std::string directory = cp437ToUtf8(board_.catalogueDirectory);
    std::string theirDirectory = last.text(1);
    // DOS names are the same in either case.
    if (last.text(0) == bbsName &&
        (theirDirectory.empty() || upperCase(theirDirectory) == upperCase(directory))) {
        return;
    }
    refuse(Failure::PathFileAccessError,
           "the history of another board, " + boardText(last.text(0), theirDirectory) +
               ", not of " + boardText(bbsName, directory) +
               "; to start a new history, give --history another file");
}

std::int64_t RunHistory::runsRecorded() {
    if (database_ == nullptr) return 0;
    std::int64_t tables = 0;
    check(database_->integerOf("SELECT count(*) FROM sqlite_schema WHERE name = 'runs'", tables));
    if (tables == 0) return 0;
    std::int64_t runs = 0;
    check(database_->integerOf("SELECT count(*) FROM runs", runs));
    return runs;
}

// Runs dated after `now` (a clock that was ahead) are never the baseline.
// The hour's slack keeps a daily timer's jitter, and runs that waited on
// each other, from taking the baseline a day further back.
std::optional<RecordedRun> RunHistory::baseline(std::int64_t now, int days) {
    if (runsRecorded() == 0) return std::nullopt;
    SqlStatement old;
    check(
        database_->prepare("SELECT run, time FROM runs WHERE time <= ?1 "
                           "ORDER BY time DESC, run DESC LIMIT 1",
                           old));
    old.bind(1, std::min(now, now - std::int64_t{days} * 86400 + baselineSlack));
    if (nextRow(old)) return RecordedRun{old.integer(0), old.integer(1)};
    check(database_->prepare(
        "SELECT run, time FROM runs WHERE time <= ?1 ORDER BY time, run LIMIT 1", old));
    old.bind(1, now);
    if (nextRow(old)) return RecordedRun{old.integer(0), old.integer(1)};
    return std::nullopt;
}

// A run takes its turn before the write lock, and keeps it to the end of
// the transaction.
void RunHistory::beginWrite() {
    if (!waitFor(waiting_, writerPatience, [this] { return turn_.take(); })) refuseBusy();
    executeWaiting("BEGIN IMMEDIATE");
}

void RunHistory::makeTables() {
    check(database_->execute(historySchema));
    check(database_->execute(announcementTables));
    check(database_->execute("PRAGMA application_id = " + std::to_string(historyApplicationId)));
    check(database_->execute("PRAGMA user_version = " + std::to_string(historySchemaVersion)));
}

std::int64_t RunHistory::insertRun(const RunRecord& run) {
    SqlStatement insert;
    check(
        database_->prepare("INSERT INTO runs (time, bbs_name, catalogue_path, "
                           "catalogue_entries, files, kbytes, downloads, catalogue_directory, "
                           "bulletin) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING run",
                           insert));
    std::string bbsName = cp437ToUtf8(board_.bbsName);
    std::string directory = cp437ToUtf8(board_.catalogueDirectory);
    std::string bulletin = cp437ToUtf8(run.bulletin);
    insert.bind(1, run.time);
    insert.bind(2, std::string_view(bbsName));
    insert.bind(3, std::string_view(board_.cataloguePath));
    insert.bind(4, std::int64_t{run.catalogueEntries});
    insert.bind(5, run.totals.files);
    insert.bind(6, run.totals.kbytes);
    insert.bind(7, run.totals.downloads);
    insert.bind(8, std::string_view(directory));
    insert.bind(9, std::string_view(bulletin));
    bool row = false;
    check(insert.step(row));
    std::int64_t id = insert.integer(0);
    recordedRun_ = id;
    insert.reset();
    SqlStatement area;
    check(
        database_->prepare("INSERT INTO areas (run, area, name, files, kbytes, downloads) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                           area));
    for (const AreaRecord& record : run.areas) {
        std::string name = cp437ToUtf8(record.name);
        area.bind(1, id);
        area.bind(2, std::int64_t{record.area});
        area.bind(3, std::string_view(name));
        area.bind(4, record.totals.files);
        area.bind(5, record.totals.kbytes);
        area.bind(6, record.totals.downloads);
        check(area.run());
    }
    return id;
}

// The changes of a catalogue whose keys are the latest state's; `current`
// gives its states where the snapshot is packed again.
void RunHistory::writeQuick(std::int64_t run, const SnapshotFollower& followed,
                            const std::function<EntryStates()>& current) {
    HistoryRows rows(*database_);
    check(rows.writeStateChanges(run, followed.changes()));
    const std::vector<StateChange>& changes = followed.changes();
    if (changes.empty()) return;
    if ((followed.changesSince() + changes.size()) * entriesPerChange > followed.count()) {
        return check(rows.repackStates(run, current()));
    }
    std::vector<SnapshotChange> byPlace(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) byPlace[i] = {changes[i].at, changes[i].now};
    check(addSnapshotChanges(*database_, run, byPlace));
}

// A catalogue whose keys differ from the latest state's: matched by key.
void RunHistory::writeMatched(std::int64_t run, const EntryStates& current) {
    LatestState latest;
    check(readLatestState(*database_, latest));
    StateMatch match = matchStates(current, latest.states);
    HistoryRows rows(*database_);
    std::vector<std::uint32_t> ids;
    check(rows.writeChanges(run, current, latest, match, ids));
    check(rows.writeSnapshot(run, current, ids));
}

void RunHistory::writeStates(std::int64_t run, const EntryStates& current) {
    SnapshotFollower quick(*database_, false);
    check(quick.start());
    quick.takePacked(current.bytes());
    check(quick.finish());
    if (!quick.sameKeys()) return writeMatched(run, current);
    writeQuick(run, quick, [&current] {
        EntryStates copy;
        copy.takePacked(current.bytes());
        return copy;
    });
}

StateSink* RunHistory::follow() {
    if (isNew_) return nullptr;
    check(database_->execute("BEGIN"));
    check(database_->integerOf("SELECT max(run) FROM runs", followedRun_));
    follower_ = std::make_unique<SnapshotFollower>(*database_, true);
    check(follower_->start());
    return follower_.get();
}

void RunHistory::endFollowing() {
    check(follower_->finish());
    check(database_->execute("COMMIT"));
}

std::int64_t RunHistory::recordFollowed(const RunRecord& run, CatalogueStates& again) {
    beginWrite();
    std::int64_t latest = 0;
    check(database_->integerOf("SELECT max(run) FROM runs", latest));
    std::int64_t id = insertRun(run);
    auto materialized = [this] {
        EntryStates current;
        check(follower_->materialize(current));
        return current;
    };
    if (latest != followedRun_) {
        // Another run recorded itself since the scan: its state is the latest.
        writeStates(id, again.states());
    } else if (follower_->sameKeys()) {
        writeQuick(id, *follower_, materialized);
    } else {
        writeMatched(id, materialized());
    }
    return runsNow();
}

std::int64_t RunHistory::runsNow() {
    std::int64_t runs = 0;
    check(database_->integerOf("SELECT count(*) FROM runs", runs));
    return runs;
}

std::int64_t RunHistory::record(const RunRecord& run, const RunStates& states) {
    if (!follower_) return recordKept(run, states.kept);
    endFollowing();
    return recordFollowed(run, states.again);
}

std::int64_t RunHistory::recordKept(const RunRecord& run, const EntryStates& current) {
    if (isNew_) {
        if (makesFile_) check(SqlDatabase::createBeside(path_, database_));
        // Fixed by the first page written: small pages keep a small board's
        // history small, large ones a large snapshot in few reads.
        bool large = current.count() >= largeCatalogue;
        check(database_->execute(large ? "PRAGMA page_size = 65536" : "PRAGMA page_size = 4096"));
        // A file of its own is written with a rollback journal, which for
        // new pages holds next to nothing, and takes the log when complete.
        if (makesFile_) {
            useCache();
            recorded_ = run;
            recordedStates_ = &current;
        } else {
            useJournal();
        }
    }
    beginWrite();
    // Another run may have made the tables since this one looked.
    if (makesFile_ || checkKind()) makeTables();
    writeStates(insertRun(run), current);
    return runsNow();
}

AnnouncedBefore RunHistory::announcedBefore(const std::string& tag) {
    AnnouncedBefore before;
    if (isNew_) return before;
    SqlStatement since;
    check(
        database_->prepare("SELECT run, time FROM runs WHERE run = (SELECT since_run FROM "
                           "announcements WHERE tag = ?1 ORDER BY announcement LIMIT 1)",
                           since));
    since.bind(1, std::string_view(tag));
    if (nextRow(since)) before.since = RecordedRun{since.integer(0), since.integer(1)};
    SqlStatement last;
    check(
        database_->prepare("SELECT time FROM runs WHERE run = "
                           "(SELECT max(run) FROM announcements WHERE tag = ?1)",
                           last));
    last.bind(1, std::string_view(tag));
    if (nextRow(last)) before.lastTime = last.integer(0);
    SqlStatement stays;
    check(
        database_->prepare("SELECT name, kbytes, began FROM announced JOIN announcements "
                           "USING (announcement) WHERE tag = ?1",
                           stays));
    stays.bind(1, std::string_view(tag));
    while (nextRow(stays)) {
        std::span<const std::uint8_t> name = stays.blob(0);
        before.stays.insert(
            {std::string(name.begin(), name.end()), stays.integer(1), stays.integer(2)});
    }
    return before;
}

void RunHistory::recordAnnouncement(const AnnouncementRecord& announcement) {
    SqlStatement insert;
    check(
        database_->prepare("INSERT INTO announcements (run, tag, serial, parts, files, since_run) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING announcement",
                           insert));
    insert.bind(1, recordedRun_);
    insert.bind(2, std::string_view(announcement.tag));
    insert.bind(3, std::string_view(announcement.serial));
    insert.bind(4, std::int64_t{announcement.parts});
    insert.bind(5, static_cast<std::int64_t>(announcement.files.size()));
    if (announcement.sinceRun) {
        insert.bind(6, *announcement.sinceRun);
    } else {
        insert.bindNull(6);
    }
    bool row = false;
    check(insert.step(row));
    std::int64_t id = insert.integer(0);
    insert.reset();
    SqlStatement file;
    check(
        database_->prepare("INSERT INTO announced (announcement, area, name, kbytes, began) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)",
                           file));
    for (const AnnouncedStay& stay : announcement.files) {
        file.bind(1, id);
        file.bind(2, std::int64_t{stay.area});
        file.bind(3, std::span(reinterpret_cast<const std::uint8_t*>(stay.name.data()),
                               stay.name.size()));
        file.bind(4, stay.kbytes);
        file.bind(5, stay.began == 0 ? recordedRun_ : stay.began);
        check(file.run());
    }
}

void RunHistory::commitTransaction() {
    Failure failure = database_->execute("COMMIT");
    if (failure != Failure::None) {
        std::string reason = systemReason(failure);
        // Whatever SQLite kept of the transaction goes: the history stays as it was.
        (void)database_->execute("ROLLBACK");
        refuse(failure, reason);
    }
    turn_.release();
}

void RunHistory::commit() {
    commitTransaction();
    if (makesFile_) placeNewHistory();
}

void RunHistory::placeNewHistory() {
    check(database_->execute("PRAGMA journal_mode = WAL"));
    bool appeared = false;
    check(database_->closeInto(path_, appeared));
    database_.reset();
    makesFile_ = false;
    if (!appeared) {
        // The log files beside it for its readers; where another run has it
        // open already, they are there, or its next run makes them.
        if (SqlDatabase::open(path_, database_) == Failure::None) {
            database_->keepLogFiles();
            std::int64_t runs = 0;
            (void)database_->integerOf("SELECT count(*) FROM runs", runs);
        }
        return;
    }
    // Another run's new history took the name first: this run goes into it.
    openExisting();
    beginWrite();
    writeStates(insertRun(*recorded_), *recordedStates_);
    commitTransaction();
}

// The downloads at `run` of each entry whose state changed after it, from
// the state before its first change since.
std::unordered_map<std::uint32_t, std::int64_t> RunHistory::changedAfter(std::int64_t run) {
    SqlStatement changes;
    check(
        database_->prepare("SELECT entry, downloads_before FROM states "
                           "WHERE run > ?1 AND downloads_before IS NOT NULL ORDER BY run",
                           changes));
    changes.bind(1, run);
    std::unordered_map<std::uint32_t, std::int64_t> then;
    while (nextRow(changes)) {
        then.emplace(static_cast<std::uint32_t>(changes.integer(0)), changes.integer(1));
    }
    return then;
}

// Entries are numbered as their stays begin, so only those above the last
// number of `run` can have begun after it; an upgrade numbered some later
// than the run they began in.
std::unordered_map<std::uint32_t, std::int64_t> RunHistory::stayBegunAfter(std::int64_t run) {
    std::unordered_map<std::uint32_t, std::int64_t> began;
    for (auto [entry, first] :
         pairsOf("SELECT entry, run FROM entries WHERE entry > ?1", lastEntryOf(run))) {
        if (first > run) began.emplace(static_cast<std::uint32_t>(entry), first);
    }
    return began;
}

SinceBaseline RunHistory::since(const EntryStates& current, std::optional<RecordedRun> baseline) {
    SinceBaseline since;
    since.baseline = baseline;
    if (!baseline) return since;
    LatestState latest;
    check(readLatestState(*database_, latest));
    StateMatch match = matchStates(current, latest.states);
    std::unordered_map<std::uint32_t, std::int64_t> then = changedAfter(baseline->run);
    since.began = stayBegunAfter(baseline->run);
    since.isNew.resize(current.count());
    since.gained.resize(current.count());
    since.ids.resize(current.count());
    for (std::size_t i = 0; i < current.count(); ++i) {
        std::uint32_t at = match.latestAt[i];
        std::int64_t now = PackedState::downloads(current.at(i));
        std::uint32_t id = at == StateMatch::none ? 0 : latest.ids[at];
        since.ids[i] = id;
        since.isNew[i] = id == 0 || since.began.contains(id);
        if (since.isNew[i]) {
            since.gained[i] = now;
            continue;
        }
        auto changed = then.find(id);
        std::int64_t before =
            changed != then.end() ? changed->second : PackedState::downloads(latest.states.at(at));
        since.gained[i] = std::max<std::int64_t>(0, now - before);
    }
    return since;
}

std::int64_t RunHistory::lastEntryOf(std::int64_t run) {
    SqlStatement last;
    check(database_->prepare("SELECT last_entry FROM runs WHERE run = ?1", last));
    last.bind(1, run);
    return nextRow(last) ? last.integer(0) : 0;
}

std::unordered_map<std::int64_t, std::int64_t> RunHistory::pairsOf(std::string_view sql,
                                                                   std::int64_t run) {
    SqlStatement pairs;
    check(database_->prepare(sql, pairs));
    pairs.bind(1, run);
    std::unordered_map<std::int64_t, std::int64_t> found;
    while (nextRow(pairs)) {
        found.emplace(pairs.integer(0), pairs.integer(1));
    }
    return found;
}

SinceBaseline RunHistory::sinceRun(const SinceBaseline& since, RecordedRun run) {
    SinceBaseline other;
    other.baseline = run;
    other.ids = since.ids;
    other.began = stayBegunAfter(run.run);
    other.isNew.resize(since.ids.size());
    // Only the entries numbered after the run's last can have begun after it.
    std::int64_t last = lastEntryOf(run.run);
    for (std::size_t i = 0; i < since.ids.size(); ++i) {
        std::uint32_t id = since.ids[i];
        other.isNew[i] = id == 0 || (id > last && other.began.contains(id));
    }
    return other;
}

std::vector<FirstSeen> RunHistory::firstSeen(const SinceBaseline& since, std::int64_t now) {
    std::vector<FirstSeen> seen;
    if (!since.baseline) return seen;
    auto times = pairsOf("SELECT run, time FROM runs WHERE run > ?1", since.baseline->run);
    for (std::size_t i = 0; i < since.isNew.size(); ++i) {
        if (!since.isNew[i]) continue;
        seen.push_back({i, now});
        auto began = since.began.find(since.ids[i]);
        if (began == since.began.end()) continue;  // begun in this run
        auto time = times.find(began->second);
        if (time == times.end()) check(Failure::PathFileAccessError);
        // Never later than this run, whatever the clock said then.
        seen.back().time = std::min(time->second, now);
    }
    return seen;
}

std::vector<RunTotals> RunHistory::totalsOf(std::string_view sql,
                                            std::initializer_list<std::int64_t> times) {
    SqlStatement runs;
    check(database_->prepare(sql, runs));
    int parameter = 0;
    for (std::int64_t time : times) runs.bind(++parameter, time);
    std::vector<RunTotals> totals;
    while (nextRow(runs)) {
        totals.push_back({runs.integer(0),
                          {runs.integer(1), runs.integer(2), runs.integer(3)},
                          runs.integer(4),
                          runs.text(5)});
    }
    return totals;
}

std::vector<RunTotals> RunHistory::totalsBetween(std::int64_t from, std::int64_t until) {
    if (runsRecorded() == 0) return {};
    return totalsOf(
        "SELECT time, files, kbytes, downloads, downloads_gained, bulletin FROM runs "
        "WHERE time >= ?1 AND time <= ?2 ORDER BY time, run",
        {from, until});
}

std::optional<RunTotals> RunHistory::totalsBefore(std::int64_t time) {
    if (runsRecorded() == 0) return std::nullopt;
    std::vector<RunTotals> totals = totalsOf(
        "SELECT time, files, kbytes, downloads, downloads_gained, bulletin FROM runs "
        "WHERE time < ?1 ORDER BY time DESC, run DESC LIMIT 1",
        {time});
    if (totals.empty()) return std::nullopt;
    return totals.front();
}

}  // namespace tally
