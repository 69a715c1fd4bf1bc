#include "bulletin/bulletin.h"

#include <algorithm>
#include <map>

#include "host/file_areas.h"

namespace tally {

namespace {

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
    const Totals& totals = row.totals;
    return {std::int64_t{row.area}, std::string_view(row.name), totals.files,
            totals.kbytes,          averageKbytes(totals),      totals.downloads};
}

std::array<FieldValue, 4> totalsFields(const Totals& totals) {
    return {totals.files, totals.kbytes, averageKbytes(totals), totals.downloads};
}

std::vector<OverviewRow> overviewRows(StepBoundary& steps, const DosNames& names,
                                      const ScanResult& scan, const AreaFilter& areas,
                                      int fileAreaCount) {
    FileAreas fileAreas(names);
    std::vector<OverviewRow> rows;
    for (int area = 1; area <= std::min(fileAreaCount, highestAreaSlot); ++area) {
        steps.step();
        const AreaTotals& totals = scan.areas[static_cast<std::size_t>(area)];
        if (!totals.counted() || !areas.selects(area)) continue;
        rows.push_back({area, fileAreas.rawName(area), totals.totals});
    }
    fileAreas.close();
    return rows;
}

std::vector<ListRow> namedRows(StepBoundary& steps, const DosNames& names,
                               std::vector<ListRow> listed) {
    FileAreas fileAreas(names);
    std::map<int, std::string> areaNames;  // each record read once
    for (std::size_t i = 0; i < listed.size(); ++i) {
        steps.step();
        ListRow& row = listed[i];
        auto known = areaNames.find(row.area);
        if (known == areaNames.end()) {
            known = areaNames.emplace(row.area, fileAreas.rawName(row.area)).first;
        }
        row.position = static_cast<int>(i) + 1;
        row.areaName = known->second;
    }
    fileAreas.close();
    return listed;
}

Bulletin overviewBulletin(std::string_view bbsName, std::vector<OverviewRow> rows,
                          const Totals& totals) {
    Bulletin bulletin{head(bbsName, overviewTitle, overviewColumns), std::move(rows), {}};
    for (const OverviewRow& row : bulletin.rows) {
        bulletin.lines.push_back(tableRow(overviewColumns, overviewFields(row)));
    }
    bulletin.lines.push_back(underlining());
    bulletin.lines.push_back(grandTotalRow(totalsFields(totals)));
    bulletin.lines.push_back(bottomBorder());
    return bulletin;
}

Bulletin listBulletin(std::string_view bbsName, const ListKindRow& kind, std::string_view title,
                      std::vector<ListRow> rows, const ListSince& since) {
    Bulletin bulletin{head(bbsName, title, kind.columns, since.line), {}, std::move(rows)};
    for (const ListRow& row : bulletin.listRows) {
        bulletin.lines.push_back(tableRow(kind.columns, listFields(row, kind.columns)));
    }
    if (kind.source == ListSource::History && bulletin.listRows.empty()) {
        bulletin.lines.push_back(noteLine(std::string(kind.none) + std::string(since.from)));
    }
    if (since.more > 0) {
        bulletin.lines.push_back(noteLine("and " + std::to_string(since.more) +
                                          std::string(since.more == 1 ? kind.moreOne : kind.more)));
    }
    bulletin.moreRows = since.more;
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
