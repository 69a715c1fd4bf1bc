// What a run makes, decided once from its long options: the list it writes
// in place of the overview, if any, the files beside the bulletins, and
// what they need of the history. Every stage after the request reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/long_options.h"
#include "driver/output_kinds.h"

namespace tally {

// An output file the options name.
struct PlannedOutput {
    const OutputKindRow* kind;
    std::string given;  // its path as the command line gives it
    std::string path;   // from the working directory, unless absolute
    // Its name in the report of a clash: "'--json=FILE'".
    std::string shownName() const;
};

// How the run hands the catalogue's states to the history: compared with
// its snapshot during the scan, or kept whole for the comparisons after it.
enum class Recording { None, Followed, Kept };

struct RunPlan {
    const ListKindRow* list = nullptr;  // null: the overview
    int rows = 10;
    int sinceDays = 7;
    std::optional<PlannedOutput> history;
    // The files of figures, in the outputs' table's order.
    std::vector<PlannedOutput> companions;
    Recording recording = Recording::None;
    bool comparesWithBaseline = false;  // a list or a companion shows it
    bool datesNewFiles = false;         // ... and when each new file arrived
    bool chartsRuns = false;
    std::string feedUrl;  // "" for none
    std::string pageUrl;  // "" for none

    // The scan keeps the list as it reads.
    bool scansList() const { return list != nullptr && list->source == ListSource::Scan; }
    // The history makes the list of the catalogue against its baseline.
    bool listsSince() const { return list != nullptr && list->source == ListSource::History; }
    bool writesFigures() const { return !companions.empty(); }
    // Every file the options name, the history among them, in the outputs'
    // table's order.
    std::vector<const PlannedOutput*> files() const;
    bool writes(OutputKind kind) const;
};

RunPlan makeRunPlan(const LongOptions& options, const std::string& workingDirectory);

}  // namespace tally
