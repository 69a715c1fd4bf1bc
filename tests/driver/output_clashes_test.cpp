/*
 * Checks that a run refuses to start when two of its files are really one. Each case writes a
 * board, may add a link or a file, and runs the program with output options that collide with each
 * other, with a bulletin or with a host file. The run must end with status 2, one message on
 * stderr and nothing written. The last test gives the counterpart: distinct names run, and a
 * missing host file is reported ahead of a clash.
 */
#include "driver/output_clashes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/fault_run.h"

namespace tally {
namespace {

using testing::FaultRun;
using testing::fileContents;

// This ending and the next are put after the two clashing names, hence the space at the front.
// They differ in the reason: one output would replace another, or a host file would be
// overwritten.
const std::string sameFile = " name the same file: one would take the other's place\n";
const std::string hostFile = " name the same file: a host file is never changed\n";
const std::string hint = "Try 'tallyman --help' for more information.\n";

// Two outputs of a run, or an output and a host file, that lead to one
// file: the run ends before the status screen, writing nothing.
TEST(OutputClashes, AnOutputThatIsAnotherOutputOrAHostFileEndsTheRunWritingNothing) {
    struct Case {
        std::string what;
        std::vector<std::string> options;
        std::string fault;
        // Null by default, for the cases that need nothing beyond the board.
        std::function<void(FaultRun&)> prepare = nullptr;
    };
    // The bulletins are named before the options and the host's files after them. Where two
    // clashes exist, as with MAKEWILD.DAT and ALLFILES.DAT both taken, just the first is told. The
    // names appear as they were typed, not as resolved paths, with control characters turned into
    // ?.
    const Case cases[] = {
        {"one new name twice",
         {"--json=F", "--metrics=F"},
         "'--json=F' and '--metrics=F'" + sameFile},
        {"one name written two ways",
         {"--json=F", "--metrics=./F"},
         "'--json=F' and '--metrics=./F'" + sameFile},
        {"an existing file twice",
         {"--json=stats.json", "--metrics=./stats.json"},
         "'--json=stats.json' and '--metrics=./stats.json'" + sameFile,
         [](FaultRun& run) {
             // Here the file exists before the run; in the two cases above neither name leads to a
             // file yet, and the clash must be found all the same.
             board::writeFile(run.dir.file("stats.json"), {'{', '}'});
         }},
        {"names a FAT folder takes as one",
         {"--json=bull/a.json", "--metrics=BULL/../bull/A.JSON"},
         "'--json=bull/a.json' and '--metrics=BULL/../bull/A.JSON'" + sameFile,
         [](FaultRun& run) { std::filesystem::create_symlink("bull", run.dir.file("BULL")); }},
        {"the feed and the chart",
         {"--history=h.sqlite", "--feed=F", "--chart=./F"},
         "'--feed=F' and '--chart=./F'" + sameFile},
        {"the chart and the history",
         {"--history=h.sqlite", "--chart=h.sqlite"},
         "'--history=h.sqlite' and '--chart=h.sqlite'" + sameFile},
        {"the colour bulletin",
         {"--json=bull/BULL.SCR"},
         "the colour bulletin BULL\\BULL.SCR and '--json=bull/BULL.SCR'" + sameFile},
        {"the plain bulletin, not there yet",
         {"--metrics=bull/bull.bbs"},
         "the plain bulletin BULL\\BULL.BBS and '--metrics=bull/bull.bbs'" + sameFile,
         [](FaultRun& run) { std::filesystem::remove(run.dir.file("bull/BULL.BBS")); }},
        {"the configuration",
         {"--json=MAKEWILD.DAT", "--metrics=ALLFILES.DAT"},
         "'--json=MAKEWILD.DAT' and the host's file MAKEWILD.DAT" + hostFile},
        {"the catalogue",
         {"--metrics=./ALLFILES.DAT"},
         "'--metrics=./ALLFILES.DAT' and the host's file ALLFILES.DAT" + hostFile},
        {"a hard link to a host file",
         {"--json=linked.json"},
         "'--json=linked.json' and the host's file FILEAREA.DAT" + hostFile,
         [](FaultRun& run) {
             // A hard link has a name of its own and no target to follow, so comparing paths
             // cannot find this clash; it takes the identity of the file itself.
             std::filesystem::create_hard_link(run.dir.file("FILEAREA.DAT"),
                                               run.dir.file("linked.json"));
         }},
        {"a symlink to a host file",
         {"--json=link.json"},
         "'--json=link.json' and the host's file CONFDESC.DAT" + hostFile,
         [](FaultRun& run) {
             // The target is relative to the folder of the link, so it leads to the board's own
             // CONFDESC.DAT.
             std::filesystem::create_symlink("CONFDESC.DAT", run.dir.file("link.json"));
         }},
        {"control characters shown as ?",
         {"--json=x\x1b[2J", "--metrics=x\x1b[2J"},
         "'--json=x?[2J' and '--metrics=x?[2J'" + sameFile},
    };
    for (const Case& c : cases) {
        FaultRun run;
        run.writeBoard();
        // The links and removals need the board's files in place, so this comes after
        // writeBoard(); the bytes to compare are read after both.
        if (c.prepare) c.prepare(run);
        std::string configuration = fileContents(run.dir.file("MAKEWILD.DAT"));
        std::string catalogue = fileContents(run.dir.file("ALLFILES.DAT"));
        std::vector<std::string> arguments = {"bull"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // run() leaves the folder as prepared; the board is not written a second time.
        EXPECT_EQ(run.run(arguments), 2) << c.what;
        EXPECT_EQ(run.errors.written, "tallyman: " + c.fault + hint) << c.what;
        EXPECT_FALSE(run.terminal.enteredScreen) << c.what << ": no status screen";
        EXPECT_EQ(fileContents(run.dir.file("MAKEWILD.DAT")), configuration) << c.what;
        EXPECT_EQ(fileContents(run.dir.file("ALLFILES.DAT")), catalogue) << c.what;
        // F is the new name in several cases; in the others it does not exist anyway, so the check
        // holds for the whole table.
        EXPECT_FALSE(std::filesystem::exists(run.dir.file("F"))) << c.what;
        // One case removes the plain bulletin itself, and there the old pair is no longer complete
        // enough to be checked.
        if (std::filesystem::exists(run.dir.file("bull/BULL.BBS"))) run.expectOldBulletinsIntact();
    }
}

TEST(OutputClashes, DistinctOutputsRunAndAMissingHostFileIsReportedBeforeAnyClash) {
    FaultRun run;
    run.writeBoard();
    // Sharing the bulletins' folder is no clash as long as the names differ.
    EXPECT_EQ(run.run({"bull", "-q", "--json=bull/a.json", "--metrics=bull/a.prom"}), 0);
    EXPECT_EQ(run.errors.written, "");
    EXPECT_TRUE(std::filesystem::exists(run.dir.file("bull/a.json")));

    FaultRun missing;
    missing.writeBoard();
    std::filesystem::remove(missing.dir.file("FILEAREA.DAT"));
    // FILEAREA.DAT is both the missing host file and the name of an output. A clash would give
    // status 2, so 3 shows that the host's files are looked for first.
    EXPECT_EQ(missing.run({"bull", "-q", "--json=FILEAREA.DAT"}), 3) << "missing first";
}

}  // namespace
}  // namespace tally
