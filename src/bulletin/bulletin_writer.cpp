#include "bulletin/bulletin_writer.h"

#include <algorithm>
#include <map>

#include "host/file_areas.h"

namespace tally {

namespace {

RowFigures areaFigures(const AreaFigures& area) {
    auto files = static_cast<std::int64_t>(area.files);
    auto size = static_cast<std::int64_t>(area.sizeTotal);
    return {files, size, size / files, static_cast<std::int64_t>(area.downloads)};
}

int lastAreaOf(const BulletinContent& content) {
    return std::min<int>(content.fileAreaCount, highestAreaSlot);
}

// Every selected area with counted files, up to the host's last area, in
// ascending order, each with its name read as it comes.
template <typename OnRow>
void forEachOverviewRow(StepBoundary& steps, const DosNames& names, const BulletinContent& content,
                        OnRow onRow) {
    FileAreas areas(names);
    for (int area = 1; area <= lastAreaOf(content); ++area) {
        steps.step();
        const AreaFigures& figures = content.statistics.areas[static_cast<std::size_t>(area)];
        if (!figures.counted || !content.selects(area)) continue;
        onRow(OverviewRow{area, areas.rawName(area), areaFigures(figures)});
    }
    areas.close();
}

void writeLines(StepBoundary& steps, BulletinFiles& files,
                std::initializer_list<BulletinLine> lines) {
    for (const BulletinLine& line : lines) {
        steps.step();
        files.writeBulletinLine(line);
    }
}

}  // namespace

RowFigures totalFigures(const GrandTotals& totals) {
    std::int64_t average = totals.files == 0 ? 0 : totals.sizeTotal / totals.files;
    return {totals.files, totals.sizeTotal, average, totals.downloads};
}

AreaFilter selectedAreas(const BulletinContent& content) {
    AreaFilter filter{};
    for (int area = 1; area <= lastAreaOf(content); ++area) {
        filter[static_cast<std::size_t>(area)] = content.selects(area);
    }
    return filter;
}

std::vector<OverviewRow> writeOverview(StepBoundary& steps, const DosNames& names,
                                       BulletinFiles& files, const BulletinContent& content) {
    writeLines(steps, files,
               {topBorder(), titleLine(content.bbsName), thinRule(),
                headingLine(overviewColumns, 1), headingLine(overviewColumns, 2), emptyLine()});
    std::vector<OverviewRow> rows;
    forEachOverviewRow(steps, names, content, [&](OverviewRow row) {
        files.writeBulletinLine(areaRow(row.area, row.name, row.figures));
        rows.push_back(std::move(row));
    });
    writeLines(
        steps, files,
        {underlining(), grandTotalRow(totalFigures(content.statistics.totals)), bottomBorder()});
    return rows;
}

std::vector<OverviewRow> overviewRows(StepBoundary& steps, const DosNames& names,
                                      const BulletinContent& content) {
    std::vector<OverviewRow> rows;
    forEachOverviewRow(steps, names, content,
                       [&rows](OverviewRow row) { rows.push_back(std::move(row)); });
    return rows;
}

std::vector<TopRow> writeTopList(StepBoundary& steps, const DosNames& names, BulletinFiles& files,
                                 const BulletinContent& content, std::string_view title,
                                 const std::vector<TopFile>& listed) {
    writeLines(steps, files,
               {topBorder(), titleLine(content.bbsName, title), thinRule(),
                headingLine(topListColumns, 1), headingLine(topListColumns, 2), emptyLine()});
    FileAreas areas(names);
    std::map<int, std::string> areaNames;  // each record read once
    std::vector<TopRow> rows;
    for (const TopFile& file : listed) {
        steps.step();
        auto known = areaNames.find(file.area);
        if (known == areaNames.end()) {
            known = areaNames.emplace(file.area, areas.rawName(file.area)).first;
        }
        rows.push_back({static_cast<int>(rows.size()) + 1, file.name(), file.area, known->second,
                        file.size, file.downloads});
        files.writeBulletinLine(topRow(rows.back()));
    }
    areas.close();
    writeLines(steps, files, {bottomBorder()});
    return rows;
}

}  // namespace tally
