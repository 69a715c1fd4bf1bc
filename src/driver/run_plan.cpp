#include "driver/run_plan.h"

#include <algorithm>

#include "core/conversions.h"

namespace tally {

std::string pathFrom(const std::string& workingDirectory, const std::string& path) {
    if (path.starts_with('/') || workingDirectory == ".") return path;
    return workingDirectory + "/" + path;
}

std::string PlannedOutput::shownName() const {
    return "'" + std::string(kind->option) + "=" + printable(given) + "'";
}

std::string PlannedTemplate::shownName() const {
    return given.empty() ? "(built-in " + builtin + ".tmpl)" : printable(given);
}

std::vector<const PlannedOutput*> RunPlan::files() const {
    std::vector<const PlannedOutput*> all;
    bool historyPlaced = !history;
    for (const PlannedOutput& file : companions) {
        if (!historyPlaced && history->kind->kind < file.kind->kind) {
            all.push_back(&*history);
            historyPlaced = true;
        }
        all.push_back(&file);
    }
    if (!historyPlaced) all.push_back(&*history);
    return all;
}

bool RunPlan::writes(OutputKind kind) const {
    if (kind == OutputKind::History) return history.has_value();
    return std::any_of(companions.begin(), companions.end(),
                       [kind](const PlannedOutput& output) { return output.kind->kind == kind; });
}

PlannedTemplate plannedTemplate(const LongOptions& options, const std::string& workingDirectory) {
    const std::string& given = options.templatePath;
    std::string builtin(options.top ? listKind(*options.top).option : "overview");
    return {given, given.empty() ? "" : pathFrom(workingDirectory, given), builtin};
}

RunPlan makeRunPlan(const LongOptions& options, const std::string& workingDirectory,
                    bool layoutReadsBaseline) {
    RunPlan plan;
    if (options.top) plan.list = &listKind(*options.top);
    plan.layout = plannedTemplate(options, workingDirectory);
    plan.rows = options.rows;
    plan.sinceDays = options.sinceDays;
    plan.feedUrl = options.feedUrl;
    plan.pageUrl = options.link;
    bool baseline = plan.listsSince() || layoutReadsBaseline;
    bool dates = plan.list != nullptr && plan.list->firstSeen;
    for (const OutputKindRow& kind : outputKinds) {
        if (kind.path == nullptr || (options.*kind.path).empty()) continue;
        const std::string& given = options.*kind.path;
        PlannedOutput output{&kind, given, pathFrom(workingDirectory, given)};
        if (kind.kind == OutputKind::History) {
            plan.history = std::move(output);
            continue;
        }
        baseline = baseline || kind.needsBaseline;
        dates = dates || kind.datesNewFiles;
        plan.chartsRuns = plan.chartsRuns || kind.readsRecordedRuns;
        plan.companions.push_back(std::move(output));
    }
    if (plan.writes(OutputKind::Announce) || plan.writes(OutputKind::AnnounceText)) {
        // The options' table has checked the addresses, and that the board's is given.
        FtnAddress from = readFtnAddress(options.announceAddress).value_or(FtnAddress{});
        FtnAddress to = readFtnAddress(options.announceTo).value_or(from);
        plan.announcement =
            AnnouncementSettings{options.announceTag, from, to, options.announcePassword};
    }
    if (plan.history) {
        plan.comparesWithBaseline = baseline;
        plan.datesNewFiles = dates;
        plan.recording = baseline ? Recording::Kept : Recording::Followed;
    }
    return plan;
}

}  // namespace tally
