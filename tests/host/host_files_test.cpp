#include "host/host_files.h"

#include <gtest/gtest.h>

#include "console/run_stop.h"
#include "support/board_run.h"

namespace tally {
namespace {

using board::Board;
using board::Text;
using testing::TempDir;

struct HostFilesTest : ::testing::Test {
    TempDir dir;
    Board board;
    DosNames names{dir.path(), {}};

    void write() { board::writeBoard(dir.path(), board); }
};

template <typename Operation>
RunStop stopOf(Operation operation) {
    try {
        operation();
    } catch (const RunStop& stop) {
        return stop;
    }
    ADD_FAILURE() << "no stop";
    return RunStop::failure(0);
}

TEST_F(HostFilesTest, ConfigurationFieldsAtTheirOffsets) {
    board.bbsName = "Harbour Light BBS";
    board.catalogueDir = "C:\\HOST\\FILES\\";
    board.nodeNumber = 200;
    board.fileAreaCount = 110;
    board.highestConference = -2;
    write();
    HostConfig config = readHostConfig(names);
    EXPECT_EQ(config.bbsName, "Harbour Light BBS");
    EXPECT_EQ(config.catalogueDir, "C:\\HOST\\FILES\\");
    EXPECT_EQ(config.nodeNumber, 200);
    EXPECT_EQ(config.fileAreaCount, 110);
    EXPECT_EQ(config.highestConference, -2);
}

TEST_F(HostFilesTest, TextFieldsTakeTheirLengthByteUpToTheirSize) {
    struct Case {
        Text name;
        std::string expected;
    };
    const Case cases[] = {
        {Text("Hidden", 0), ""},
        {Text(std::string(30, 'N'), 200), std::string(30, 'N')},
        {Text("  padded  "), "  padded  "},
        {Text("Cut", 2), "Cu"},
    };
    for (const Case& c : cases) {
        board.bbsName = c.name;
        write();
        EXPECT_EQ(readHostConfig(names).bbsName, c.expected);
    }
}

TEST_F(HostFilesTest, AConfigurationOfExactly795BytesHasOnlyItsNodeByte) {
    board.nodeNumber = 9;
    board.fileAreaCount = 5;
    board.configurationSize = 795;
    write();
    HostConfig config = readHostConfig(names);
    EXPECT_EQ(config.nodeNumber, 9);
    EXPECT_EQ(config.fileAreaCount, 0);
    EXPECT_EQ(config.highestConference, 0);
}

TEST_F(HostFilesTest, AShorterConfigurationGivesNoNodeNumber) {
    board.configurationSize = 794;
    write();
    RunStop stop = stopOf([&] { readHostConfig(names); });
    EXPECT_EQ(stop.kind(), StopKind::Failure);
    EXPECT_EQ(stop.failureNumber(), 5);
}

TEST_F(HostFilesTest, BulletinDirectoryOfEachConference) {
    board.bulletinDirs = {"C:\\BULL0\\", "C:\\BULL1\\", Text("C:\\BULL2\\XYZ", 9)};
    write();
    EXPECT_EQ(lookupBulletinDir(names, 0), "C:\\BULL0\\");
    EXPECT_EQ(lookupBulletinDir(names, 2), "C:\\BULL2\\");
    EXPECT_EQ(lookupBulletinDir(names, 3), "") << "no record: the current directory";
}

TEST_F(HostFilesTest, ANegativeConferenceIsABadRecordNumberAtLine1170) {
    write();
    RunStop stop = stopOf([&] { lookupBulletinDir(names, -1); });
    EXPECT_EQ(stop.kind(), StopKind::AccessFailure);
    EXPECT_EQ(stop.lineLabel(), 1170);
    EXPECT_EQ(stop.failureNumber(), 63);
    EXPECT_EQ(stop.displayName(), "CONFDESC.DAT");
}

TEST_F(HostFilesTest, MissingHostFilesFailTheirPresenceTests) {
    EXPECT_EQ(stopOf([&] { readHostConfig(names); }).displayName(), "MAKEWILD.DAT");
    EXPECT_EQ(stopOf([&] { lookupBulletinDir(names, 0); }).kind(), StopKind::MissingFile);
    EXPECT_EQ(stopOf([&] { checkFileAreasPresent(names); }).displayName(), "FILEAREA.DAT");
}

TEST_F(HostFilesTest, HostFilesAreFoundWhateverTheirCase) {
    write();
    std::filesystem::rename(dir.file("MAKEWILD.DAT"), dir.file("makewild.dat"));
    EXPECT_EQ(readHostConfig(names).bbsName, "Test Board");
}

TEST_F(HostFilesTest, CatalogueFailuresAreReportedWithoutTheirPrefix) {
    struct Case {
        std::string catalogueDir;
        int failureNumber;
    };
    dir.makeDirectory("files");
    const Case cases[] = {
        {"", 53}, {"FILES\\", 53}, {"NOWHERE\\", 76}, {"C:\\HOST\\", 76}, {"FILES", 53}};
    for (const Case& c : cases) {
        testing::FakeTerminal terminal;
        testing::FakeClock clock;
        testing::FakeKeyboard keyboard(clock);
        Console console(terminal, keyboard, clock);
        Catalogue catalogue(console);
        RunStop stop = stopOf([&] { catalogue.open(names, c.catalogueDir); });
        EXPECT_EQ(stop.lineLabel(), 1020) << c.catalogueDir;
        EXPECT_EQ(stop.failureNumber(), c.failureNumber) << c.catalogueDir;
        EXPECT_EQ(stop.displayName(), "ALLFILES.DAT");
    }
}

}  // namespace
}  // namespace tally
