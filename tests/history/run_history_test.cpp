#include "history/run_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "files/sqlite_database.h"
#include "support/fake_console.h"
#include "support/history_entries.h"
#include "support/stop_of.h"
#include "support/temp_dir.h"

namespace tally {
namespace {

using board::Entry;
using testing::countedEntry;
using Lines = std::vector<std::string>;

constexpr std::int64_t now = 1'798'027'200;
constexpr std::int64_t day = 86400;

const HistoryBoard harbour{"Harbour Light BBS", "C:\\BBS\\FILES\\", "/srv/bbs/FILES/ALLFILES.DAT"};

Entry file(std::int16_t area, std::string name, std::int16_t downloads, std::int32_t size = 10) {
    return countedEntry(area, size, downloads, std::move(name));
}

// Entries F0, F1, ... in area 1, each with `downloads`.
std::vector<Entry> numbered(int count, std::int16_t downloads) {
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) entries.push_back(file(1, "F" + std::to_string(i), downloads));
    return entries;
}

struct History {
    testing::TempDir dir;
    testing::FakeConsole devices;

    std::string path() const { return dir.file("h.sqlite"); }
    RunHistory open(const HistoryBoard& board = harbour) {
        return RunHistory(devices.console, path(), "h.sqlite", board);
    }
    // A run that kept every entry, or (`follow`) one whose scan handed
    // them to the history as it read them, in blocks of `block` entries.
    void record(std::int64_t time, const std::vector<Entry>& entries, bool follow = false,
                std::size_t block = 3) {
        RunHistory history = open();
        EntryStates states = testing::statesOf(entries);
        auto count = static_cast<std::int32_t>(entries.size());
        RunRecord run{"BULL", time, count, {count, 10 * count, 0}, {}};
        StateSink* follower = follow ? history.follow() : nullptr;
        EntryStates none;
        Again again{states, 0};
        if (follower == nullptr) {
            history.record(run, {states, again});
        } else {
            std::span<const std::uint8_t> bytes = states.bytes();
            for (std::size_t at = 0; at < bytes.size(); at += block * PackedState::size) {
                follower->takePacked(
                    bytes.subspan(at, std::min(block * PackedState::size, bytes.size() - at)));
            }
            history.record(run, {none, again});
        }
        history.commit();
    }
    struct Again : CatalogueStates {
        const EntryStates& kept;
        int asked;
        Again(const EntryStates& states, int times) : kept(states), asked(times) {}
        EntryStates states() override {
            ++asked;
            EntryStates copy;
            copy.takePacked(kept.bytes());
            return copy;
        }
    };
    // Each entry of `entries` against the baseline, as "NAME/AREA +GAIN"
    // (the name as the history keys it), " new" after a new one.
    Lines since(std::int64_t time, int days, const std::vector<Entry>& entries) {
        RunHistory history = open();
        EntryStates states = testing::statesOf(entries);
        SinceBaseline since = history.since(states, history.baseline(time, days));
        Lines shown;
        for (std::size_t i = 0; i < since.isNew.size(); ++i) {
            std::span<const std::uint8_t> name = PackedState::name(states.at(i));
            shown.push_back(std::string(name.begin(), name.end()) + "/" +
                            std::to_string(PackedState::area(states.at(i))) + " " +
                            (since.gained[i] >= 0 ? "+" : "") + std::to_string(since.gained[i]) +
                            (since.isNew[i] ? " new" : ""));
        }
        return shown;
    }
    std::int64_t count(const std::string& sql) {
        std::unique_ptr<SqlDatabase> database;
        EXPECT_EQ(SqlDatabase::open(path(), database), Failure::None);
        std::int64_t value = 0;
        EXPECT_EQ(database->integerOf(sql, value), Failure::None) << sql;
        return value;
    }
};

struct Recorded {
    std::int64_t daysBefore;
    std::vector<Entry> entries;
    std::int64_t secondsLater = 0;  // than those days before
};

struct Scenario {
    const char* what;
    std::vector<Recorded> runs;  // oldest first
    int days;
    std::vector<Entry> now;
    Lines expected;
};

TEST(RunHistory, EachEntryAgainstTheBaselineByKey) {
    const std::vector<Entry> two = {file(1, "A.ZIP", 5), file(2, "B.ZIP", 7)};
    const Scenario scenarios[] = {
        {"the first run: no baseline, nothing new", {}, 7, two, {}},
        {"unchanged", {{8, two}}, 7, two, {"A.ZIP/1 +0", "B.ZIP/2 +0"}},
        {"added at the end and in between",
         {{8, two}},
         7,
         {file(1, "A.ZIP", 5), file(1, "N.ZIP", 3), file(2, "B.ZIP", 7), file(2, "M.ZIP", 0)},
         {"A.ZIP/1 +0", "N.ZIP/1 +3 new", "B.ZIP/2 +0", "M.ZIP/2 +0 new"}},
        {"removed", {{8, two}}, 7, {file(2, "B.ZIP", 9)}, {"B.ZIP/2 +2"}},
        {"moved to another area: the same file, gaining from before the move",
         {{8, two}},
         7,
         {file(1, "A.ZIP", 5), file(3, "B.ZIP", 8)},
         {"A.ZIP/1 +0", "B.ZIP/3 +1"}},
        {"moved after the baseline, then downloaded",
         {{9, two}, {8, {file(1, "A.ZIP", 5), file(3, "B.ZIP", 9)}}},
         9,
         {file(1, "A.ZIP", 5), file(3, "B.ZIP", 12)},
         {"A.ZIP/1 +0", "B.ZIP/3 +5"}},
        {"two of a name and size moved: in catalogue order, each the first left",
         {{8, {file(1, "X.ZIP", 10), file(2, "X.ZIP", 20), file(2, "Y.ZIP", 1)}}},
         7,
         {file(2, "Y.ZIP", 1), file(3, "X.ZIP", 12), file(3, "X.ZIP", 25)},
         {"Y.ZIP/2 +0", "X.ZIP/3 +2", "X.ZIP/3 +5"}},
        {"moved out of the board's areas: followed too",
         {{8, {file(0, "Z.ZIP", 3)}}},
         7,
         {file(1, "Z.ZIP", 4)},
         {"Z.ZIP/1 +1"}},
        {"moved with another size: a new file",
         {{8, two}},
         7,
         {file(1, "A.ZIP", 5), file(3, "B.ZIP", 8, 11)},
         {"A.ZIP/1 +0", "B.ZIP/3 +8 new"}},
        {"a new version over the old (another size): new",
         {{8, two}},
         7,
         {file(1, "A.ZIP", 1, 12), file(2, "B.ZIP", 7)},
         {"A.ZIP/1 +1 new", "B.ZIP/2 +0"}},
        {"renamed: new under its name",
         {{8, two}},
         7,
         {file(1, "A2.ZIP", 5), file(2, "B.ZIP", 7)},
         {"A2.ZIP/1 +5 new", "B.ZIP/2 +0"}},
        {"a name and size twice in one area, then one gone: the first continues",
         {{8, {file(1, "R.ZIP", 10), file(1, "R.ZIP", 20)}}},
         7,
         {file(1, "R.ZIP", 25)},
         {"R.ZIP/1 +15"}},
        {"a name twice in one area in two sizes, then the first gone: the other's own",
         {{8, {file(1, "R.ZIP", 10, 10), file(1, "R.ZIP", 20, 20)}}},
         7,
         {file(1, "R.ZIP", 25, 20)},
         {"R.ZIP/1 +5"}},
        {"a name and size twice, the second gone: the first's gain never below 0",
         {{8, {file(1, "R.ZIP", 10), file(1, "R.ZIP", 20)}}},
         7,
         {file(1, "R.ZIP", 12)},
         {"R.ZIP/1 +2"}},
        {"a repeated name: the second is new",
         {{8, {file(1, "R.ZIP", 10)}}},
         7,
         {file(1, "R.ZIP", 10), file(1, "R.ZIP", 4)},
         {"R.ZIP/1 +0", "R.ZIP/1 +4 new"}},
        {"downloads falling (a catalogue from a backup): nothing gained",
         {{8, two}},
         7,
         {file(1, "A.ZIP", 2), file(2, "B.ZIP", 7)},
         {"A.ZIP/1 +0", "B.ZIP/2 +0"}},
        {"figures past 16 bits",
         {{8, {file(1, "BIG.ISO", -32768, 700000)}}},
         7,
         {file(1, "BIG.ISO", 32767, 700000)},
         {"BIG.ISO/1 +65535"}},
        {"the baseline exactly DAYS old",
         {{7, {file(1, "A.ZIP", 1)}}, {3, {file(1, "A.ZIP", 4)}}},
         7,
         {file(1, "A.ZIP", 10)},
         {"A.ZIP/1 +9"}},
        {"a run up to an hour younger than DAYS is the baseline (a timer's jitter)",
         {{9, {file(1, "A.ZIP", 1)}}, {7, {file(1, "A.ZIP", 4)}, 3600}},
         7,
         {file(1, "A.ZIP", 10)},
         {"A.ZIP/1 +6"}},
        {"a run a second more than an hour younger than DAYS is not the baseline",
         {{9, {file(1, "A.ZIP", 1)}}, {7, {file(1, "A.ZIP", 4)}, 3601}},
         7,
         {file(1, "A.ZIP", 10)},
         {"A.ZIP/1 +9"}},
        {"a daily run 35 seconds early compares with yesterday's",
         {{2, {file(1, "A.ZIP", 1)}}, {1, {file(1, "A.ZIP", 4)}, 35}},
         1,
         {file(1, "A.ZIP", 10)},
         {"A.ZIP/1 +6"}},
        {"none old enough: the oldest",
         {{6, {file(1, "A.ZIP", 1)}}, {3, {file(1, "A.ZIP", 4)}}},
         7,
         {file(1, "A.ZIP", 10)},
         {"A.ZIP/1 +9"}},
        {"the latest old enough, not the oldest",
         {{30, {file(1, "A.ZIP", 1)}}, {8, {file(1, "A.ZIP", 4)}}, {1, {file(1, "A.ZIP", 6)}}},
         7,
         {file(1, "A.ZIP", 10)},
         {"A.ZIP/1 +6"}},
        {"deleted after the baseline and uploaded again: new from its return",
         {{9, two}, {8, {file(2, "B.ZIP", 7)}}},
         9,
         two,
         {"A.ZIP/1 +5 new", "B.ZIP/2 +0"}},
        {"runs follow as recorded, whatever their times",
         {{8, two}, {9, {file(1, "A.ZIP", 5)}}},
         7,
         two,
         {"A.ZIP/1 +0", "B.ZIP/2 +7 new"}},
        {"new in between and gone again",
         {{9, two}, {8, {file(1, "A.ZIP", 5), file(1, "T.ZIP", 1), file(2, "B.ZIP", 7)}}},
         1,
         two,
         {"A.ZIP/1 +0", "B.ZIP/2 +0"}},
        {"three runs, changed at each",
         {{20, two}, {10, {file(1, "A.ZIP", 6), file(2, "B.ZIP", 8)}}},
         15,
         {file(1, "A.ZIP", 9), file(2, "B.ZIP", 8)},
         {"A.ZIP/1 +4", "B.ZIP/2 +1"}},
    };
    // Each run kept every entry, or was followed as the scan read it.
    for (bool follow : {false, true}) {
        for (const Scenario& scenario : scenarios) {
            History history;
            for (const Recorded& run : scenario.runs) {
                history.record(now - run.daysBefore * day + run.secondsLater, run.entries, follow);
            }
            EXPECT_EQ(history.since(now, scenario.days, scenario.now), scenario.expected)
                << scenario.what << follow;
            // The catalogue of now recorded twice: the second time nothing changes.
            history.record(now, scenario.now, follow);
            history.record(now + 1, scenario.now, follow);
            EXPECT_EQ(history.count("SELECT count(*) FROM states WHERE run = "
                                    "(SELECT max(run) FROM runs)"),
                      0)
                << scenario.what << follow;
        }
    }
}

// When each new file was first recorded after the baseline: in the run it
// appeared in, the run it came back in, or this run.
TEST(RunHistory, ANewFileIsDatedByItsFirstRunAfterTheBaseline) {
    History history;
    Entry a = file(1, "A.ZIP", 1);
    Entry b = file(1, "B.ZIP", 2);
    Entry c = file(1, "C.ZIP", 3);
    Entry d = file(1, "D.ZIP", 4);
    Entry e = file(2, "E.ZIP", 5);
    history.record(now - 10 * day, {a, b});
    history.record(now - 9 * day, {a, b, c});
    history.record(now - 8 * day, {a, c});
    history.record(now - 6 * day, {a, b, c, e});
    RunHistory opened = history.open();
    EntryStates states = testing::statesOf({a, b, c, d, e});
    SinceBaseline since = opened.since(states, opened.baseline(now, 8));
    std::vector<std::pair<std::size_t, std::int64_t>> seen;
    for (const FirstSeen& first : opened.firstSeen(since, now))
        seen.emplace_back(first.at, first.time);
    EXPECT_EQ(seen, (std::vector<std::pair<std::size_t, std::int64_t>>{
                        {1, now - 6 * day}, {3, now}, {4, now - 6 * day}}));
    EXPECT_TRUE(opened.firstSeen(opened.since(states, std::nullopt), now).empty())
        << "no baseline, nothing new";
}

TEST(RunHistory, TheTotalsOfTheRunsFromATime) {
    History history;
    RunHistory empty = history.open();
    EXPECT_TRUE(empty.totalsBetween(0, now).empty());
    EXPECT_FALSE(empty.totalsBefore(now));
    history.record(now - 3 * day, numbered(3, 1));
    history.record(now - 2 * day, numbered(5, 1));
    history.record(now - day, numbered(4, 1));
    RunHistory opened = history.open();
    std::vector<RunTotals> totals = opened.totalsBetween(now - 2 * day, now);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].time, now - 2 * day);
    EXPECT_EQ(totals[0].totals.files, 5);
    EXPECT_EQ(totals[1].totals.kbytes, 40);
    std::optional<RunTotals> before = opened.totalsBefore(now - 2 * day);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->totals.files, 3);
    EXPECT_FALSE(opened.totalsBefore(now - 3 * day));
}

// A name is its first L bytes, whatever the field holds after them.
TEST(RunHistory, ANameIsItsLengthsBytes) {
    History history;
    Entry longer = file(1, "SHORT.ZIP", 3);
    history.record(now - 8 * day, {longer});
    Entry same = longer;
    same.fileName = board::Text("SHORT.ZIPXYZ", 9);
    EXPECT_EQ(history.since(now, 7, {same}), Lines{"SHORT.ZIP/1 +0"});
}

TEST(RunHistory, GrowsWithTheChangesNotWithTheRuns) {
    History history;
    std::vector<Entry> entries = numbered(5000, 1);
    history.record(now - 10 * day, entries);
    EXPECT_EQ(history.count("SELECT count(*) FROM entries"), 5000);
    EXPECT_EQ(history.count("SELECT count(*) FROM states"), 0) << "a first state is the entry's";
    for (int run = 1; run <= 5; ++run) history.record(now - (10 - run) * day, entries);
    EXPECT_EQ(history.count("SELECT count(*) FROM states"), 0) << "nothing changed";
    EXPECT_EQ(history.count("SELECT count(*) FROM runs"), 6);
    entries[17].downloads = 9;
    entries.erase(entries.begin() + 30);
    history.record(now - 4 * day, entries);
    EXPECT_EQ(history.count("SELECT count(*) FROM states"), 2) << "one changed, one gone";
    EXPECT_EQ(history.count("SELECT count(*) FROM states WHERE kbytes IS NULL"), 1);
    EXPECT_EQ(history.count("SELECT count(*) FROM entry_states"), 5002);
    entries.insert(entries.begin() + 30, file(1, "F30", 1));
    history.record(now - 3 * day, entries);
    EXPECT_EQ(history.count("SELECT count(*) FROM entries"), 5001) << "back: a stay of its own";
    entries[31].size = 11;
    history.record(now - 2 * day, entries);
    EXPECT_EQ(history.count("SELECT count(*) FROM entries"), 5002) << "another size: another stay";
    EXPECT_EQ(history.count("SELECT count(*) FROM states WHERE run = 9"), 1) << "the old one went";
    entries[32].area = 2;
    history.record(now - 1 * day, entries);
    EXPECT_EQ(history.count("SELECT count(*) FROM entries"), 5002) << "moved: the same stay";
    EXPECT_EQ(history.count("SELECT area FROM entries WHERE name_text = 'F32'"), 2);
}

// The snapshot is packed again only now and then; what a run compares
// with is the same either way.
// More changes than one statement writes: each row is its own entry's.
TEST(RunHistory, ARunOfManyChangesRecordsEachOne) {
    for (bool follow : {false, true}) {
        History history;
        std::vector<Entry> entries = numbered(1000, 1);
        history.record(now - 2 * day, entries, follow);
        for (std::size_t i = 0; i < 251; ++i) {
            entries[i * 3].downloads = static_cast<std::int16_t>(i + 2);
        }
        history.record(now - day, entries, follow);
        EXPECT_EQ(history.count("SELECT count(*) FROM states"), 251) << follow;
        EXPECT_EQ(history.count("SELECT count(*) FROM states s JOIN entries e USING (entry) "
                                "WHERE e.name_text = 'F' || ((s.downloads - 2) * 3) "
                                "AND s.downloads_before = 1 AND s.kbytes = 10"),
                  251)
            << follow;
    }
}

TEST(RunHistory, ChangesSinceTheSnapshotAreApplied) {
    History history;
    std::vector<Entry> entries = numbered(100, 0);
    for (int run = 0; run < 30; ++run) {
        for (int at : {run, run + 50}) {
            entries[static_cast<std::size_t>(at)].downloads = static_cast<std::int16_t>(run + 1);
        }
        history.record(now - (40 - run) * day, entries);
    }
    EXPECT_EQ(history.count("SELECT count(*) FROM states"), 58) << "the first run's are entries'";
    EXPECT_GT(history.count("SELECT max(run) FROM snapshot"), 1) << "packed again";
    EXPECT_LT(history.count("SELECT max(run) FROM snapshot"), 30) << "not at every run";
    // Against the run 21 days before: the entries changed after it gained.
    Lines expected;
    for (int i = 0; i < 100; ++i) {
        int gained = i % 50 >= 20 && i % 50 < 30 ? i % 50 + 1 : 0;
        expected.push_back("F" + std::to_string(i) + "/1 +" + std::to_string(gained));
    }
    EXPECT_EQ(history.since(now, 21, entries), expected);
}

// Changes kept beside the snapshot, then a run whose keys differ from it:
// an entry changed back to its snapshot's state, one changed twice, and
// one gone after an entry with a change that stays.
TEST(RunHistory, ChangesBesideTheSnapshotSurviveAKeyThatWent) {
    for (bool follow : {false, true}) {
        History history;
        std::vector<Entry> entries = numbered(40, 0);
        history.record(now - 10 * day, entries, follow);
        entries[3].downloads = 7;
        entries[5].downloads = 3;
        entries[20].downloads = 4;
        history.record(now - 9 * day, entries, follow);
        entries[5].downloads = 0;
        entries[30].downloads = 2;
        history.record(now - 8 * day, entries, follow);
        entries[20].downloads = 6;
        entries.erase(entries.begin() + 10);
        history.record(now - 7 * day, entries, follow);
        EXPECT_EQ(history.count("SELECT count(*) FROM states"), 7) << follow;
        Lines expected;
        for (const Entry& entry : entries) {
            std::map<std::string, std::string> gains{{"F20", "+2"}, {"F30", "+2"}};
            const std::string& name = entry.fileName.characters;
            expected.push_back(name + "/1 " + (gains.count(name) ? gains[name] : "+0"));
        }
        EXPECT_EQ(history.since(now, 9, entries), expected) << follow;
        history.record(now, entries, follow);
        EXPECT_EQ(history.count("SELECT count(*) FROM states"), 7) << follow << " nothing changed";
    }
}

// A change of a place the snapshot does not have: past its rows, or past
// its last entry.
TEST(RunHistory, AChangePastTheSnapshotIsDamage) {
    for (const char* place : {"00100000", "28000000"}) {
        for (bool follow : {false, true}) {
            History history;
            std::vector<Entry> entries = numbered(40, 0);
            history.record(now - 2 * day, entries);
            {
                std::unique_ptr<SqlDatabase> database;
                ASSERT_EQ(SqlDatabase::open(history.path(), database), Failure::None);
                ASSERT_EQ(database->execute(std::string("INSERT INTO snapshot_changes VALUES "
                                                        "(1, X'") +
                                            place + "0A0000000100')"),
                          Failure::None);
            }
            RunStop stop =
                testing::stopOf([&] { history.record(now - day, entries, follow); }, place);
            EXPECT_EQ(stop.lineLabel(), LineLabel::History) << place << follow;
            EXPECT_EQ(stop.failure(), Failure::PathFileAccessError) << place << follow;
            EXPECT_EQ(history.count("SELECT count(*) FROM runs"), 1) << place << follow;
        }
    }
}

// A run that another recorded itself during: its scan's comparison is
// stale, and the catalogue's states are read again.
TEST(RunHistory, AFollowedRunThatAnotherOvertookReadsTheCatalogueAgain) {
    History history;
    std::vector<Entry> before = {file(1, "A.ZIP", 1), file(1, "B.ZIP", 2)};
    std::vector<Entry> after = {file(1, "A.ZIP", 5), file(1, "B.ZIP", 2)};
    history.record(now - 3 * day, before);
    RunHistory slow = history.open();
    StateSink* follower = slow.follow();
    ASSERT_NE(follower, nullptr);
    EntryStates states = testing::statesOf(after);
    follower->takePacked(states.bytes());
    history.record(now - 2 * day, {file(1, "A.ZIP", 3), file(1, "B.ZIP", 2)});
    History::Again again{states, 0};
    EntryStates none;
    slow.record({"SLOW", now - day, 2, {}, {}}, {none, again});
    slow.commit();
    EXPECT_EQ(again.asked, 1);
    EXPECT_EQ(history.count("SELECT downloads_before FROM states WHERE run = 3"), 3)
        << "compared with the run that overtook it";
    EXPECT_EQ(history.since(now, 1, after), (Lines{"A.ZIP/1 +0", "B.ZIP/1 +0"}));
}

}  // namespace
}  // namespace tally
