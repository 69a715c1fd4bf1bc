#include "bulletin/output_transaction.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "support/fault_run.h"
#include "support/faulty_output_files.h"

namespace tally {
namespace {

using testing::FaultRun;
using testing::FaultyOutputFiles;
using testing::fileContents;

const std::string oldJson = "{\"old\": true}\n";

// The worked example with last run's bulletins and last run's JSON file in
// a folder of its own.
struct FiguresRun : FaultRun {
    FiguresRun() {
        dir.makeDirectory("stats");
        board::writeFile(dir.file("stats/run.json"), board::Bytes(oldJson.begin(), oldJson.end()));
    }

    void expectAllAsItWas() {
        expectOldBulletinsIntact();
        EXPECT_EQ(fileContents(dir.file("stats/run.json")), oldJson);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("stats")),
                                std::filesystem::directory_iterator()),
                  1)
            << "no temporary file left beside the JSON file";
    }
};

TEST(OutputTransaction, AreWrittenBesideTheBulletinKeepingTheOldFilesMode) {
    FiguresRun run;
    chmod(run.dir.file("stats/run.json").c_str(), 0604);
    EXPECT_EQ(run.runOnBoard({"bull", "--json=stats/run.json", "--metrics=stats/run.prom"}), 0);
    std::string json = fileContents(run.dir.file("stats/run.json"));
    EXPECT_NE(json.find("\"generated\": \"2026-12-23T12:00:00Z\""), std::string::npos) << json;
    EXPECT_NE(fileContents(run.dir.file("stats/run.prom"))
                  .find("tallyman_files{bulletin=\"BULL\",conference=\"0\"} 1512\n"),
              std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(run.dir.file("stats/run.json").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

TEST(OutputTransaction, AFailureToWriteOneLeavesTheOldBulletinsAndTheOldFile) {
    struct Case {
        std::string option;
        int failingWrite;  // of all writes: the data file, then each bulletin (written when closed)
        int refusingReplace;  // of the files made: the two bulletins, then the data file
        std::string report;
        std::string reason;  // the system's, or the failure's where a fake made it
    };
    const Case cases[] = {
        {"--json=nowhere/run.json", 0, 0,
         "<< Line 1260 , error 76 on accessing nowhere/run.json >>", "No such file or directory"},
        {"--json=stats/run.json", 1, 0, "<< Line 1265 , error 61 on accessing stats/run.json >>",
         "Disk full"},
        {"--json=stats/run.json", 0, 3, "<< Line 1270 , error 70 on accessing stats/run.json >>",
         "Permission denied"},
    };
    for (const Case& c : cases) {
        FiguresRun run;
        FaultyOutputFiles files;
        files.failingWrite = c.failingWrite;
        files.refusingReplace = c.refusingReplace;
        run.outputFiles = &files;
        run.keepReport();
        EXPECT_EQ(run.runOnBoard({"bull", "-q", c.option}), 4) << c.report;
        EXPECT_EQ(run.reportLine().substr(0, c.report.size()), c.report);
        std::string path = run.dir.file(c.option.substr(c.option.find('=') + 1));
        EXPECT_EQ(run.reportNote(), "(" + path + ": " + c.reason + ")")
            << "the path and the reason under the report";
        run.expectAllAsItWas();
    }
}

// A node made at `path`: true when this user may make it.
bool makeNode(const std::string& path, mode_t kind) {
    if (kind == S_IFIFO) return mkfifo(path.c_str(), 0600) == 0;
    if (kind == S_IFCHR) return mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    bool made = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return made;
}

mode_t kindOf(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A FIFO, a device (/dev/full's numbers) or a socket where the file should
// go is never replaced, whether it is there at the start or put there while
// the run writes; nothing else changes either.
TEST(OutputTransaction, WhatIsNotARegularFileIsNeverReplaced) {
    struct Case {
        mode_t kind;
        const char* kindName;
        bool duringTheRun;
        std::string report;
    };
    const Case cases[] = {
        {S_IFIFO, "a FIFO", false, "<< Line 1260 , error 75 on accessing stats/node >>"},
        {S_IFCHR, "a character device", false,
         "<< Line 1260 , error 75 on accessing stats/node >>"},
        {S_IFSOCK, "a socket", false, "<< Line 1260 , error 75 on accessing stats/node >>"},
        {S_IFIFO, "a FIFO", true, "<< Line 1270 , error 75 on accessing stats/node >>"},
    };
    for (const Case& c : cases) {
        FiguresRun run;
        std::string node = run.dir.file("stats/node");
        FaultyOutputFiles files;
        if (c.duringTheRun) {
            files.onCloseBoth = [&] { ASSERT_TRUE(makeNode(node, c.kind)); };
        } else if (!makeNode(node, c.kind)) {
            continue;  // a device node needs root
        }
        run.outputFiles = &files;
        run.keepReport();
        EXPECT_EQ(run.runOnBoard({"bull", "-q", "--json=stats/node"}), 4) << c.report;
        EXPECT_EQ(run.reportLine().substr(0, c.report.size()), c.report);
        EXPECT_EQ(run.reportNote(), "(" + node + ": not a regular file: " + c.kindName + ")");
        EXPECT_EQ(kindOf(node), c.kind) << "the node is still there";
        std::filesystem::remove(node);
        run.expectAllAsItWas();
    }
}

}  // namespace
}  // namespace tally
