// The bulletin as a value: its lines, and the rows they show, for the files
// of figures beside it. The rows are made from the scan's totals and the
// area names of FILEAREA.DAT; the lines from the rows alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bulletin_files.h"
#include "bulletin/bulletin_lines.h"
#include "core/step_boundary.h"
#include "files/dos_names.h"
#include "host/area_filter.h"
#include "host/catalogue_scan.h"
#include "host/top_files.h"

namespace tally {

struct RowTotals {
    std::int64_t files;
    std::int64_t sizeTotal;
    std::int64_t average;
    std::int64_t downloads;
};

// A row of the overview: the area, its name as the record holds it, its totals.
struct OverviewRow {
    int area;
    std::string name;
    RowTotals totals;
};

// A row of a top list.
struct TopRow {
    int position;
    std::string fileName;  // as the entry holds it: at most 12 characters
    int area;
    std::string areaName;  // as the area's record holds it
    std::int64_t size;
    std::int64_t downloads;
    std::int64_t gained = 0;  // since the baseline, in the history's lists
    // In the new files' list: when it arrived (seconds since 1970-01-01
    // UTC), and that day as the bulletin shows it, in local time.
    std::optional<std::int64_t> firstSeen;
    std::string arrived;
    std::int64_t taken = -1;  // the entry's place in the catalogue
};

// The line of a list's first row in its bulletin, counted from 1.
inline constexpr int firstRowLine = 7;

// What a list of the history says besides its rows: the line under the
// headings ("Since ..."), the time it reckons from for a list with no row,
// and how many files it had no room for.
struct ListSince {
    std::string_view line;
    std::string_view from;
    std::int64_t more = 0;
};

struct Bulletin {
    std::vector<BulletinLine> lines;
    std::vector<OverviewRow> rows;  // the overview's, or none for a top list
    std::vector<TopRow> topRows;    // the top list's, or none for the overview
    std::int64_t moreRows = 0;      // the files a list of the history had no room for
};

// The totals of the GRAND TOTAL row.
RowTotals rowTotalsOf(const GrandTotals& totals);

// A row's values in the order of its table's columns (overviewColumns,
// overviewNumberColumns, topListColumns): for its line and for the figures.
// A text value is a view of the row.
std::array<FieldValue, 6> overviewFields(const OverviewRow& row);
std::array<FieldValue, 4> totalsFields(const RowTotals& totals);
std::array<FieldValue, 6> topFields(const TopRow& row);
// A row of the hot files (hotListColumns).
std::array<FieldValue, 6> hotFields(const TopRow& row);
// A row of the new files (newListColumns).
std::array<FieldValue, 7> newFields(const TopRow& row);

// Every area of the board's (1 to `fileAreaCount`, at most the highest
// slot) that has counted files and that `areas` selects, in ascending order,
// with its name read from FILEAREA.DAT; a step boundary before each area.
std::vector<OverviewRow> overviewRows(StepBoundary& steps, const DosNames& names,
                                      const ScanResult& scan, const AreaFilter& areas,
                                      int fileAreaCount);
// The files of a top list, best first, each with its area's name.
std::vector<TopRow> topRows(StepBoundary& steps, const DosNames& names,
                            const std::vector<TopFile>& listed);

// "TOP n MOST DOWNLOADED", "TOP n LARGEST FILES", "NEW FILES" or "TOP n
// HOT FILES" ("HOT FILES" for none).
std::string topListTitle(TopKind by, int rows);

Bulletin overviewBulletin(std::string_view bbsName, std::vector<OverviewRow> rows,
                          const GrandTotals& totals);
// A list of the catalogue alone, the line under the headings blank.
Bulletin topListBulletin(std::string_view bbsName, std::string_view title,
                         std::vector<TopRow> rows);
// A list of the history: the new files or the hot ones.
Bulletin sinceListBulletin(std::string_view bbsName, TopKind by, std::string_view title,
                           std::vector<TopRow> rows, const ListSince& since);

// Each line into both bulletin files, a step boundary before each.
void writeBulletin(StepBoundary& steps, BulletinFiles& files, const Bulletin& bulletin);

}  // namespace tally
