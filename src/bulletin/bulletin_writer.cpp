#include "bulletin/bulletin_writer.h"

#include <algorithm>

#include "bulletin/bulletin_files.h"
#include "bulletin/bulletin_lines.h"
#include "host/file_areas.h"

namespace tally {

namespace {

RowFigures areaFigures(const AreaFigures& area) {
    auto files = static_cast<std::int64_t>(area.files);
    auto size = static_cast<std::int64_t>(area.sizeTotal);
    return {files, size, size / files, static_cast<std::int64_t>(area.downloads)};
}

RowFigures totalFigures(const GrandTotals& totals) {
    std::int64_t average = totals.files == 0 ? 0 : totals.sizeTotal / totals.files;
    return {totals.files, totals.sizeTotal, average, totals.downloads};
}

// A row for every selected area with counted files, up to the host's last area.
void writeAreaRows(Console& console, const DosNames& names, BulletinFiles& files,
                   const BulletinContent& content) {
    FileAreas areas(names);
    int lastArea = std::min<int>(content.fileAreaCount, highestAreaSlot);
    for (int area = 1; area <= lastArea; ++area) {
        console.step();
        const AreaFigures& figures = content.statistics.areas[static_cast<std::size_t>(area)];
        if (!figures.counted || !content.selects(area)) continue;
        files.writeBulletinLine(areaRow(area, areas.name(area), areaFigures(figures)));
    }
    areas.close();
}

}  // namespace

void writeBulletin(Console& console, const DosNames& names, OutputFiles& outputFiles,
                   const std::string& baseName, const BulletinContent& content) {
    BulletinFiles files(console, names, outputFiles, baseName);
    for (const BulletinLine& line : {topBorder(), titleLine(content.bbsName), thinRule(),
                                     headerLine1(), headerLine2(), emptyLine()}) {
        console.step();
        files.writeBulletinLine(line);
    }
    writeAreaRows(console, names, files, content);
    for (const BulletinLine& line :
         {underlining(), grandTotalRow(totalFigures(content.statistics.totals)), bottomBorder()}) {
        console.step();
        files.writeBulletinLine(line);
    }
    // Flushing and renaming may keep us waiting on a slow disk.
    console.refresh();
    files.closeAndReplace();
}

}  // namespace tally
