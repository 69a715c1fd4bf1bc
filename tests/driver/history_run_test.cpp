#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/board_run.h"
#include "support/bulletin_lines_of.h"
#include "support/cp437_text.h"
#include "support/fault_run.h"
#include "support/faulty_output_files.h"
#include "support/history_file.h"
#include "support/screen_picture.h"
#include "support/week_later.h"
#include "support/worked_example.h"

namespace tally {
namespace {

using testing::BoardRun;
using testing::fileContents;
using testing::historyFigure;
using testing::makeDatabase;
using testing::recordWorkedExampleBefore;

constexpr std::int64_t weekAndADay = 8 * 86400;

mode_t umaskNow() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(HistoryRun, TheWorkedExampleAWeekLaterByteForByte) {
    struct Case {
        const char* top;
        const char* fixture;
    };
    for (Case c :
         {Case{"--top=new", "worked-example-new"}, Case{"--top=gained", "worked-example-hot"}}) {
        for (bool quiet : {false, true}) {
            BoardRun run;
            recordWorkedExampleBefore(run);
            std::vector<std::string> arguments = {"bull", c.top, "--history=h.sqlite"};
            if (quiet) arguments.push_back("-q");
            EXPECT_EQ(run.runOnBoard(arguments), 0);
            std::string name = c.fixture;
            EXPECT_EQ(fileContents(run.dir.file("BULL.BBS")),
                      testing::bulletinFixture(name + ".bbs.txt"))
                << c.top << quiet;
            EXPECT_EQ(fileContents(run.dir.file("BULL.SCR")),
                      testing::bulletinFixture(name + ".scr.txt"))
                << c.top << quiet;
            EXPECT_EQ(historyFigure(run.dir.file("h.sqlite"), "SELECT count(*) FROM runs"), 2);
        }
    }
}

// On a history's first run nothing is new and nothing gained: the lists
// say when the history starts, and that they have no row.
TEST(HistoryRun, TheFirstRunsListsSayWhenTheHistoryStarts) {
    struct Case {
        const char* top;
        const char* none;
    };
    for (Case c : {Case{"--top=new", "No new files since 2026-12-23 12:00"},
                   Case{"--top=gained", "No downloads since 2026-12-23 12:00"}}) {
        BoardRun run;
        run.board = testing::workedExampleBoard();
        EXPECT_EQ(run.runOnBoard({"bull", c.top, "--history=h.sqlite", "--rows=5"}), 0);
        std::vector<std::string> lines =
            testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
        ASSERT_EQ(lines.size(), 8u) << c.top;
        EXPECT_EQ(lines[5], testing::cp437("║     History starts 2026-12-23 12:00" +
                                           std::string(41, ' ') + "║"));
        std::string none = c.none;
        EXPECT_EQ(lines[6],
                  testing::cp437("║     " + none + std::string(72 - none.size(), ' ') + "║"));
        EXPECT_NE(
            fileContents(run.dir.file("BULL.SCR")).find(testing::cp437("@04@║     " + none + " ")),
            std::string::npos)
            << "in the frame's colours";
    }
}

// The lists take the files a top list takes: of the areas selected.
TEST(HistoryRun, TheListsTakeTheSelectedAreasOnly) {
    struct Case {
        const char* top;
        const char* selection;
        std::vector<std::string> names;  // as the rows list them
    };
    const Case cases[] = {
        {"--top=new", "+3", {"TETRIS.ZIP", "TETRIS.ZIP"}},
        {"--top=new", "-3", {"NEWS.TXT"}},
        {"--top=gained", "+1", {"UTIL.ZIP", "NEWS.TXT"}},
    };
    for (const Case& c : cases) {
        BoardRun run;
        recordWorkedExampleBefore(run);
        EXPECT_EQ(run.runOnBoard({"bull", c.top, c.selection, "--history=h.sqlite", "-q"}), 0);
        std::vector<std::string> lines =
            testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
        std::vector<std::string> names;
        for (std::size_t i = 6; i + 1 < lines.size(); ++i) {
            names.push_back(testing::trimmedFieldOf(lines[i], topListColumns[1]));
        }
        EXPECT_EQ(names, c.names) << c.top << " " << c.selection;
    }
}

// A list cut by --rows says how many more it had; the hot list's title
// counts the rows it shows; the closing line names the list and the run.
TEST(HistoryRun, AListSaysWhatItLeftOutAndTheClosingLineNamesIt) {
    struct Case {
        const char* top;
        const char* rows;
        const char* title;
        const char* last;  // the line before the bottom border
        const char* closing;
    };
    const Case cases[] = {
        {"--top=gained", "--rows=3", "TOP 3 HOT FILES", "and 2 more files gained downloads",
         "top list of 3 files by downloads gained; history: run 2"},
        {"--top=gained", "--rows=4", "TOP 4 HOT FILES", "and 1 more file gained downloads",
         "top list of 4 files by downloads gained; history: run 2"},
        {"--top=gained", "--rows=10", "TOP 5 HOT FILES", nullptr,
         "top list of 5 files by downloads gained; history: run 2"},
        {"--top=new", "--rows=1", "NEW FILES", "and 2 more new files",
         "3 new files since 2026-12-15 12:00; history: run 2"},
        {"--top=new", "--rows=3", "NEW FILES", nullptr,
         "3 new files since 2026-12-15 12:00; history: run 2"},
    };
    for (const Case& c : cases) {
        BoardRun run;
        recordWorkedExampleBefore(run);
        EXPECT_EQ(run.runOnBoard({"bull", c.top, c.rows, "--history=h.sqlite"}), 0);
        std::vector<std::string> lines =
            testing::bulletinLinesOf(fileContents(run.dir.file("BULL.BBS")));
        ASSERT_GE(lines.size(), 8u) << c.top << c.rows;
        EXPECT_NE(lines[1].find(c.title), std::string::npos) << c.top << c.rows;
        std::string last = lines[lines.size() - 2];
        if (c.last != nullptr) {
            EXPECT_EQ(last, testing::cp437("║     " + std::string(c.last) +
                                           std::string(72 - std::string(c.last).size(), ' ') + "║"))
                << c.top << c.rows;
        } else {
            EXPECT_EQ(last.find("more"), std::string::npos) << c.top << c.rows;
        }
        std::string closing = run.terminal.closing.value_or("");
        EXPECT_NE(closing.find(c.closing), std::string::npos) << c.top << c.rows << ": " << closing;
    }
}

// While the history is written the screen says so, not the bulletin's name.
TEST(HistoryRun, TheScreenSaysWhileTheHistoryIsRecorded) {
    BoardRun run;
    recordWorkedExampleBefore(run);
    bool recording = false;
    run.terminal.onFrame = [&recording](const Screen& screen) {
        for (const std::string& row : testing::screenRows(screen)) {
            if (row.find("Recording the history") != std::string::npos) recording = true;
        }
    };
    EXPECT_EQ(run.runOnBoard({"bull", "--history=h.sqlite"}), 0);
    EXPECT_TRUE(recording);
}

// A run that ends before the first rename leaves the history as it was;
// one that a signal ends after it has recorded itself.
TEST(HistoryRun, RecordedOnlyWithTheNewBulletins) {
    struct Case {
        const char* what;
        bool afterRename;
        const char* key;  // or a signal
        int status;
        std::int64_t runs;
    };
    const Case cases[] = {
        {"Escape while the pair is flushed", false, "\x1b", 1, 1},
        {"a signal while the pair is flushed", false, nullptr, 128 + 15, 1},
        {"a signal as the old pair goes", true, nullptr, 128 + 15, 2},
    };
    for (const Case& c : cases) {
        testing::FaultRun run;
        ASSERT_EQ(run.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0);
        std::string recorded = fileContents(run.dir.file("h.sqlite"));
        std::string oldScr = fileContents(run.dir.file("bull/BULL.SCR"));
        // A week later, so that the new pair differs from the old.
        board::Board later = testing::workedExampleLaterBoard();
        later.bulletinDirs = run.board.bulletinDirs;
        board::writeBoard(run.dir.path(), later);
        testing::FaultRun again;
        again.workingDirectory = run.dir.path();
        testing::FaultyOutputFiles files;
        auto fault = [&again, &c] {
            if (c.key != nullptr) again.keyboard.type(c.key);
            if (c.key == nullptr) again.signals.deliver(15);
        };
        (c.afterRename ? files.onRelease : files.onCloseBoth) = fault;
        again.outputFiles = &files;
        EXPECT_EQ(again.run({"bull", "-q", "--history=h.sqlite"}), c.status) << c.what;
        if (!c.afterRename) {
            EXPECT_EQ(fileContents(run.dir.file("h.sqlite")), recorded) << c.what;
            EXPECT_EQ(fileContents(run.dir.file("bull/BULL.SCR")), oldScr) << c.what;
            EXPECT_EQ(run.filesLeft(), (std::vector<std::string>{"BULL.BBS", "BULL.SCR"}));
        }
        if (c.afterRename) {
            EXPECT_NE(fileContents(run.dir.file("bull/BULL.SCR")), oldScr) << "the new pair";
        }
        EXPECT_EQ(historyFigure(run.dir.file("h.sqlite"), "SELECT count(*) FROM runs"), c.runs)
            << c.what;
    }
}

// A history that a run made, with the bytes of one of its pages overwritten.
void damageHistory(const std::string& path) {
    testing::FaultRun run;
    ASSERT_EQ(run.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0);
    std::string bytes = fileContents(run.dir.file("h.sqlite"));
    // The head of the second page, the first table's root; the page size
    // is the header's 16-bit figure at 16.
    std::size_t page =
        (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    for (std::size_t i = page; i < page + 64 && i < bytes.size(); ++i) bytes[i] = '\x5a';
    board::writeFile(path, board::Bytes(bytes.begin(), bytes.end()));
}

TEST(HistoryRun, AFileThatIsNoHistoryOfTheBoardIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string note;  // the report's note after the path
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) {
             board::writeFile(path, {'h', 'e', 'l', 'l', 'o', '\n'});
         },
         "file is not a database"},
        {"another program's tables",
         [](const std::string& path) { makeDatabase(path, "CREATE TABLE notes (text)"); },
         "a database of another program, not a history"},
        {"another program's mark",
         [](const std::string& path) { makeDatabase(path, "PRAGMA application_id = 42"); },
         "a database of another program, not a history"},
        {"a newer history",
         [](const std::string& path) {
             makeDatabase(path,
                          "PRAGMA application_id = 1414359155; PRAGMA user_version = 5; "
                          "CREATE TABLE runs (run)");
         },
         "a history of a newer TallyMan (version 5; this one reads versions 1 to 4)"},
        {"damaged", damageHistory, "database disk image is malformed"},
        {"another board's",
         [](const std::string& path) {
             BoardRun other;
             other.board = testing::workedExampleBoard();
             other.board.bbsName = board::Text("Other BBS");
             ASSERT_EQ(other.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0);
             std::filesystem::copy_file(other.dir.file("h.sqlite"), path);
         },
         "the history of another board, Other BBS, not of Harbour Light BBS; to start a new "
         "history, give --history another file"},
        {"another board's of the same name",
         [](const std::string& path) {
             BoardRun other;
             other.board = testing::workedExampleBoard();
             ASSERT_EQ(other.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0);
             std::filesystem::copy_file(other.dir.file("h.sqlite"), path);
             makeDatabase(path, "UPDATE runs SET catalogue_directory = 'D:\\OTHER\\'");
         },
         "the history of another board, Harbour Light BBS (D:\\OTHER\\), not of Harbour Light "
         "BBS; to start a new history, give --history another file"},
    };
    for (const Case& c : cases) {
        testing::FaultRun run;
        std::string path = run.dir.file("h.sqlite");
        c.make(path);
        std::string before = fileContents(path);
        run.keepReport();
        EXPECT_EQ(run.runOnBoard({"bull", "--history=h.sqlite"}), 4) << c.what;
        EXPECT_EQ(run.reportLine().substr(0, 50),
                  "<< Line 1275 , error 75 on accessing h.sqlite >>  ")
            << c.what;
        std::string note = "(" + path + ": " + c.note;
        EXPECT_EQ(run.reportNote().substr(0, note.size()), note) << c.what;
        EXPECT_EQ(fileContents(path), before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << c.what;
        run.expectOldBulletinsIntact();
    }
}

// A board is its BBS name and its catalogue's folder as the host names
// it: copied to another folder of this machine, it keeps its history; so
// does one whose history an earlier release wrote, naming the folder it
// was in then; and the catalogue's folder in another case is the same.
TEST(HistoryRun, ABoardCopiedElsewhereKeepsItsHistory) {
    struct Case {
        const char* what;
        const char* sql;  // run on the history before the copy's run
    };
    const Case cases[] = {
        {"copied", ""},
        {"an earlier release's history, of the old folder",
         "UPDATE runs SET catalogue_directory = '', catalogue_path = '/old/FILES/ALLFILES.DAT'"},
        {"the folder written in another case", "UPDATE runs SET catalogue_directory = 'files\\'"},
    };
    for (const Case& c : cases) {
        BoardRun first;
        first.board = testing::workedExampleBoard();
        first.board.catalogueDir = "FILES\\";
        first.dir.makeDirectory("FILES");
        first.clock.setUnixStart(first.clock.unixSeconds() - weekAndADay);
        board::writeBoard(first.dir.path(), first.board, first.dir.file("FILES"));
        ASSERT_EQ(first.run({"bull", "-q", "--history=h.sqlite"}), 0) << c.what;
        if (*c.sql != '\0') makeDatabase(first.dir.file("h.sqlite"), c.sql);
        BoardRun copy;
        std::filesystem::copy(first.dir.path(), copy.dir.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        copy.board = testing::workedExampleLaterBoard();
        copy.board.catalogueDir = "FILES\\";
        board::writeBoard(copy.dir.path(), copy.board, copy.dir.file("FILES"));
        ASSERT_EQ(copy.run({"bull", "--top=new", "-q", "--history=h.sqlite"}), 0) << c.what;
        std::string path = copy.dir.file("h.sqlite");
        EXPECT_EQ(historyFigure(path, "SELECT count(*) FROM runs"), 2) << c.what;
        EXPECT_EQ(testing::bulletinLinesOf(fileContents(copy.dir.file("BULL.BBS"))).size(), 10u)
            << c.what << ": the three new files";
        EXPECT_EQ(historyFigure(path,
                                "SELECT count(*) FROM runs WHERE run = 2 AND "
                                "catalogue_directory = 'FILES\\'"),
                  1)
            << c.what;
    }
}

// Three bulletins a night share one history: the JSON's runs say which
// bulletin each one wrote.
TEST(HistoryRun, TheJsonsRunsNameTheirBulletins) {
    BoardRun run;
    run.board = testing::workedExampleBoard();
    for (const char* bulletin : {"new", "hot"}) {
        ASSERT_EQ(run.runOnBoard({bulletin, "-q", "--history=h.sqlite"}), 0);
    }
    ASSERT_EQ(run.runOnBoard({"bull", "-q", "--history=h.sqlite", "--json=f.json"}), 0);
    std::string json = fileContents(run.dir.file("f.json"));
    std::size_t history = json.find("\"history\": [");
    ASSERT_NE(history, std::string::npos);
    std::vector<std::string> names;
    for (std::size_t at = json.find("\"bulletin\": \"", history); at != std::string::npos;
         at = json.find("\"bulletin\": \"", at + 1)) {
        std::size_t start = at + 13;
        names.push_back(json.substr(start, json.find('"', start) - start));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"NEW", "HOT", "BULL"}));
}

// A sysop may make the file first (install -m 0640 -o bbs /dev/null FILE),
// or leave an empty database: either becomes a new history, its owner and
// mode kept.
TEST(HistoryRun, AnEmptyFileOrDatabaseBecomesANewHistory) {
    for (bool database : {false, true}) {
        BoardRun run;
        run.board = testing::workedExampleBoard();
        std::string path = run.dir.file("h.sqlite");
        if (database) {
            makeDatabase(path, "PRAGMA user_version = 0");
        } else {
            board::writeFile(path, {});
        }
        std::filesystem::permissions(path, std::filesystem::perms(0604));
        EXPECT_EQ(run.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0) << database;
        EXPECT_EQ(historyFigure(path, "SELECT count(*) FROM runs"), 1) << database;
        EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0604));
    }
}

// A new file has mode 0640 less the umask; it is gone again when the run fails.
TEST(HistoryRun, ANewHistoryIsMadeForTheRunOnly) {
    BoardRun run;
    run.board = testing::workedExampleBoard();
    EXPECT_EQ(run.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 0);
    EXPECT_EQ(std::filesystem::status(run.dir.file("h.sqlite")).permissions() &
                  std::filesystem::perms(0777),
              std::filesystem::perms(0640) & ~std::filesystem::perms(umaskNow()));
    testing::FaultRun failing;
    testing::FaultyOutputFiles files;
    files.failingWrite = 1;
    failing.outputFiles = &files;
    EXPECT_EQ(failing.runOnBoard({"bull", "-q", "--history=h.sqlite"}), 4);
    EXPECT_FALSE(std::filesystem::exists(failing.dir.file("h.sqlite")));
    EXPECT_FALSE(std::filesystem::exists(failing.dir.file("h.sqlite-wal")));
    EXPECT_FALSE(std::filesystem::exists(failing.dir.file("h.sqlite-shm")));
}

}  // namespace
}  // namespace tally
