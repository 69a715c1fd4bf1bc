#include "driver/history_stage.h"

#include <algorithm>

#include "files/file_identity.h"
#include "host/file_areas.h"

namespace tally {

std::unique_ptr<RunHistory> openHistory(Waiting& waiting, const DosNames& names,
                                        const std::string& workingDirectory,
                                        const std::string& path, const std::string& bbsName,
                                        const std::string& catalogue) {
    std::string file =
        path.starts_with('/') || workingDirectory == "." ? path : workingDirectory + "/" + path;
    ResolvedName resolved = names.resolve(catalogue);
    // A catalogue that cannot be found is reported by the scan.
    std::string cataloguePath =
        resolved.failure == Failure::None ? canonicalPath(resolved.path) : catalogue;
    return std::make_unique<RunHistory>(waiting, file, path, HistoryBoard{bbsName, cataloguePath});
}

SinceFigures sinceFigures(const EntryStates& states, const SinceBaseline& since, int days) {
    SinceFigures figures{};
    figures.days = days;
    if (since.baseline) figures.baselineTime = since.baseline->time;
    if (since.isNew.empty()) return figures;
    for (std::size_t at = 0; at < states.count(); ++at) {
        ChangeFigures& area = figures.areas[PackedState::area(states.at(at))];
        std::int64_t isNew = since.isNew[at] ? 1 : 0;
        area.newFiles += isNew;
        area.downloadsGained += since.gained[at];
        figures.total.newFiles += isNew;
        figures.total.downloadsGained += since.gained[at];
    }
    return figures;
}

RunRecord runRecord(StepBoundary& steps, const DosNames& names, const ScanResult& scan,
                    int fileAreaCount, std::int64_t time) {
    RunRecord record{
        time, scan.entryCount, scan.totals.files, scan.totals.sizeTotal, scan.totals.downloads, {}};
    FileAreas fileAreas(names);
    for (int area = 0; area <= highestAreaSlot; ++area) {
        const AreaTotals& totals = scan.areas[static_cast<std::size_t>(area)];
        if (!totals.counted) continue;
        steps.step();
        bool defined = area >= 1 && area <= fileAreaCount;
        record.areas.push_back({area, defined ? fileAreas.rawName(area) : "",
                                static_cast<std::int64_t>(totals.files),
                                static_cast<std::int64_t>(totals.sizeTotal),
                                static_cast<std::int64_t>(totals.downloads)});
    }
    fileAreas.close();
    return record;
}

}  // namespace tally
