#include "host/host_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "core/run_stop.h"
#include "host/catalogue.h"
#include "host/file_areas.h"
#include "support/board_run.h"
#include "support/fake_console.h"
#include "support/stop_of.h"

namespace tally {
namespace {

using board::Board;
using board::Text;
using testing::stopOf;
using testing::TempDir;

struct HostFilesTest : ::testing::Test {
    TempDir dir;
    Board board;
    DosNames names{dir.path(), {}};

    void write() { board::writeBoard(dir.path(), board); }
};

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
    EXPECT_EQ(failureNumber(stop.failure()), 5);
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
    EXPECT_EQ(lineNumber(stop.lineLabel()), 1170);
    EXPECT_EQ(failureNumber(stop.failure()), 63);
    EXPECT_EQ(stop.fileName(), "CONFDESC.DAT");
}

TEST_F(HostFilesTest, MissingHostFilesFailTheirPresenceTests) {
    EXPECT_EQ(stopOf([&] { readHostConfig(names); }).fileName(), "MAKEWILD.DAT");
    EXPECT_EQ(stopOf([&] { lookupBulletinDir(names, 0); }).kind(), StopKind::MissingFile);
    EXPECT_EQ(stopOf([&] { checkFileAreasPresent(names); }).fileName(), "FILEAREA.DAT");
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
        testing::FakeConsole fake;
        Catalogue catalogue(fake.console, nullptr);
        RunStop stop = stopOf([&] { catalogue.open(names, c.catalogueDir); });
        EXPECT_EQ(lineNumber(stop.lineLabel()), 1020) << c.catalogueDir;
        EXPECT_EQ(failureNumber(stop.failure()), c.failureNumber) << c.catalogueDir;
        EXPECT_EQ(stop.fileName(), "ALLFILES.DAT");
    }
}

TEST_F(HostFilesTest, AreaNamesInAnyOrderFromAFileOfManyRecords) {
    for (int area = 1; area <= 70; ++area)
        board.areaNames.emplace_back("Area " + std::to_string(area));
    write();
    // The last record cut short: its name is what is left of it.
    std::filesystem::resize_file(dir.file("FILEAREA.DAT"), 69 * 303 + 4);
    FileAreas areas(names);
    const std::pair<int, std::string> cases[] = {
        {1, "Area 1"},   {2, "Area 2"},   {40, "Area 40"}, {33, "Area 33"},
        {32, "Area 32"}, {64, "Area 64"}, {65, "Area 65"}, {3, "Area 3"},
        {70, "Are"},     {71, ""},        {900, ""},       {69, "Area 69"},
    };
    for (const auto& [area, name] : cases) EXPECT_EQ(areas.rawName(area), name) << area;
    areas.close();
}

TEST(ApplyNodeOverride, ANonZeroNumberInWcnodeidReplacesTheNodeNumber) {
    struct Case {
        std::optional<std::string> value;
        int node;
    };
    const Case cases[] = {{std::nullopt, 5}, {"", 5},    {"0", 5},   {"X1", 5},    {"7", 7},
                          {"2.5", 2},        {"3.5", 4}, {"-3", -3}, {" 1 2", 12}, {"&HFFFF", -1}};
    for (const Case& c : cases) {
        std::map<std::string, std::string> variables;
        if (c.value) variables["WCNODEID"] = *c.value;
        EXPECT_EQ(applyNodeOverride(5, variables), c.node) << c.value.value_or("(unset)");
    }
    RunStop stop = testing::stopOf([] { (void)applyNodeOverride(5, {{"WCNODEID", "40000"}}); });
    EXPECT_EQ(stop.failure(), Failure::Overflow);
}

}  // namespace
}  // namespace tally
