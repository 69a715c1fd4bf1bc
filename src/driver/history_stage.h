// What a run with --history does besides the others: it opens the history
// before the scan, compares the catalogue with the baseline, and records
// itself with the new bulletins.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bulletin/output_transaction.h"
#include "console/console.h"
#include "core/waiting.h"
#include "driver/run_plan.h"
#include "figures/run_figures.h"
#include "files/dos_names.h"
#include "ftn/announcement.h"
#include "history/run_history.h"
#include "host/area_filter.h"
#include "host/catalogue_scan.h"
#include "host/host_files.h"

namespace tally {

// The history the plan names, for the board of `config`.
std::unique_ptr<RunHistory> openHistory(Waiting& waiting, const DosNames& names,
                                        const PlannedOutput& history, const HostConfig& config);

// The catalogue against the baseline: each counted entry's state of `states`
// with what it is since then, and when each new file arrived where the run
// dates them.
struct Comparison {
    const EntryStates& states;
    SinceBaseline since;
    std::vector<FirstSeen> firstSeen;
    // Where the run announces: what the tag's announcements listed, the
    // catalogue against the run they reckon from (the first time: the
    // baseline), and when each new file arrived.
    AnnouncedBefore announced;
    std::optional<SinceBaseline> sinceAnnounced;
    std::vector<FirstSeen> announcedSeen;
};

// What an announcement lists: the stays of the selected areas begun since
// the tag's announcements reckon from that none of them listed, by area
// and then as the catalogue has them, each with its area's name, its
// arrival's local day and the run its stay began in (0 for this run's);
// the time of the last announcement (or of the baseline), and the run the
// tag's announcements reckon from.
struct AnnouncedFiles {
    std::optional<std::int64_t> since;
    std::optional<std::int64_t> sinceRun;
    std::vector<AnnouncedFile> files;
};
AnnouncedFiles announcedFiles(Console& console, const DosNames& names, const Comparison& compared,
                              const AreaFilter& areas);
// The history's record of an announcement of `parts`, the files' stays of
// this run being `run`'s.
AnnouncementRecord announcementRecord(const Announcement& announcement,
                                      const std::vector<AnnouncementPart>& parts);

// The new files and the downloads gained, over all counted entries and by area.
SinceFigures sinceFigures(const Comparison& compared, int days);

// What the run records of the scan: its totals and every area with counted
// entries, named from FILEAREA.DAT where the board defines it; the run's
// time and bulletin are the caller's to fill in.
RunRecord runRecord(StepBoundary& steps, const DosNames& names, const ScanResult& scan,
                    int fileAreaCount);

// The feed's files: the new files of the selected areas, those first
// recorded latest first, at most 100; each of `listed` (the rows of the
// bulletin's list of the new files, if it is one) with its line there.
FeedFigures feedFigures(StepBoundary& steps, const DosNames& names, const Comparison& compared,
                        const AreaFilter& areas, const std::vector<ListRow>& listed);

// The chart's runs, this one's recorded: those of the history's days up
// to today, at most 90, in the zone the bulletins use.
ChartFigures chartFigures(Console& console, RunHistory& history, std::int64_t now);

// The runs of the last `days` days and this one, the latest 400 at most, oldest first.
std::vector<TotalsAt> recentTotals(RunHistory& history, const TotalsAt& now, int days);

// The commit of the history's record, for the pair's replacement.
class HistoryCommitment : public PairCommitment {
  public:
    explicit HistoryCommitment(RunHistory& history) : history_(history) {}
    void commit() override { history_.commit(); }

  private:
    RunHistory& history_;
};

}  // namespace tally
