#include "host/catalogue_scan.h"

#include <gtest/gtest.h>

#include "core/run_stop.h"
#include "support/board_run.h"
#include "support/entries.h"
#include "support/fake_console.h"
#include "support/stop_of.h"

namespace tally {
namespace {

using board::Board;
using board::Entry;
using testing::stopOf;
using testing::TempDir;

Entry counted(std::int16_t area, std::int32_t size, std::int16_t downloads,
              std::string name = "F") {
    return testing::countedEntry(area, size, downloads, std::move(name));
}

// What the scan reported, call by call.
struct RecordedProgress final : ScanProgress {
    std::vector<std::int32_t> done;
    std::vector<std::int32_t> totals;
    std::vector<std::string> names;

    void scanned(std::int32_t entries, std::int32_t total, std::string_view lastCounted) override {
        done.push_back(entries);
        totals.push_back(total);
        names.emplace_back(lastCounted);
    }
    void waiting() override {}
};

// Step boundaries that end the scan as Escape would, at the n-th one.
struct AbortingSteps final : StepBoundary {
    int steps = 0;
    int abortAt;
    explicit AbortingSteps(int at) : abortAt(at) {}
    void step() override {
        if (++steps == abortAt) throw RunStop::escapeAbort();
    }
};

struct ScanTest : ::testing::Test, testing::FakeConsole {
    TempDir dir;
    Board board;
    DosNames names{dir.path(), {}};
    ScanResult result;

    void scan(ScanProgress* progress = nullptr) {
        board::writeBoard(dir.path(), board);
        result = scanCatalogue(names, "", console, progress);
    }
};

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
    EXPECT_EQ(result.area(7).totals.files, 2);
    EXPECT_EQ(result.area(7).totals.kbytes, 350);
    EXPECT_EQ(result.area(7).totals.downloads, 2);
    EXPECT_TRUE(result.area(7).counted());
    EXPECT_EQ(result.totals.files, 2);
    EXPECT_EQ(result.totals.kbytes, 350);
    EXPECT_EQ(result.totals.downloads, 2);
}

TEST_F(ScanTest, AreasOutsideTheSlotsCountInTheGrandTotalsOnly) {
    board.entries = {counted(0, 5, 1), counted(1000, 6, 1), counted(1001, 7, 1), counted(-3, 8, 1)};
    scan();
    EXPECT_TRUE(result.area(0).counted());
    EXPECT_TRUE(result.area(1000).counted());
    EXPECT_EQ(result.totals.files, 4);
    EXPECT_EQ(result.totals.kbytes, 26);
}

TEST_F(ScanTest, GrandTotalsDoNotWrapPastThirtyTwoBits) {
    board.entries = {counted(1, 2'000'000'000, 1), counted(1, 2'000'000'000, 1)};
    scan();
    EXPECT_EQ(result.totals.kbytes, 4'000'000'000LL);
    EXPECT_EQ(result.area(1).totals.kbytes, 4'000'000'000LL);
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
    result = scanCatalogue(names, "", console, nullptr);
    EXPECT_EQ(result.totals.files, 1);
    EXPECT_FALSE(result.area(2).counted());
}

TEST_F(ScanTest, ALargeCatalogueIsReadAcrossBlocks) {
    for (int i = 0; i < 2500; ++i)
        board.entries.push_back(counted(static_cast<std::int16_t>(i % 10 + 1), i, 1));
    scan();
    EXPECT_EQ(result.totals.files, 2500);
    EXPECT_EQ(result.totals.kbytes, 2500LL * 2499 / 2);
    EXPECT_EQ(result.area(10).totals.files, 250);
}

TEST_F(ScanTest, ProgressIsReportedOnceABlockWithTheLastCountedName) {
    for (int i = 0; i < 2500; ++i) board.entries.push_back(counted(1, 1, 1, "A.ZIP"));
    board.entries[1500] = counted(1, 1, 1, "LONGNAME.ZIP");
    board.entries[1500].fileName = board::Text("TWELVECHARSX_EXTRA", 20);
    for (std::size_t i = 1501; i < 2500; ++i) board.entries[i].leadField = 1;
    RecordedProgress progress;
    scan(&progress);
    EXPECT_EQ(progress.done, (std::vector<std::int32_t>{1024, 2048, 2500}));
    EXPECT_EQ(progress.totals, (std::vector<std::int32_t>{2500, 2500, 2500}));
    EXPECT_EQ(progress.names,
              (std::vector<std::string>{"A.ZIP       ", "TWELVECHARSX", "TWELVECHARSX"}));
}

TEST_F(ScanTest, AFinishedScanReportsItsEndEvenWithoutEntries) {
    struct Case {
        std::optional<std::int32_t> entryCount;
        std::vector<std::int32_t> done;
        std::vector<std::string> names;
    };
    // Entries beyond the end of the file are not read one by one.
    const Case cases[] = {{0, {1}, {""}},
                          {-5, {1}, {""}},
                          {2'000'000'000, {1024, 2'000'000'000}, {"F           ", "F           "}}};
    for (const Case& c : cases) {
        board.entries = {counted(1, 1, 1)};
        board.entryCount = c.entryCount;
        RecordedProgress progress;
        scan(&progress);
        EXPECT_EQ(progress.done, c.done) << *c.entryCount;
        EXPECT_EQ(progress.totals.back(), progress.done.back()) << *c.entryCount;
        EXPECT_EQ(progress.names, c.names) << *c.entryCount;
    }
}

TEST_F(ScanTest, AnAbortAtAStepBoundaryEndsTheScanBetweenBlocks) {
    for (int i = 0; i < 3000; ++i) board.entries.push_back(counted(1, 1, 1));
    board::writeBoard(dir.path(), board);
    AbortingSteps steps(2);
    RecordedProgress progress;
    RunStop stop = stopOf([&] { scanCatalogue(names, "", steps, &progress); });
    EXPECT_EQ(stop.kind(), StopKind::EscapeAbort);
    EXPECT_EQ(progress.done, (std::vector<std::int32_t>{1024})) << "one block, then the abort";
}

}  // namespace
}  // namespace tally
