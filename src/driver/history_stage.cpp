/*
 * Connects the run history to what a run reports: it opens the history, builds the record of the
 * run, and derives the figures for the feed, the chart and the announcements. Most of the
 * functions take a Comparison made elsewhere, whose lists are indexed by a file's place in the
 * catalogue. Rows are picked and ordered first and given their names afterwards through namedRows.
 * Days are counted in the console's local zone, so that they agree with the bulletins.
 */
#include "driver/history_stage.h"

#include <algorithm>
#include <limits>
#include <map>

#include "bulletin/bulletin.h"
#include "core/calendar_days.h"
#include "files/file_identity.h"
#include "history/latest_state.h"
#include "history/since_lists.h"
#include "host/catalogue.h"
#include "host/file_areas.h"
#include "host/host_files.h"

namespace tally {

std::unique_ptr<RunHistory> openHistory(Waiting& waiting, const DosNames& names,
                                        const PlannedOutput& history, const HostConfig& config) {
    // The directory and the name are joined as they stand, with no separator added.
    std::string catalogue = config.catalogueDir + std::string(catalogueName);
    ResolvedName resolved = names.resolve(catalogue);
    std::string cataloguePath =
        resolved.failure == Failure::None ? canonicalPath(resolved.path) : "";
    // A catalogue that cannot be found is reported as a run without the
    // history reports it, before the history is read.
    if (cataloguePath.empty()) {
        checkCataloguePresent(names, catalogue);
        // Where the check returns, the name is resolved again for the path that the history board
        // is given.
        cataloguePath = canonicalPath(names.resolve(catalogue).path);
    }
    return std::make_unique<RunHistory>(
        waiting, history.path, history.given,
        HistoryBoard{config.bbsName, config.catalogueDir, cataloguePath});
}

SinceFigures sinceFigures(const Comparison& compared, int days) {
    const EntryStates& states = compared.states;
    const SinceBaseline& since = compared.since;
    SinceFigures figures{};
    figures.days = days;
    if (since.baseline) figures.baselineTime = since.baseline->time;
    // With no list there is nothing to count, and the loop below would index past its end.
    // Otherwise isNew and gained need an entry for each state.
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
                    int fileAreaCount) {
    // The first two fields stay blank and zero here; the counts come from the scan and the areas
    // are added below.
    RunRecord record{"", 0, scan.entryCount, scan.totals, {}};
    FileAreas fileAreas(names);
    for (int area = 0; area <= highestAreaSlot; ++area) {
        const AreaTotals& totals = scan.area(area);
        if (!totals.counted()) continue;
        steps.step();
        // Entries can be counted in area 0 or in an area above the board's count. Their totals are
        // recorded with an empty name: with 10 areas, area 12 gets "".
        bool defined = area >= 1 && area <= fileAreaCount;
        record.areas.push_back({area, defined ? fileAreas.rawName(area) : "", totals.totals});
    }
    fileAreas.close();
    return record;
}

namespace {

constexpr int feedEntries = 100;
constexpr std::int64_t daySeconds = 86400;
constexpr std::size_t recentRuns = 400;

// A clock set back can have recorded runs after this one.
bool earlier(const TotalsAt& a, const TotalsAt& b) {
    return a.time < b.time;
}

TotalsAt totalsAt(const RunTotals& run) {
    return {run.time, run.totals, run.bulletin};
}

// The day of `time` in the zone the bulletins use.
std::int64_t localDay(Console& console, std::int64_t time) {
    // Where the local text gives no day, the UTC day stands in.
    return dayOfDate(console.localMinute(time)).value_or(time / daySeconds);
}

}  // namespace

FeedFigures feedFigures(StepBoundary& steps, const DosNames& names, const Comparison& compared,
                        const AreaFilter& areas, const std::vector<ListRow>& listed) {
    std::vector<ListRow> files =
        feedFiles(compared.states, compared.since, compared.firstSeen, feedEntries, areas);
    std::vector<std::size_t> places;
    // The places are collected before the rows are moved into namedRows. Below, occurrences[i] is
    // paired with rows[i], which relies on the rows coming back in the order they went in.
    for (const ListRow& file : files) places.push_back(static_cast<std::size_t>(file.place));
    std::vector<std::uint32_t> occurrences = occurrencesAt(compared.states, places);
    std::map<std::int64_t, int> lines;  // the listed files' lines, by place in the catalogue
    for (const ListRow& row : listed) {
        // Rows without a line number are passed over, and emplace keeps the first line where a
        // place is listed twice.
        if (row.line > 0) lines.emplace(row.place, row.line);
    }
    FeedFigures feed;
    std::vector<ListRow> rows = namedRows(steps, names, std::move(files));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::optional<int> line;
        if (auto at = lines.find(rows[i].place); at != lines.end()) line = at->second;
        // Read before the row is moved into its entry; a file with no first sight gets 0.
        std::int64_t firstSeen = rows[i].firstSeen.value_or(0);
        feed.entries.push_back({std::move(rows[i]), occurrences[i], firstSeen, line});
    }
    return feed;
}

ChartFigures chartFigures(Console& console, RunHistory& history, std::int64_t now) {
    ChartFigures chart;
    chart.today = localDay(console, now);
    // Today is one of the days: were chartDays 30, the first would be today less 29.
    std::int64_t first = chart.today - (chartDays - 1);
    // A day and more either side: a zone is at most 26 hours from UTC.
    std::int64_t from = now - (chartDays + 2) * daySeconds;
    // Runs older than the widened window count as earlier history, as do those the loop finds
    // before the first day.
    bool before = history.totalsBefore(from).has_value();
    // With no runs at all the chart begins today; each run within the window can only move its
    // start back.
    chart.firstDay = chart.today;
    for (const RunTotals& run : history.totalsBetween(from, now)) {
        std::int64_t day = localDay(console, run.time);
        if (day < first) before = true;
        if (day < first || day > chart.today) continue;
        chart.firstDay = std::min(chart.firstDay, day);
        chart.runs.push_back({day, run.totals.files, run.gained});
    }
    // Earlier history means that the days without a run are known to be quiet, so the chart covers
    // its full width. Otherwise it begins at the first run's day.
    if (before) chart.firstDay = first;
    chart.historyStarts = !before;
    return chart;
}

std::vector<TotalsAt> recentTotals(RunHistory& history, const TotalsAt& now, int days) {
    std::vector<TotalsAt> runs;
    for (const RunTotals& run :
         history.totalsBetween(now.time - std::int64_t{days} * daySeconds, now.time)) {
        runs.push_back(totalsAt(run));
    }
    // Added last, so that the stable sort keeps this run behind a recorded one of the same time.
    runs.push_back(now);
    std::stable_sort(runs.begin(), runs.end(), earlier);
    if (runs.size() > recentRuns) {
        // The oldest go, and the limit counts this run too: of 450 runs the first 50 are dropped.
        runs.erase(runs.begin(), runs.end() - static_cast<std::ptrdiff_t>(recentRuns));
    }
    return runs;
}

AnnouncedFiles announcedFiles(Console& console, const DosNames& names, const Comparison& compared,
                              const AreaFilter& areas) {
    // The caller must have made the comparison with the announced baseline, for it is dereferenced
    // without a test.
    const SinceBaseline& since = *compared.sinceAnnounced;
    // The limit is the largest int, so that no new file is left out of an announcement, unlike the
    // feed's 100.
    std::vector<ListRow> rows = feedFiles(compared.states, since, compared.announcedSeen,
                                          std::numeric_limits<int>::max(), areas);
    std::sort(rows.begin(), rows.end(), [](const ListRow& a, const ListRow& b) {
        return a.area != b.area ? a.area < b.area : a.place < b.place;
    });
    rows = namedRows(console, names, std::move(rows));
    AnnouncedFiles announced;
    if (since.baseline) {
        announced.sinceRun = since.baseline->run;
        // The time of the last announcement is preferred; the baseline run's own time serves where
        // there is none.
        announced.since = compared.announced.lastTime.value_or(since.baseline->time);
    }
    for (const ListRow& row : rows) {
        std::uint32_t id = since.ids[static_cast<std::size_t>(row.place)];
        auto began = since.began.find(id);
        // 0 means that the beginning of the file's stay is not known. Such a file cannot be
        // matched with earlier announcements, so it is listed.
        std::int64_t first = id == 0 || began == since.began.end() ? 0 : began->second;
        // Listed already: a run killed after its packet was in place is not among them.
        if (first != 0 && compared.announced.stays.contains({row.fileName, row.kbytes, first})) {
            continue;
        }
        std::string day = console.localMinute(row.firstSeen.value_or(0)).substr(0, 10);
        announced.files.push_back({row.area, row.areaName, row.fileName, row.kbytes, day, first});
    }
    return announced;
}

AnnouncementRecord announcementRecord(const Announcement& announcement,
                                      const std::vector<AnnouncementPart>& parts) {
    // There must be at least one part, since the record takes the first one's serial and the count
    // of parts.
    AnnouncementRecord record{announcement.settings.tag,
                              parts.front().serial,
                              static_cast<int>(parts.size()),
                              {},
                              std::nullopt};
    for (const AnnouncedFile& file : announcement.files) {
        // The beginning is stored with name and size because announcedFiles matches on these
        // three.
        record.files.push_back({file.area, file.name, file.kbytes, file.began});
    }
    return record;
}

}  // namespace tally
