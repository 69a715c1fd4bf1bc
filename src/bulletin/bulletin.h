// The bulletin as a value: its lines, and the rows they show, for the files
// of figures beside it. The rows are made from the scan's totals and the
// area names of FILEAREA.DAT; the lines from a template, filled with the
// rows and what the run says besides them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bulletin_files.h"
#include "bulletin/line_columns.h"
#include "bulletin/list_kinds.h"
#include "core/step_boundary.h"
#include "core/totals.h"
#include "files/dos_names.h"
#include "host/area_filter.h"
#include "host/catalogue_scan.h"
#include "host/list_row.h"
#include "layout/layout_template.h"
#include "layout/local_time.h"
#include "layout/template_render.h"

namespace tally {

inline constexpr std::string_view overviewTitle = "FILE DATABASE OVERVIEW";

// A row of the overview: the area, its name as the record holds it, its totals.
struct OverviewRow {
    int area;
    std::string name;
    Totals totals;
};

struct Bulletin {
    std::vector<LaidLine> lines;
    std::vector<OverviewRow> rows;  // the areas' rows, where the run shows them
    std::vector<ListRow> listRows;  // the list's, or none for the overview
    std::int64_t moreRows = 0;      // the files a list of the history had no room for
};

// What a bulletin says besides its rows; times in seconds since 1970 UTC.
struct BulletinFacts {
    std::string_view bbsName;
    std::string_view bulletinName;
    int conference = 0;
    std::int64_t generated = 0;
    std::int64_t catalogueEntries = 0;
    std::string title;
    Totals totals;
    // Of a run compared with its baseline: the baseline's time, if it has
    // one, and the time its lists reckon from.
    std::optional<std::int64_t> baseline;
    std::optional<std::int64_t> from;
};

// A row's values in the order of its table's columns (overviewColumns,
// overviewNumberColumns), for the figures. A text value is a view of the row.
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

// The bulletin's lines by `layout`, from its rows and `facts`, with times
// in `zone`; each list row learns the line it starts on. The template's
// fault where the bulletin would be too large.
std::optional<TemplateFault> layBulletin(const LayoutTemplate& layout, const BulletinFacts& facts,
                                         LocalZone& zone, Bulletin& bulletin);

// Each line into both bulletin files, a step boundary before each.
void writeBulletin(StepBoundary& steps, BulletinFiles& files, const Bulletin& bulletin);

}  // namespace tally
