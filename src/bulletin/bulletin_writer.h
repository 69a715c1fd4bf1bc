// Writes the bulletin into both bulletin files line by line: the overview,
// one row per selected area with counted files and the GRAND TOTAL, or a
// top list of files. The area names are read from FILEAREA.DAT.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bulletin_files.h"
#include "bulletin/bulletin_lines.h"
#include "bulletin/top_list_lines.h"
#include "core/step_boundary.h"
#include "files/dos_names.h"
#include "host/catalogue_scan.h"
#include "host/top_files.h"

namespace tally {

// What the bulletin shows, as the run gathered it.
struct BulletinContent {
    std::string_view bbsName;
    std::int16_t fileAreaCount;
    const ScanResult& statistics;
    // The area selection of the command line: true for an area that may get a row.
    std::function<bool(int)> selects;
};

// A row of the overview: the area, its name as the record holds it, its figures.
struct OverviewRow {
    int area;
    std::string name;
    RowFigures figures;
};

// The figures of the GRAND TOTAL row.
RowFigures totalFigures(const GrandTotals& totals);
// Areas 1 to the host's last (at most the highest slot) that the selection lets in.
AreaFilter selectedAreas(const BulletinContent& content);

// Writes the overview's lines; returns its area rows.
std::vector<OverviewRow> writeOverview(StepBoundary& steps, const DosNames& names,
                                       BulletinFiles& files, const BulletinContent& content);
// The area rows that the overview has, read without writing a line.
std::vector<OverviewRow> overviewRows(StepBoundary& steps, const DosNames& names,
                                      const BulletinContent& content);
// Writes the top list of `listed` (best first) under `title`; returns its rows.
std::vector<TopRow> writeTopList(StepBoundary& steps, const DosNames& names, BulletinFiles& files,
                                 const BulletinContent& content, std::string_view title,
                                 const std::vector<TopFile>& listed);

}  // namespace tally
