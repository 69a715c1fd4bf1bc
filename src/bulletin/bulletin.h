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
#include "bulletin/list_kinds.h"
#include "core/step_boundary.h"
#include "core/totals.h"
#include "files/dos_names.h"
#include "host/area_filter.h"
#include "host/catalogue_scan.h"
#include "host/list_row.h"

namespace tally {

// A row of the overview: the area, its name as the record holds it, its totals.
struct OverviewRow {
    int area;
    std::string name;
    Totals totals;
};

// The line of a list's first row in its bulletin, counted from 1.
inline constexpr int firstRowLine = 7;

// What a list of the history says besides its rows: the line under the
// headings ("Since ..."), the time it reckons from for a list with no row,
// and how many files it had no room for; all empty for a list of the scan.
struct ListSince {
    std::string_view line;
    std::string_view from;
    std::int64_t more = 0;
};

struct Bulletin {
    std::vector<BulletinLine> lines;
    std::vector<OverviewRow> rows;  // the overview's, or none for a list
    std::vector<ListRow> listRows;  // the list's, or none for the overview
    std::int64_t moreRows = 0;      // the files a list of the history had no room for
};

// A row's values in the order of its table's columns (overviewColumns,
// overviewNumberColumns): for its line and for the figures. A text value
// is a view of the row.
std::array<FieldValue, 6> overviewFields(const OverviewRow& row);
std::array<FieldValue, 4> totalsFields(const Totals& totals);

// Every area of the board's (1 to `fileAreaCount`, at most the highest
// slot) that has counted files and that `areas` selects, in ascending order,
// with its name read from FILEAREA.DAT; a step boundary before each area.
std::vector<OverviewRow> overviewRows(StepBoundary& steps, const DosNames& names,
                                      const ScanResult& scan, const AreaFilter& areas,
                                      int fileAreaCount);
// The files of a list, best first, numbered, each with its area's name.
std::vector<ListRow> namedRows(StepBoundary& steps, const DosNames& names,
                               std::vector<ListRow> listed);

Bulletin overviewBulletin(std::string_view bbsName, std::vector<OverviewRow> rows,
                          const Totals& totals);
// A list of `kind`, titled `title`: one of the catalogue alone has no
// `since`, and the line under its headings is blank.
Bulletin listBulletin(std::string_view bbsName, const ListKindRow& kind, std::string_view title,
                      std::vector<ListRow> rows, const ListSince& since);

// Each line into both bulletin files, a step boundary before each.
void writeBulletin(StepBoundary& steps, BulletinFiles& files, const Bulletin& bulletin);

}  // namespace tally
