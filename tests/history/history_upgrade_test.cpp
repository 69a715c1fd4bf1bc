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
// earlier one an hour before the next.
void loadHistory(BoardRun& run, const std::string& fixture) {
    run.writeBoard();
    std::string path = run.dir.file("h.sqlite");
    testing::makeDatabase(path, fileContents(testing::dataFile(fixture + ".sql")));
    std::string catalogue = std::filesystem::canonical(run.dir.file("ALLFILES.DAT")).string();
    std::int64_t last = run.clock.unixSeconds() - 8 * day;
    testing::makeDatabase(path, "UPDATE runs SET catalogue_path = '" + catalogue +
                                    "', time = " + std::to_string(last) +
                                    " - 3600 * ((SELECT max(run) FROM runs) - run)");
}

// Each earlier schema, upgraded, gives the lists of the worked example a
// week later byte for byte, and is of this version afterwards.
TEST(HistoryUpgrade, EachEarlierSchemaGivesTheListsOfItsRuns) {
    struct Case {
        const char* top;
        const char* bulletin;
    };
    for (const char* fixture : {"history-3.20-3", "history-3.20-4"}) {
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
            EXPECT_EQ(historyFigure(path, "PRAGMA user_version"), 2) << fixture;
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
        // The frame, the title and the headings, and no row.
        EXPECT_EQ(testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS"))).size(), 7u)
            << fixture << ": a file gained downloads";
        EXPECT_EQ(
            historyFigure(run.dir.file("h.sqlite"),
                          "SELECT count(*) FROM states WHERE run = (SELECT max(run) FROM runs)"),
            0)
            << fixture << ": a change recorded";
    }
}

}  // namespace
}  // namespace tally
