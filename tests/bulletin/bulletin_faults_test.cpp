/*
 * Runs the program on a small board in a directory of its own while something goes wrong: a write,
 * flush or rename that fails, a key, a signal, a lock held elsewhere. FaultRun holds the board,
 * keyboard, clock, signals and terminal; FaultyOutputFiles, hung on run.outputFiles before the
 * run, fails at a chosen step or calls a hook there. Each test then checks the exit status and
 * what is left on disk. Here 4 goes with an error report, 3 with a missing input file, 1 with
 * Escape and 130 with SIGINT.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "files/directory_lock.h"
#include "support/board_run.h"
#include "support/cp437_text.h"
#include "support/fault_run.h"
#include "support/faulty_output_files.h"

namespace tally {
namespace {

using testing::FaultRun;
using testing::FaultyOutputFiles;
using testing::fileContents;
using testing::oldBbs;
using testing::oldScr;
using testing::screenRows;

TEST(BulletinFaults, AMissingBulletinDirectoryIsPathNotFoundAt1090) {
    FaultRun run;
    run.board.bulletinDirs = {"NOWHERE\\"};
    run.keepReport();
    EXPECT_EQ(run.runOnBoard({"bull"}), 4);
    // The text is 56 characters long, so the 60 compared take in four blanks as well: nothing may
    // follow the report directly.
    EXPECT_EQ(run.reportLine().substr(0, 60),
              "<< Line 1090 , error 76 on accessing NOWHERE\\BULL.SCR >>    ");
    // The run must not make the missing directory on its way to the error.
    EXPECT_FALSE(std::filesystem::exists(run.dir.file("NOWHERE")));
    run.expectOldBulletinsIntact();
}

// Both files are flushed at once; a failed flush is reported for the first
// file that failed, as when they were flushed in turn.
TEST(BulletinFaults, AFullDiskOrAFailedFlushKeepsTheOldBulletins) {
    struct Case {
        int failingWrite;
        int failingClose;
        std::string report;
    };
    // The numbers count the files in the order written, .SCR as 1 and .BBS as 2; 0 injects no
    // fault. A failed write is error 61 and a failed flush error 57, each with a line number of
    // its own per file.
    const Case cases[] = {
        {1, 0, "<< Line 1250 , error 61 on accessing BULL\\BULL.SCR >>"},
        {2, 0, "<< Line 1255 , error 61 on accessing BULL\\BULL.BBS >>"},
        {0, 1, "<< Line 1130 , error 57 on accessing BULL\\BULL.SCR >>"},
        {0, 2, "<< Line 1135 , error 57 on accessing BULL\\BULL.BBS >>"},
    };
    for (const Case& c : cases) {
        FaultRun run;
        FaultyOutputFiles files;
        files.failingWrite = c.failingWrite;
        files.failingClose = c.failingClose;
        run.outputFiles = &files;
        run.keepReport();
        EXPECT_EQ(run.runOnBoard({"bull"}), 4);
        EXPECT_EQ(run.reportLine().substr(0, c.report.size()), c.report);
        run.expectOldBulletinsIntact();
        // The old pair alone may remain, so new files written under other names have to be removed
        // after the failure.
        EXPECT_EQ(run.filesLeft(), (std::vector<std::string>{"BULL.BBS", "BULL.SCR"}))
            << "no file left behind";
    }
}

TEST(BulletinFaults, EscapeWhileWritingKeepsTheOldBulletins) {
    for (bool quiet : {false, true}) {
        FaultRun run;
        run.keyboard.type("\x1b");
        // The second the bulletin is being written, Escape is taken.
        FaultyOutputFiles files;
        // The Escape is already waiting when the run starts. Moving the clock on by a full second
        // as an output file is made brings the once-a-second look at the keyboard due while the
        // bulletin is being written.
        files.onMake = [&run] { run.clock.advance(1.0); };
        run.outputFiles = &files;
        std::vector<std::string> arguments = {"bull"};
        if (quiet) arguments.push_back("-q");
        EXPECT_EQ(run.runOnBoard(arguments), 1);
        if (quiet) {
            EXPECT_EQ(run.terminal.lines.back(), "Execution halted...");
        }
        run.expectOldBulletinsIntact();
    }
}

// Escape pressed while the files are flushed, half a second before the
// first rename, when the once-a-second check is not due: the last look at
// the keyboard before the point of no return takes it all the same.
TEST(BulletinFaults, EscapeDuringTheFlushBeforeTheFirstRenameKeepsTheOldBulletins) {
    for (bool quiet : {false, true}) {
        FaultRun run;
        FaultyOutputFiles files;
        // The key is typed inside the hook, not before the run, so that no earlier look at the
        // keyboard can take it and let the test pass without reaching the flush.
        files.onCloseBoth = [&run] {
            run.keyboard.type("\x1b");
            run.clock.advance(0.5);
        };
        run.outputFiles = &files;
        std::vector<std::string> arguments = {"bull"};
        if (quiet) arguments.push_back("-q");
        EXPECT_EQ(run.runOnBoard(arguments), 1) << quiet;
        run.expectOldBulletinsIntact();
    }
}

TEST(BulletinFaults, FileAreasRemovedDuringTheScanGiveTheMissingFileReport) {
    FaultRun run;
    run.terminal.onFrame = [&](const Screen& screen) {
        // The letter in this cell is the sign that the scan has begun. Later frames may show it
        // too; remove() on a file already gone returns false and does not throw.
        if (screen.cellChar(8, 33) == 'S') std::filesystem::remove(run.dir.file("FILEAREA.DAT"));
    };
    EXPECT_EQ(run.runOnBoard({"bull"}), 3);
    // The report is drawn on the status screen it follows.
    ASSERT_TRUE(run.terminal.lastFrame);
    std::vector<std::string> rows = testing::screenRows(*run.terminal.lastFrame);
    // The row is found by how it starts, so the test does not fix where on the screen the report
    // is drawn.
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const std::string& row) {
                               return row.starts_with(
                                   "ERROR! - FILEAREA.DAT is NOT in current directory");
                           }),
              rows.end());
    run.expectOldBulletinsIntact();
}

TEST(BulletinFaults, ALockedBulletinIsNotReplaced) {
    FaultRun run;
    int holder = open(run.dir.file("bull/BULL.BBS").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    // The lock needs a second process: fcntl locks belong to a process and never conflict with its
    // own, so one taken here would not stop the run under test.
    pid_t child = fork();
    if (child == 0) {
        // Another program holds a write lock on the plain bulletin, says so,
        // and keeps it until it is ended.
        struct flock lock {};
        // l_start and l_len stay 0 from the braces, which with SEEK_SET locks the whole file.
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        char taken = fcntl(holder, F_SETLK, &lock) == 0 ? 'y' : 'n';
        // _exit, not exit or return: the child must not go on into the test framework it was
        // forked with.
        if (write(locked[1], &taken, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    // With the parent's copy of the write end closed, a child that dies early gives end of file on
    // the read below, not an endless wait.
    close(locked[1]);
    char taken = 0;
    ASSERT_EQ(read(locked[0], &taken, 1), 1);
    close(locked[0]);
    ASSERT_EQ(taken, 'y');
    run.keepReport();
    // EXPECT and not ASSERT, so that a wrong status still reaches the kill and waitpid below and
    // leaves no child behind.
    EXPECT_EQ(run.runOnBoard({"bull"}), 4);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(holder);
    EXPECT_EQ(run.reportLine().substr(0, 53),
              "<< Line 1095 , error 70 on accessing BULL\\BULL.BBS >>");
    run.expectOldBulletinsIntact();
}

// The plain bulletin cannot take its place (another owner's file in a
// sticky directory, a quota).
TEST(BulletinReplace, WhenThePlainBulletinCannotBeReplacedNeitherIs) {
    for (bool oldScrExists : {true, false}) {
        FaultRun run;
        if (!oldScrExists) std::filesystem::remove(run.dir.file("bull/BULL.SCR"));
        FaultyOutputFiles files;
        // The second replacement is the plain bulletin's; the first, of BULL.SCR, is let through
        // and has to be undone.
        files.refusingReplace = 2;
        run.outputFiles = &files;
        run.keepReport();
        EXPECT_EQ(run.runOnBoard({"bull"}), 4);
        EXPECT_EQ(run.reportLine().substr(0, 53),
                  "<< Line 1135 , error 70 on accessing BULL\\BULL.BBS >>");
        if (oldScrExists) {
            run.expectOldBulletinsIntact();
        } else {
            // With no old BULL.SCR to put back, undoing means removing the new one, so BULL.BBS
            // stands alone as before.
            EXPECT_FALSE(std::filesystem::exists(run.dir.file("bull/BULL.SCR")));
            EXPECT_EQ(fileContents(run.dir.file("bull/BULL.BBS")), oldBbs);
            EXPECT_EQ(run.filesLeft(), std::vector<std::string>{"BULL.BBS"})
                << "no file left behind";
        }
    }
}

// A signal that interrupts a system call (an open that waits, a flush) makes
// the call fail; the run ends as the signal, with its report, not the failure's.
TEST(BulletinFaults, AFailureCausedByASignalEndsTheRunAsTheSignal) {
    FaultRun run;
    FaultyOutputFiles files;
    // The hook both delivers the signal and returns a failure, as an interrupted call does. The
    // failure alone would end in a report and 4; the signal has to win, with 128 + 2 = 130.
    files.onHold = [&run] {
        run.signals.deliver(SIGINT);
        return Failure::DeviceIoError;
    };
    run.outputFiles = &files;
    EXPECT_EQ(run.runOnBoard({"bull", "-q"}), 130);
    EXPECT_EQ(run.terminal.lines.back(), "Execution halted...");
    run.expectOldBulletinsIntact();
}

// Another run replacing bulletins in the same directory is waited for, but
// only for a few seconds; then the report names the lock and its holder.
TEST(BulletinReplace, AnotherRunInTheDirectoryIsWaitedForAndThenReported) {
    FaultRun run;
    run.writeBoard();
    std::unique_ptr<DirectoryLock> other;
    std::string holder;
    // The test process itself holds the lock, which is why the note expected below carries
    // getpid().
    ASSERT_EQ(DirectoryLock::take(run.dir.file("bull"), other, holder), Failure::None);
    ASSERT_TRUE(other);
    run.keepReport();
    EXPECT_EQ(run.run({"bull"}), 4);
    EXPECT_EQ(run.reportLine().substr(0, 59),
              "<< Line 1090 , error 70 on accessing BULL\\.tallyman.lock >>");
    // Zeroed and filled to one byte less than its size, the name ends in a null even where
    // gethostname cuts it.
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    std::string note = "(held by process " + std::to_string(getpid()) + " on " + host + ")";
    EXPECT_EQ(testing::screenRows(run.reportScreen)[2].substr(0, note.size()), note);
    // These are seconds on the run's own clock, the one that other tests move by hand.
    EXPECT_GE(run.clock.elapsed(), 5.0);
    EXPECT_LT(run.clock.elapsed(), 20.0) << "given up after a few seconds, not the report's ten";
    other.reset();
    run.expectOldBulletinsIntact();
}

// A lock whose holder is gone from this host is broken; one of another
// host, or one being made this moment, is respected.
TEST(BulletinReplace, AStaleLockIsBrokenAndALiveOneRespected) {
    struct Case {
        std::string what;
        std::string record;  // "" for a killed run's own
        // With an empty record, 0 means that a forked child takes the lock for real. Otherwise a
        // file is written with the record: above 0 its times are set back that many seconds, and
        // -1 leaves them at the present.
        int ageSeconds;
        int status;
    };
    // The two empty files differ only in age: a fresh one may be a lock in the making and gives 4,
    // one an hour old is broken and gives 0. Age does not help against another host's record: at
    // 3600 seconds it still gives 4.
    const Case cases[] = {
        {"a killed run's", "", 0, 0},
        {"another boot's", "tallyman-lock host=HOST pid=1 start=1 boot=another-boot", 0, 0},
        {"another host's", "tallyman-lock host=elsewhere pid=1 start=1 boot=x", 3600, 4},
        {"one being made", "", -1, 4},
        {"one left half made", "tallyman-lock host=HOST", 60, 0},
        {"an older build's, empty for good", "", 3600, 0},
    };
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    for (const Case& c : cases) {
        FaultRun run;
        run.writeBoard();
        std::string lock = run.dir.file("bull/.tallyman.lock");
        if (c.record.empty() && c.ageSeconds == 0) {
            pid_t child = fork();
            if (child == 0) {
                std::unique_ptr<DirectoryLock> taken;
                std::string holder;
                Failure failure = DirectoryLock::take(run.dir.file("bull"), taken, holder);
                // release() gives up the pointer without running the destructor, so the lock file
                // stays, as after a kill.
                taken.release();  // killed: nothing removes it
                _exit(failure == Failure::None ? 0 : 1);
            }
            int status = 0;
            // Waiting also reaps the child. Until then its process number would still exist, and
            // the holder could pass for a live one.
            waitpid(child, &status, 0);
            ASSERT_EQ(status, 0);
        } else {
            std::string record = c.record;
            // The search minds case: in "host=HOST" just the value is replaced by this host's
            // name, and "host=elsewhere" stays as it is.
            if (auto at = record.find("HOST"); at != std::string::npos) record.replace(at, 4, host);
            board::writeFile(lock, board::Bytes(record.begin(), record.end()));
            if (c.ageSeconds > 0) {
                timespec times[2] = {{time(nullptr) - c.ageSeconds, 0},
                                     {time(nullptr) - c.ageSeconds, 0}};
                utimensat(AT_FDCWD, lock.c_str(), times, 0);
            }
        }
        ASSERT_TRUE(std::filesystem::exists(lock)) << c.what;
        EXPECT_EQ(run.run({"bull", "-q"}), c.status) << c.what;
        // One check for both outcomes: after a run that succeeds the lock file is gone, and after
        // one that gives up it is still there.
        EXPECT_EQ(std::filesystem::exists(lock), c.status != 0) << c.what;
        if (c.status != 0) {
            std::filesystem::remove(lock);
            run.expectOldBulletinsIntact();
        } else {
            EXPECT_EQ(run.filesLeft(), (std::vector<std::string>{"BULL.BBS", "BULL.SCR"}));
        }
    }
}

// A FIFO in a bulletin's place is left alone, as a directory is.
TEST(BulletinReplace, AFifoInThePlaceOfABulletinIsNeverReplaced) {
    FaultRun run;
    std::filesystem::remove(run.dir.file("bull/BULL.BBS"));
    // Nothing has the other end open, so a blocking open of this FIFO would hang the test, not
    // fail it. For the same reason only BULL.SCR is read back below.
    ASSERT_EQ(mkfifo(run.dir.file("bull/BULL.BBS").c_str(), 0600), 0);
    run.keepReport();
    EXPECT_EQ(run.runOnBoard({"bull"}), 4);
    EXPECT_EQ(run.reportLine().substr(0, 53),
              "<< Line 1095 , error 75 on accessing BULL\\BULL.BBS >>");
    EXPECT_TRUE(std::filesystem::is_fifo(run.dir.file("bull/BULL.BBS")));
    EXPECT_EQ(fileContents(run.dir.file("bull/BULL.SCR")), oldScr);
    EXPECT_EQ(run.filesLeft(), (std::vector<std::string>{"BULL.BBS", "BULL.SCR"}));
}

TEST(BulletinReplace, TheNewBulletinKeepsTheOldPermissionsAndCase) {
    FaultRun run;
    // The two files cover two cases: the old one in small letters keeps its name and mode, and the
    // one that is absent is made as BULL.BBS.
    std::filesystem::rename(run.dir.file("bull/BULL.SCR"), run.dir.file("bull/bull.scr"));
    chmod(run.dir.file("bull/bull.scr").c_str(), 0640);
    std::filesystem::remove(run.dir.file("bull/BULL.BBS"));
    EXPECT_EQ(run.runOnBoard({"bull"}), 0);
    EXPECT_EQ(fileContents(run.dir.file("bull/bull.scr")), testing::workedExampleScr());
    EXPECT_EQ(fileContents(run.dir.file("bull/BULL.BBS")), testing::workedExampleBbs());
    struct stat status {};
    stat(run.dir.file("bull/bull.scr").c_str(), &status);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // A second file in capitals beside bull.scr would mean that the old name was not matched
    // regardless of case.
    EXPECT_FALSE(std::filesystem::exists(run.dir.file("bull/BULL.SCR")));
}

TEST(BulletinReplace, ASymlinkInThePlaceOfABulletinIsReplacedNotFollowed) {
    FaultRun run;
    board::writeFile(run.dir.file("victim"), board::Bytes{'v'});
    std::filesystem::remove(run.dir.file("bull/BULL.SCR"));
    std::filesystem::create_symlink(run.dir.file("victim"), run.dir.file("bull/BULL.SCR"));
    EXPECT_EQ(run.runOnBoard({"bull"}), 0);
    // Had the run written through the link, the new bulletin would be in this file in place of its
    // single "v".
    EXPECT_EQ(fileContents(run.dir.file("victim")), "v");
    // is_symlink looks at the entry itself and not at its target, so this shows that the link has
    // gone from the directory.
    EXPECT_FALSE(std::filesystem::is_symlink(run.dir.file("bull/BULL.SCR")));
}

}  // namespace
}  // namespace tally
