// Histories written by the earlier releases (SQL dumps that their own
// binaries made: tools/history_fixtures.sh), read and recorded in by this one.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/board_run.h"
#include "support/bulletin_lines_of.h"
#include "support/cp437_text.h"
#include "support/history_file.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using testing::BoardRun;
using testing::fileContents;
using testing::historyFigure;

constexpr std::int64_t day = 86400;

// The dump `fixture` as the history h.sqlite of `run`'s board: its runs
// of this board's catalogue, the last eight days before the run, each
// earlier one `apart` seconds before the next.
void loadHistory(BoardRun& run, const std::string& fixture, std::int64_t apart = 3600) {
    run.writeBoard();
    std::string path = run.dir.file("h.sqlite");
    testing::makeDatabase(path, fileContents(testing::dataFile(fixture + ".sql")));
    std::string catalogue = std::filesystem::canonical(run.dir.file("ALLFILES.DAT")).string();
    std::int64_t last = run.clock.unixSeconds() - 8 * day;
    testing::makeDatabase(path, "UPDATE runs SET catalogue_path = '" + catalogue + "', time = " +
                                    std::to_string(last) + " - " + std::to_string(apart) +
                                    " * ((SELECT max(run) FROM runs) - run)");
}

// Each earlier schema, upgraded, gives the lists of the worked example a
// week later byte for byte, and is of this version afterwards.
TEST(HistoryUpgrade, EachEarlierSchemaGivesTheListsOfItsRuns) {
    struct Case {
        const char* top;
        const char* bulletin;
    };
    for (const char* fixture : {"history-3.20-3", "history-3.20-4", "history-3.20-7"}) {
        for (Case c : {Case{"--top=new", "worked-example-new"},
                       Case{"--top=gained", "worked-example-hot"}}) {
            BoardRun run;
            run.board = testing::workedExampleBoard();
            loadHistory(run, fixture);
            run.board = testing::workedExampleLaterBoard();
            ASSERT_EQ(run.runOnBoard({"bull", c.top, "-q", "--history=h.sqlite"}), 0)
                << fixture << " " << c.top;
            EXPECT_EQ(fileContents(run.dir.file("BULL.BBS")),
                      testing::bulletinFixture(std::string(c.bulletin) + ".bbs.txt"))
                << fixture << " " << c.top;
            std::string path = run.dir.file("h.sqlite");
            EXPECT_EQ(historyFigure(path, "PRAGMA user_version"), 4) << fixture;
            EXPECT_EQ(historyFigure(path,
                                    "SELECT count(*) FROM announcements JOIN announced "
                                    "USING (announcement)"),
                      0)
                << fixture << ": the announcements' tables, empty";
            EXPECT_EQ(historyFigure(path,
                                    "SELECT count(*) FROM snapshot_changes WHERE run <= "
                                    "(SELECT max(run) FROM snapshot)"),
                      0)
                << fixture;
        }
    }
}

// A 3.20-4 history that the 3.20-3 binary wrote into, whether it packed
// its snapshot anew (leaving the changes from before it) or kept its change
// in `states` alone: the next run on the same catalogue finds nothing
// changed and nothing gained, where the history read as it stood would
// show GAME.ZIP from 720 downloads to 750.
TEST(HistoryUpgrade, ARunOfTheOlderBinaryLeavesNoPhantomChange) {
    for (const char* fixture :
         {"history-3.20-4-packed-by-3.20-3", "history-3.20-4-changed-by-3.20-3"}) {
        BoardRun run;
        run.board = testing::workedExampleBoard();
        board::Entry& game = run.board.entries.back();
        ASSERT_EQ(game.fileName.characters, "GAME.ZIP");
        game.downloads = 750;
        if (std::string(fixture).find("packed") != std::string::npos) {
            run.board.entries.push_back({0, 5, "NEWS.TXT", 9, 1, {'#', 1}});
        }
        loadHistory(run, fixture);
        ASSERT_EQ(run.runOnBoard({"bull", "--top=gained", "--since=1", "-q", "--history=h.sqlite"}),
                  0)
            << fixture;
        // The frame, the title and the headings, and the line that says there is no row.
        EXPECT_EQ(testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS"))).size(), 8u)
            << fixture << ": a file gained downloads";
        EXPECT_EQ(
            historyFigure(run.dir.file("h.sqlite"),
                          "SELECT count(*) FROM states WHERE run = (SELECT max(run) FROM runs)"),
            0)
            << fixture << ": a change recorded";
    }
}

// A 3.20-5 history kept one entry for an area, a name and an occurrence
// through whatever came and went: NEWS.TXT recorded, gone, and back;
// GAME.ZIP's last entry at another size in the last run. Upgraded, each
// return and each new size is a stay of its own, begun in its run, so
// both are new since the first run and gain all their downloads; and each
// run has what its files gained since the run before.
TEST(HistoryUpgrade, AnEntryThatCameBackOrTookAnotherSizeBeginsAStayThen) {
    for (const char* top : {"--top=new", "--top=gained"}) {
        BoardRun run;
        run.board = testing::workedExampleBoard();
        run.board.entries.back().size = 900;
        run.board.entries.push_back({0, 5, "NEWS.TXT", 12, 1, {'#', 1}});
        loadHistory(run, "history-3.20-5", day);
        ASSERT_EQ(run.runOnBoard({"bull", top, "--since=10", "-q", "--history=h.sqlite"}), 0);
        std::vector<std::string> lines =
            testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
        ASSERT_EQ(lines.size(), 9u) << top;
        for (std::size_t i = 6; i < 8; ++i) {
            const Column* gained =
                std::string(top) == "--top=new" ? &newListColumns[6] : &hotListColumns[5];
            std::string name = testing::trimmedFieldOf(lines[i], topListColumns[1]);
            std::string figure = testing::trimmedFieldOf(lines[i], *gained);
            EXPECT_EQ(name + " " + figure, i == 6 ? "GAME.ZIP 708" : "NEWS.TXT 12")
                << top << ": " << lines[i];
        }
        std::string path = run.dir.file("h.sqlite");
        EXPECT_EQ(historyFigure(path, "SELECT downloads_gained FROM runs WHERE run = 2"), 0);
        EXPECT_EQ(historyFigure(path, "SELECT downloads_gained FROM runs WHERE run = 3"), 720);
        EXPECT_EQ(historyFigure(path, "SELECT count(*) FROM sqlite_schema WHERE name = 'gone'"), 0);
    }
}

// An upgraded history announces the files new since its baseline, the
// first time, and then only what came after.
TEST(HistoryUpgrade, AnUpgradedHistoryAnnouncesFromItsBaselineOn) {
    for (const char* fixture : {"history-3.20-5", "history-3.20-7"}) {
        BoardRun run;
        run.board = testing::workedExampleBoard();
        loadHistory(run, fixture);
        run.board = testing::workedExampleLaterBoard();
        run.dir.makeDirectory("inbound");
        std::vector<std::string> arguments = {"bull", "-q", "--history=h.sqlite",
                                              "--announce-text=new.txt",
                                              "--announce-address=2:250/10"};
        ASSERT_EQ(run.runOnBoard(arguments), 0) << fixture;
        std::string text = fileContents(run.dir.file("new.txt"));
        EXPECT_NE(text.find("  TETRIS.ZIP"), std::string::npos) << fixture << text;
        std::string path = run.dir.file("h.sqlite");
        EXPECT_EQ(historyFigure(path, "SELECT count(*) FROM announcements"), 1) << fixture;
        std::filesystem::remove(run.dir.file("new.txt"));
        ASSERT_EQ(run.run(arguments), 0) << fixture;
        EXPECT_FALSE(std::filesystem::exists(run.dir.file("new.txt"))) << "nothing new: no file";
        EXPECT_EQ(historyFigure(path, "SELECT count(*) FROM announcements"), 1) << fixture;
    }
}

}  // namespace
}  // namespace tally
