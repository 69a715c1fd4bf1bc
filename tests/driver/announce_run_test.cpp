// The announcement's choice of files, in process: the areas the run
// selects, and its own mark whatever --since says.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/board_run.h"
#include "support/cp437_text.h"
#include "support/history_file.h"
#include "support/week_later.h"

namespace tally {
namespace {

using testing::BoardRun;
using testing::fileContents;
using testing::historyFigure;

std::vector<std::string> announce(BoardRun& run, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"bull", "-q", "--history=h.sqlite",
                                          "--announce-text=new.txt", "--announce-address=2:250/10"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::filesystem::remove(run.dir.file("new.txt"));
    EXPECT_EQ(run.runOnBoard(arguments), 0);
    std::vector<std::string> files;
    if (!std::filesystem::exists(run.dir.file("new.txt"))) return files;
    std::string text = fileContents(run.dir.file("new.txt"));
    for (std::size_t at = text.find("\r\n  "); at != std::string::npos;
         at = text.find("\r\n  ", at + 1)) {
        files.push_back(text.substr(at + 4, text.find(' ', at + 4) - at - 4));
    }
    return files;
}

TEST(AnnounceRun, OnlyTheSelectedAreasFilesAreAnnounced) {
    BoardRun run;
    testing::recordWorkedExampleBefore(run);
    EXPECT_EQ(announce(run, {"+1"}), (std::vector<std::string>{"NEWS.TXT"}));
    EXPECT_EQ(announce(run, {"+3"}), (std::vector<std::string>{"TETRIS.ZIP", "TETRIS.ZIP"}))
        << "area 3's files were not announced with area 1's";
    EXPECT_EQ(announce(run), std::vector<std::string>{}) << "each file once";
}

// The first announcement reckons from the baseline, which --since chooses;
// the next from the last announcement, whatever --since says.
TEST(AnnounceRun, TheNextAnnouncementFollowsItsOwnMarkNotSince) {
    BoardRun run;
    testing::recordWorkedExampleBefore(run);
    EXPECT_EQ(announce(run, {"--since=30"}).size(), 3u) << "the history's first run, the baseline";
    EXPECT_EQ(announce(run, {"--since=30"}), std::vector<std::string>{});
    EXPECT_EQ(announce(run, {"--since=1"}), std::vector<std::string>{});
    EXPECT_EQ(historyFigure(run.dir.file("h.sqlite"), "SELECT count(*) FROM announced"), 3);
}

}  // namespace
}  // namespace tally
