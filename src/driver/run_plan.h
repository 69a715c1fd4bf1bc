// What a run makes, decided once from its long options: the list it writes
// in place of the overview, if any, the files beside the bulletins, and
// what they need of the history. Every stage after the request reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/long_options.h"
#include "driver/output_kinds.h"
#include "ftn/announcement.h"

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

// The file a run lays its bulletin out by: --template's, or none for the
// built-in template of its bulletin's kind.
struct PlannedTemplate {
    std::string given;  // "" for the built-in one
    std::string path;
    std::string builtin;  // the name of the built-in one: "overview" or the list's
    // How its faults name it: the path as given, or "(built-in NAME.tmpl)".
    std::string shownName() const;
};

struct RunPlan {
    const ListKindRow* list = nullptr;  // null: the overview
    PlannedTemplate layout;
    int rows = 10;
    int sinceDays = 7;
    std::optional<PlannedOutput> history;
    // The files of figures, in the outputs' table's order.
    std::vector<PlannedOutput> companions;
    Recording recording = Recording::None;
    bool comparesWithBaseline = false;  // a list, a companion or the template shows it
    bool datesNewFiles = false;         // ... and when each new file arrived
    bool chartsRuns = false;
    std::string feedUrl;  // "" for none
    std::string pageUrl;  // "" for none
    // Where the run announces its new files: the tag, the addresses, the
    // packet's password.
    std::optional<AnnouncementSettings> announcement;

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

// `path` from the working directory, unless it is absolute.
std::string pathFrom(const std::string& workingDirectory, const std::string& path);
// The template the options choose.
PlannedTemplate plannedTemplate(const LongOptions& options, const std::string& workingDirectory);
// `layoutReadsBaseline`: the template shows what the baseline says.
RunPlan makeRunPlan(const LongOptions& options, const std::string& workingDirectory,
                    bool layoutReadsBaseline = false);

}  // namespace tally
