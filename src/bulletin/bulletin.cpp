#include "bulletin/bulletin.h"

#include <algorithm>
#include <map>

#include "host/file_areas.h"

namespace tally {

namespace {

RowTotals areaTotals(const AreaTotals& area) {
    auto files = static_cast<std::int64_t>(area.files);
    auto size = static_cast<std::int64_t>(area.sizeTotal);
    return {files, size, size / files, static_cast<std::int64_t>(area.downloads)};
}

// The lines above the rows of every bulletin.
std::vector<BulletinLine> head(std::string_view bbsName, std::string_view title,
                               std::span<const Column> columns, std::string_view since = {}) {
    return {topBorder(),
            titleLine(bbsName, title),
            thinRule(),
            headingLine(columns, 1),
            headingLine(columns, 2),
            since.empty() ? emptyLine() : sinceLine(since)};
}

}  // namespace

std::array<FieldValue, 6> overviewFields(const OverviewRow& row) {
    const RowTotals& totals = row.totals;
    return {std::int64_t{row.area}, std::string_view(row.name),
            totals.files,           totals.sizeTotal,
            totals.average,         totals.downloads};
}

std::array<FieldValue, 4> totalsFields(const RowTotals& totals) {
    return {totals.files, totals.sizeTotal, totals.average, totals.downloads};
}

std::array<FieldValue, 6> topFields(const TopRow& row) {
    return {std::int64_t{row.position},
            std::string_view(row.fileName),
            std::int64_t{row.area},
            std::string_view(row.areaName),
            row.size,
            row.downloads};
}

std::array<FieldValue, 6> hotFields(const TopRow& row) {
    return {std::int64_t{row.position},
            std::string_view(row.fileName),
            std::int64_t{row.area},
            std::string_view(row.areaName),
            row.downloads,
            row.gained};
}

RowTotals rowTotalsOf(const GrandTotals& totals) {
    std::int64_t average = totals.files == 0 ? 0 : totals.sizeTotal / totals.files;
    return {totals.files, totals.sizeTotal, average, totals.downloads};
}

std::vector<OverviewRow> overviewRows(StepBoundary& steps, const DosNames& names,
                                      const ScanResult& scan, const AreaFilter& areas,
                                      int fileAreaCount) {
    FileAreas fileAreas(names);
    std::vector<OverviewRow> rows;
    for (int area = 1; area <= std::min(fileAreaCount, highestAreaSlot); ++area) {
        steps.step();
        const AreaTotals& totals = scan.areas[static_cast<std::size_t>(area)];
        if (!totals.counted || !areas.selects(area)) continue;
        rows.push_back({area, fileAreas.rawName(area), areaTotals(totals)});
    }
    fileAreas.close();
    return rows;
}

std::vector<TopRow> topRows(StepBoundary& steps, const DosNames& names,
                            const std::vector<TopFile>& listed) {
    FileAreas fileAreas(names);
    std::map<int, std::string> areaNames;  // each record read once
    std::vector<TopRow> rows;
    for (const TopFile& file : listed) {
        steps.step();
        auto known = areaNames.find(file.area);
        if (known == areaNames.end()) {
            known = areaNames.emplace(file.area, fileAreas.rawName(file.area)).first;
        }
        rows.push_back({static_cast<int>(rows.size()) + 1, file.name(), file.area, known->second,
                        file.size, file.downloads, file.gained});
    }
    fileAreas.close();
    return rows;
}

std::string topListTitle(TopKind by, int rows) {
    std::string count = "TOP " + std::to_string(rows);
    switch (by) {
        case TopKind::Downloads:
            return count + " MOST DOWNLOADED";
        case TopKind::Size:
            return count + " LARGEST FILES";
        case TopKind::New:
            return "NEW FILES";
        case TopKind::Gained:
            return count + " HOT FILES";
    }
    return count;
}

Bulletin overviewBulletin(std::string_view bbsName, std::vector<OverviewRow> rows,
                          const GrandTotals& totals) {
    Bulletin bulletin{head(bbsName, overviewTitle, overviewColumns), std::move(rows), {}};
    for (const OverviewRow& row : bulletin.rows) {
        bulletin.lines.push_back(tableRow(overviewColumns, overviewFields(row)));
    }
    bulletin.lines.push_back(underlining());
    bulletin.lines.push_back(grandTotalRow(totalsFields(rowTotalsOf(totals))));
    bulletin.lines.push_back(bottomBorder());
    return bulletin;
}

Bulletin topListBulletin(std::string_view bbsName, TopKind by, std::string_view title,
                         std::vector<TopRow> rows, std::string_view since) {
    bool hot = by == TopKind::Gained;
    std::span<const Column> columns =
        hot ? std::span<const Column>(hotListColumns) : std::span<const Column>(topListColumns);
    Bulletin bulletin{head(bbsName, title, columns, since), {}, std::move(rows)};
    for (const TopRow& row : bulletin.topRows) {
        bulletin.lines.push_back(tableRow(columns, hot ? hotFields(row) : topFields(row)));
    }
    bulletin.lines.push_back(bottomBorder());
    return bulletin;
}

void writeBulletin(StepBoundary& steps, BulletinFiles& files, const Bulletin& bulletin) {
    for (const BulletinLine& line : bulletin.lines) {
        steps.step();
        files.writeBulletinLine(line);
    }
}

}  // namespace tally
