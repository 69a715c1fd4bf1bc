#include "bulletin/bulletin.h"

#include <algorithm>
#include <map>

#include "core/product.h"
#include "host/file_areas.h"

namespace tally {

namespace {

template <typename Slots>
std::size_t slot(Slots value) {
    return static_cast<std::size_t>(value);
}

std::optional<UnixTime> timeOf(std::optional<std::int64_t> seconds) {
    if (!seconds) return std::nullopt;
    return UnixTime{*seconds};
}

ValueRow<RunValue> runValues(const BulletinFacts& facts, const Bulletin& bulletin) {
    ValueRow<RunValue> run;
    std::size_t rows = bulletin.listRows.empty() ? bulletin.rows.size() : bulletin.listRows.size();
    run[slot(RunValue::Bbs)] = facts.bbsName;
    run[slot(RunValue::Bulletin)] = facts.bulletinName;
    run[slot(RunValue::Conference)] = std::int64_t{facts.conference};
    run[slot(RunValue::Generated)] = std::optional(UnixTime{facts.generated});
    run[slot(RunValue::CatalogueEntries)] = facts.catalogueEntries;
    run[slot(RunValue::Version)] = versionText;
    run[slot(RunValue::Title)] = std::string_view(facts.title);
    run[slot(RunValue::Rows)] = static_cast<std::int64_t>(rows);
    run[slot(RunValue::More)] = bulletin.moreRows;
    run[slot(RunValue::TotalFiles)] = facts.totals.files;
    run[slot(RunValue::TotalKbytes)] = facts.totals.kbytes;
    run[slot(RunValue::TotalAverageKbytes)] = averageKbytes(facts.totals);
    run[slot(RunValue::TotalDownloads)] = facts.totals.downloads;
    run[slot(RunValue::SinceBaseline)] = timeOf(facts.baseline);
    run[slot(RunValue::SinceFrom)] = timeOf(facts.from);
    return run;
}

ValueRow<AreaValue> areaValues(const OverviewRow& row) {
    ValueRow<AreaValue> values;
    values[slot(AreaValue::Area)] = std::int64_t{row.area};
    values[slot(AreaValue::Name)] = std::string_view(row.name);
    values[slot(AreaValue::Files)] = row.totals.files;
    values[slot(AreaValue::Kbytes)] = row.totals.kbytes;
    values[slot(AreaValue::AverageKbytes)] = averageKbytes(row.totals);
    values[slot(AreaValue::Downloads)] = row.totals.downloads;
    return values;
}

ValueRow<FileValue> fileValues(const ListRow& row) {
    ValueRow<FileValue> values;
    values[slot(FileValue::Position)] = std::int64_t{row.position};
    values[slot(FileValue::Name)] = std::string_view(row.fileName);
    values[slot(FileValue::Area)] = std::int64_t{row.area};
    values[slot(FileValue::AreaName)] = std::string_view(row.areaName);
    values[slot(FileValue::Kbytes)] = row.kbytes;
    values[slot(FileValue::Downloads)] = row.downloads;
    values[slot(FileValue::Gained)] = row.gained;
    values[slot(FileValue::FirstSeen)] = timeOf(row.firstSeen);
    return values;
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
        const AreaTotals& totals = scan.area(area);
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

std::optional<TemplateFault> layBulletin(const LayoutTemplate& layout, const BulletinFacts& facts,
                                         LocalZone& zone, Bulletin& bulletin) {
    TemplateValues values{runValues(facts, bulletin), {}, {}};
    values.areas.reserve(bulletin.rows.size());
    for (const OverviewRow& row : bulletin.rows) values.areas.push_back(areaValues(row));
    values.files.reserve(bulletin.listRows.size());
    for (const ListRow& row : bulletin.listRows) values.files.push_back(fileValues(row));
    LaidBulletin laid;
    if (auto fault = layOut(layout, values, zone, laid)) return fault;
    bulletin.lines = std::move(laid.lines);
    // A row the layout leaves out keeps no line.
    for (std::size_t i = 0; i < bulletin.listRows.size(); ++i) {
        bulletin.listRows[i].line = i < laid.fileLines.size() ? laid.fileLines[i] : 0;
    }
    return std::nullopt;
}

void writeBulletin(StepBoundary& steps, BulletinFiles& files, const Bulletin& bulletin) {
    for (const LaidLine& line : bulletin.lines) {
        steps.step();
        files.writeBulletinLine(line);
    }
}

}  // namespace tally
