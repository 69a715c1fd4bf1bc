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

// What a list of the history says where it has no row, and of the files
// it had no room for.
struct SinceListText {
    TopKind kind;
    std::string_view none;  // followed by the time it reckons from
    std::string_view more;  // "and N more ..."
    std::string_view moreOne;
};

constexpr SinceListText sinceListTexts[] = {
    {TopKind::New, "No new files since ", " more new files", " more new file"},
    {TopKind::Gained, "No downloads since ", " more files gained downloads",
     " more file gained downloads"},
};

const SinceListText& sinceListText(TopKind kind) {
    for (const SinceListText& text : sinceListTexts) {
        if (text.kind == kind) return text;
    }
    return sinceListTexts[0];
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

std::array<FieldValue, 7> newFields(const TopRow& row) {
    return {std::int64_t{row.position},
            std::string_view(row.fileName),
            std::int64_t{row.area},
            std::string_view(row.areaName),
            std::string_view(row.arrived),
            row.size,
            row.downloads};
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
                        file.size, file.downloads, file.gained, std::nullopt, "", file.taken});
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
            return rows == 0 ? "HOT FILES" : count + " HOT FILES";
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

Bulletin topListBulletin(std::string_view bbsName, std::string_view title,
                         std::vector<TopRow> rows) {
    Bulletin bulletin{head(bbsName, title, topListColumns), {}, std::move(rows)};
    for (const TopRow& row : bulletin.topRows) {
        bulletin.lines.push_back(tableRow(topListColumns, topFields(row)));
    }
    bulletin.lines.push_back(bottomBorder());
    return bulletin;
}

Bulletin sinceListBulletin(std::string_view bbsName, TopKind by, std::string_view title,
                           std::vector<TopRow> rows, const ListSince& since) {
    bool hot = by == TopKind::Gained;
    std::span<const Column> columns =
        hot ? std::span<const Column>(hotListColumns) : std::span<const Column>(newListColumns);
    Bulletin bulletin{head(bbsName, title, columns, since.line), {}, std::move(rows)};
    for (const TopRow& row : bulletin.topRows) {
        if (hot) {
            bulletin.lines.push_back(tableRow(columns, hotFields(row)));
        } else {
            bulletin.lines.push_back(tableRow(columns, newFields(row)));
        }
    }
    const SinceListText& text = sinceListText(by);
    if (bulletin.topRows.empty()) {
        bulletin.lines.push_back(noteLine(std::string(text.none) + std::string(since.from)));
    }
    if (since.more > 0) {
        bulletin.lines.push_back(noteLine("and " + std::to_string(since.more) +
                                          std::string(since.more == 1 ? text.moreOne : text.more)));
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
