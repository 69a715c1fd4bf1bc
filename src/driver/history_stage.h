// What a run with --history does besides the others: it opens the history
// before the scan, compares the catalogue with the baseline, and records
// itself with the new bulletins.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bulletin/bulletin_files.h"
#include "console/console.h"
#include "core/waiting.h"
#include "figures/run_figures.h"
#include "files/dos_names.h"
#include "history/run_history.h"
#include "host/area_filter.h"
#include "host/catalogue_scan.h"

namespace tally {

// The history of `path` (as the command line gives it), for the board
// whose BBS name and catalogue folder (a DOS name) these are.
std::unique_ptr<RunHistory> openHistory(Waiting& waiting, const DosNames& names,
                                        const std::string& workingDirectory,
                                        const std::string& path, const std::string& bbsName,
                                        const std::string& catalogueDirectory);

// The new files and the downloads gained, over all counted entries and by area.
SinceFigures sinceFigures(const EntryStates& states, const SinceBaseline& since, int days);

// What the run records: its bulletin's name, its totals and every area
// with counted entries, named from FILEAREA.DAT where the board defines it.
RunRecord runRecord(StepBoundary& steps, const DosNames& names, const ScanResult& scan,
                    int fileAreaCount, std::int64_t time, const std::string& bulletin);

// The feed's files: the new files of the selected areas (as `firstSeen`
// dates them), those first recorded latest first, at most 100; each of
// `listed` (the rows of the bulletin's list of the new files, if it is
// one) with its line there.
FeedFigures feedFigures(StepBoundary& steps, const DosNames& names, const EntryStates& states,
                        const SinceBaseline& since, const std::vector<FirstSeen>& firstSeen,
                        const AreaFilter& areas, const std::vector<TopRow>& listed);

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
