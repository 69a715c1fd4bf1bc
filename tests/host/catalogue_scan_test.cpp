#include "host/catalogue_scan.h"

#include <gtest/gtest.h>

#include "console/run_stop.h"
#include "support/board_run.h"

namespace tally {
namespace {

using board::Board;
using board::Entry;
using testing::FakeClock;
using testing::FakeKeyboard;
using testing::FakeTerminal;
using testing::TempDir;

struct ScanTest : ::testing::Test {
    TempDir dir;
    Board board;
    DosNames names{dir.path(), {}};
    FakeTerminal terminal;
    FakeClock clock;
    FakeKeyboard keyboard{clock};
    Console console{terminal, keyboard, clock};
    ScanResult result;

    void scan(StatusWindow* window = nullptr) {
        board::writeBoard(dir.path(), board);
        scanCatalogue(console, names, "", window, result);
    }
};

Entry counted(std::int16_t area, std::int32_t size, std::int16_t downloads,
              std::string name = "F") {
    Entry entry;
    entry.area = area;
    entry.size = size;
    entry.downloads = downloads;
    entry.fileName = name;
    return entry;
}

TEST_F(ScanTest, OnlyEntriesWithLeadZeroAndTheMarkerCount) {
    Entry lead = counted(7, 1, 1);
    lead.leadField = 1;
    Entry noOne = counted(7, 1, 1);
    noOne.marker[1] = 0;
    Entry swapped = counted(7, 1, 1);
    swapped.marker[0] = 1;
    swapped.marker[1] = '#';
    board.entries = {lead, noOne, swapped, counted(7, 100, 3), counted(7, 250, -1)};
    scan();
    EXPECT_EQ(result.areas[7].files, 2);
    EXPECT_EQ(result.areas[7].sizeTotal, 350);
    EXPECT_EQ(result.areas[7].downloads, 2);
    EXPECT_TRUE(result.areas[7].counted);
    EXPECT_EQ(result.totals.files, 2);
    EXPECT_EQ(result.totals.sizeTotal, 350);
    EXPECT_EQ(result.totals.downloads, 2);
}

TEST_F(ScanTest, AreasOutsideTheSlotsCountInTheGrandTotalsOnly) {
    board.entries = {counted(0, 5, 1), counted(1000, 6, 1), counted(1001, 7, 1), counted(-3, 8, 1)};
    scan();
    EXPECT_TRUE(result.areas[0].counted);
    EXPECT_TRUE(result.areas[1000].counted);
    EXPECT_EQ(result.totals.files, 4);
    EXPECT_EQ(result.totals.sizeTotal, 26);
}

TEST_F(ScanTest, GrandTotalsDoNotWrapPastThirtyTwoBits) {
    board.entries = {counted(1, 2'000'000'000, 1), counted(1, 2'000'000'000, 1)};
    scan();
    EXPECT_EQ(result.totals.sizeTotal, 4'000'000'000LL);
    EXPECT_EQ(result.areas[1].sizeTotal, 4e9);
}

TEST_F(ScanTest, EntryCountDecidesHowManyEntriesAreRead) {
    struct Case {
        std::int32_t entryCount;
        std::int64_t files;
    };
    const Case cases[] = {{0, 0}, {-5, 0}, {2, 2}, {12, 3}, {2'147'483'647, 3}};
    for (const Case& c : cases) {
        board.entries = {counted(1, 1, 1), counted(1, 1, 1), counted(1, 1, 1)};
        board.entryCount = c.entryCount;
        result = ScanResult{};
        scan();
        EXPECT_EQ(result.totals.files, c.files) << c.entryCount;
    }
}

TEST_F(ScanTest, ACatalogueCutInsideAnEntryReadsTheRestAsZeros) {
    board.entries = {counted(1, 1, 1), counted(2, 1, 1)};
    board::Bytes bytes = board::catalogueBytes(board);
    bytes.resize(bytes.size() - 5);  // the second entry loses its marker
    board::writeBoard(dir.path(), board);
    board::writeFile(dir.file("ALLFILES.DAT"), bytes);
    scanCatalogue(console, names, "", nullptr, result);
    EXPECT_EQ(result.totals.files, 1);
    EXPECT_FALSE(result.areas[2].counted);
}

TEST_F(ScanTest, ALargeCatalogueIsReadAcrossBlocks) {
    for (int i = 0; i < 2500; ++i)
        board.entries.push_back(counted(static_cast<std::int16_t>(i % 10 + 1), i, 1));
    scan();
    EXPECT_EQ(result.totals.files, 2500);
    EXPECT_EQ(result.totals.sizeTotal, 2500LL * 2499 / 2);
    EXPECT_EQ(result.areas[10].files, 250);
}

TEST_F(ScanTest, ProgressAndTheLastCountedNameAreShown) {
    Entry skipped = counted(1, 1, 1, "SKIPPED.ZIP");
    skipped.leadField = 1;
    board.entries = {skipped, counted(1, 1, 1, "LONGNAME.ZIP"), skipped};
    board.entries[1].fileName = board::Text("TWELVECHARSX_EXTRA", 20);
    ColourPair grey{7, 0};
    ColourScheme scheme{grey, grey, grey, grey, grey, grey, grey, grey};
    StatusWindow window(console, scheme, 1);
    window.openStatusWindow(12, "Files");
    scan(&window);
    EXPECT_EQ(testing::cellCodes(console.screen(), 13, 42, 53), "TWELVECHARSX");
    for (int column = 22; column <= 56; ++column) EXPECT_EQ(console.cellChar(10, column), 219);
}

TEST_F(ScanTest, AFinishedScanShowsAFullBarEvenWithoutEntries) {
    for (std::int32_t entryCount : {0, -5}) {
        board.entryCount = entryCount;
        ColourPair grey{7, 0};
        ColourScheme scheme{grey, grey, grey, grey, grey, grey, grey, grey};
        StatusWindow window(console, scheme, 1);
        window.openStatusWindow(12, "Files");
        scan(&window);
        EXPECT_EQ(testing::cellCodes(console.screen(), 10, 22, 56), std::string(35, '\xdb'))
            << entryCount;
    }
}

TEST_F(ScanTest, EscapeDuringTheScanAbortsIt) {
    for (int i = 0; i < 3000; ++i) board.entries.push_back(counted(1, 1, 1));
    board::writeBoard(dir.path(), board);
    console.startSecondTick([this] {
        if (console.pollKey() == "\x1b") throw RunStop::escapeAbort();
    });
    keyboard.type("\x1b");
    console.attention().store(true);
    EXPECT_THROW(scanCatalogue(console, names, "", nullptr, result), RunStop);
    EXPECT_LT(result.totals.files, 3000);
}

TEST(CheckConference, NotAboveTheHighestAndAnyNegative) {
    EXPECT_TRUE(checkConference(3, 3));
    EXPECT_FALSE(checkConference(4, 3));
    EXPECT_TRUE(checkConference(-1, 3));
    EXPECT_TRUE(checkConference(-32768, -32768));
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
    EXPECT_THROW(applyNodeOverride(5, {{"WCNODEID", "40000"}}), RunStop);
}

}  // namespace
}  // namespace tally
