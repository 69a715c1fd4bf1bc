// What a run with --history does with the file it is given, with the clock,
// and with other runs at the same history.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "support/board_run.h"
#include "support/bulletin_lines_of.h"
#include "support/cp437_text.h"
#include "support/fault_run.h"
#include "support/faulty_output_files.h"
#include "support/history_file.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using testing::BoardRun;
using testing::FaultRun;
using testing::fileContents;
using testing::historyFigure;

constexpr std::int64_t day = 86400;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A missing catalogue, or a missing folder of it, is the report a run
// without --history gives, and the history is left as it was; the board's
// folder reached by a path of another spelling (a symlink), as "." is.
TEST(HistoryStage, AMissingCatalogueIsReportedAsWithoutTheHistory) {
    for (bool folder : {false, true}) {
        FaultRun run;
        run.board.catalogueDir = folder ? "FILES\\" : "";
        if (folder) run.dir.makeDirectory("FILES");
        board::writeBoard(run.dir.path(), run.board, folder ? run.dir.file("FILES") : "");
        ASSERT_EQ(run.run({"bull", "-q", "--history=h.sqlite"}), 0);
        std::string recorded = fileContents(run.dir.file("h.sqlite"));
        std::filesystem::remove_all(run.dir.file(folder ? "FILES" : "ALLFILES.DAT"));
        std::filesystem::create_directory_symlink(".", run.dir.file("here"));
        std::vector<std::string> reports;
        for (bool history : {false, true}) {
            FaultRun again;
            again.workingDirectory = run.dir.file("here");
            again.keepReport();
            std::vector<std::string> arguments = {"bull"};
            if (history) arguments.push_back("--history=h.sqlite");
            EXPECT_EQ(again.run(arguments), 4) << folder << history;
            reports.push_back(again.reportLine() + again.reportNote());
        }
        EXPECT_EQ(reports[1], reports[0]) << folder;
        EXPECT_NE(reports[0].find("ALLFILES.DAT"), std::string::npos) << reports[0];
        EXPECT_EQ(fileContents(run.dir.file("h.sqlite")), recorded) << folder;
    }
}

// A history that exists and is not a regular file is refused before
// anything is written, and nothing is made beside it.
TEST(HistoryStage, OnlyARegularFileIsAHistory) {
    struct Case {
        const char* what;
        std::function<std::string(testing::TempDir&)> make;  // the path given
        const char* kind;
    };
    const Case cases[] = {
        {"/dev/null", [](testing::TempDir&) { return std::string("/dev/null"); },
         "a character device"},
        {"a FIFO",
         [](testing::TempDir& dir) {
             EXPECT_EQ(::mkfifo(dir.file("h/h.sqlite").c_str(), 0600), 0);
             return dir.file("h/h.sqlite");
         },
         "a FIFO"},
        {"a symlink to a history",
         [](testing::TempDir& dir) {
             BoardRun other;
             other.board = testing::workedExampleBoard();
             EXPECT_EQ(other.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0);
             std::filesystem::copy_file(other.dir.file("h.sqlite"), dir.file("real.sqlite"));
             std::filesystem::create_symlink(dir.file("real.sqlite"), dir.file("h/h.sqlite"));
             return dir.file("h/h.sqlite");
         },
         "a symbolic link"},
        {"a directory",
         [](testing::TempDir& dir) {
             std::filesystem::create_directory(dir.file("h/h.sqlite"));
             return dir.file("h/h.sqlite");
         },
         "a directory"},
    };
    for (const Case& c : cases) {
        FaultRun run;
        run.dir.makeDirectory("h");
        std::string path = c.make(run.dir);
        std::vector<std::string> beside = namesIn(run.dir.file("h"));
        run.keepReport();
        EXPECT_EQ(run.runOnBoard({"bull", "--history=" + path}), 4) << c.what;
        EXPECT_EQ(run.reportLine().substr(0, 22), "<< Line 1275 , error 7") << c.what;
        EXPECT_EQ(run.reportNote(), "(" + path + ": not a regular file: " + c.kind + ")") << c.what;
        EXPECT_EQ(namesIn(run.dir.file("h")), beside) << c.what;
        EXPECT_FALSE(std::filesystem::exists("/dev/null-journal")) << c.what;
        run.expectOldBulletinsIntact();
    }
}

// A folder reached through a symbolic link (/var/lib/bbs on another disk)
// holds a history as any folder does.
TEST(HistoryStage, AHistoryInAFolderReachedThroughALink) {
    BoardRun run;
    run.board = testing::workedExampleBoard();
    run.dir.makeDirectory("real");
    std::filesystem::create_directory_symlink(run.dir.file("real"), run.dir.file("linked"));
    std::string path = run.dir.file("linked/h.sqlite");
    EXPECT_EQ(run.runOnBoard({"bull", "-q", "--history=" + path}), 0);
    EXPECT_EQ(run.run({"bull", "-q", "--history=" + path}), 0);
    EXPECT_EQ(historyFigure(run.dir.file("real/h.sqlite"), "SELECT count(*) FROM runs"), 2);
}

// Runs dated after this one (a clock that was ahead) are never its
// baseline, never in its chart or its JSON's runs, and date no new file
// in the future.
TEST(HistoryStage, RunsFromTheClocksFutureAreLeftOut) {
    BoardRun run;
    run.board = testing::workedExampleBoard();
    ASSERT_EQ(run.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0);
    std::string path = run.dir.file("h.sqlite");
    std::int64_t now = run.clock.unixSeconds();
    testing::makeDatabase(path, "UPDATE runs SET time = " + std::to_string(now + 30 * day));
    EXPECT_EQ(run.run({"bull", "--top=new", "-q", "--history=h.sqlite"}), 0);
    std::vector<std::string> lines =
        testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
    ASSERT_GT(lines.size(), 5u);
    EXPECT_NE(lines[5].find("History starts 2026-12-23 12:00"), std::string::npos)
        << "the future run as the baseline: " << lines[5];

    // A run a week back, the future run, and an upload since.
    testing::makeDatabase(
        path, "UPDATE runs SET time = " + std::to_string(now - 8 * day) + " WHERE run = 2");
    run.board = testing::workedExampleLaterBoard();
    ASSERT_EQ(run.runOnBoard({"bull", "--top=new", "-q", "--history=h.sqlite", "--json=f.json",
                              "--chart=c.svg", "--feed=f.atom"}),
              0);
    std::string json = fileContents(run.dir.file("f.json"));
    EXPECT_EQ(json.find("2027-01-22"), std::string::npos) << "the future run in the JSON";
    std::string chart = fileContents(run.dir.file("c.svg"));
    std::smatch x;
    for (auto at = chart.cbegin();
         std::regex_search(at, chart.cend(), x, std::regex("cx=\"([0-9.]+)\"")); at = x[0].second) {
        EXPECT_LE(std::stod(x[1]), 800) << "drawn outside the chart";
    }
    EXPECT_EQ(chart.find("2027-01-22"), std::string::npos) << "the future day in the chart";
    std::string feed = fileContents(run.dir.file("f.atom"));
    EXPECT_EQ(feed.find("2027-01-22"), std::string::npos) << "a file dated in the future";
    EXPECT_NE(feed.find("<published>2026-12-23T12:00:00Z</published>"), std::string::npos) << feed;
}

// A board whose conferences 0 and 1 write into folders of their own, so
// that two runs at one history never wait for each other's folder.
struct TwoConferences : FaultRun {
    TwoConferences() {
        board.highestConference = 1;
        board.bulletinDirs = {"BULL\\", "OTHER\\"};
        dir.makeDirectory("other");
        writeBoard();
    }
    // Another run, of conference 1, in the same folder.
    int runOther(std::vector<std::string> more) {
        BoardRun other;
        other.workingDirectory = dir.path();
        other.clock.setUnixStart(clock.unixSeconds());
        std::vector<std::string> arguments = {"bull", "-c:1", "-q", "--history=h.sqlite"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return other.run(arguments);
    }
};

// A new history appears only with its first committed run: a run that
// fails leaves no file and no temporary; a run that finds a history
// appeared while it was making its own records itself in that one; and
// one that fails while another has made it leaves it as it is.
TEST(HistoryStage, ANewHistoryAppearsWithItsFirstCommittedRun) {
    struct Case {
        const char* what;
        bool otherRecords;  // while this run writes its bulletins
        const char* key;    // this run's Escape, or none
        int status;
        std::int64_t runs;  // in the history afterwards; -1: no history
    };
    const Case cases[] = {
        {"alone, Escape", false, "\x1b", 1, -1},
        {"alone", false, nullptr, 0, 1},
        {"another run made it meanwhile", true, nullptr, 0, 2},
        {"another run made it meanwhile, Escape", true, "\x1b", 1, 1},
    };
    for (const Case& c : cases) {
        TwoConferences run;
        testing::FaultyOutputFiles files;
        bool wasThere = true;
        files.onCloseBoth = [&] {
            wasThere = std::filesystem::exists(run.dir.file("h.sqlite"));
            if (c.otherRecords) {
                EXPECT_EQ(run.runOther({}), 0) << c.what;
            }
            if (c.key != nullptr) run.keyboard.type(c.key);
        };
        run.outputFiles = &files;
        EXPECT_EQ(run.run({"bull", "-q", "--history=h.sqlite"}), c.status) << c.what;
        EXPECT_FALSE(wasThere) << c.what << ": there before its run was committed";
        std::string path = run.dir.file("h.sqlite");
        EXPECT_EQ(
            std::filesystem::exists(path) ? historyFigure(path, "SELECT count(*) FROM runs") : -1,
            c.runs)
            << c.what;
        for (const std::string& name : namesIn(run.dir.path())) {
            EXPECT_FALSE(name.starts_with(".h.sqlite")) << c.what << ": " << name << " left";
        }
    }
}

// The figures count the runs as of this run's record: one that another
// run recorded while this one scanned counts too.
TEST(HistoryStage, TheRunsAreCountedAsOfTheRecord) {
    TwoConferences run;
    ASSERT_EQ(run.run({"bull", "-q", "--history=h.sqlite"}), 0);
    testing::FaultyOutputFiles files;
    bool once = false;
    files.onMake = [&] {
        if (!std::exchange(once, true)) {
            EXPECT_EQ(run.runOther({}), 0);
        }
    };
    run.outputFiles = &files;
    EXPECT_EQ(run.run({"bull", "-q", "--history=h.sqlite", "--metrics=m.prom"}), 0);
    EXPECT_NE(fileContents(run.dir.file("m.prom"))
                  .find("\ntallyman_history_runs{bulletin=\"BULL\",conference=\"0\"} 3\n"),
              std::string::npos)
        << fileContents(run.dir.file("m.prom"));
    EXPECT_EQ(historyFigure(run.dir.file("h.sqlite"), "SELECT count(*) FROM runs"), 3);
}

}  // namespace
}  // namespace tally
