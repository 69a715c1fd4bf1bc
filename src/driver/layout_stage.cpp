#include "driver/layout_stage.h"

#include "core/file_guard.h"
#include "core/run_stop.h"
#include "driver/reports.h"
#include "files/file_errors.h"
#include "files/small_file.h"
#include "layout/builtin_templates.h"
#include "layout/template_render.h"

namespace tally {

namespace {

bool meets(NameNeed need, const RunPlan& plan) {
    switch (need) {
        case NameNeed::None:
            return true;
        case NameNeed::List:
            return plan.list != nullptr;
        case NameNeed::HistoryList:
            return plan.listsSince();
        case NameNeed::NewList:
            return plan.list != nullptr && plan.list->firstSeen;
        case NameNeed::History:
            return plan.history.has_value();
    }
    return false;
}

std::string needWords(const NeedUse& use) {
    return "\"" + use.name + "\" needs " + std::string(needOption(use.need));
}

}  // namespace

std::optional<TemplateFault> readLayout(const PlannedTemplate& planned, LayoutTemplate& layout) {
    if (planned.given.empty()) return readCp437Template(builtinTemplate(planned.builtin), layout);
    std::string text;
    FileGuard guard{LineLabel::TemplateRead, planned.given, GuardKind::AccessFailure};
    checkAccess(guard, planned.path, readSmallFile(planned.path, text));
    return readTemplate(text, layout);
}

bool readsBaseline(const LayoutTemplate& layout) {
    for (const NeedUse& use : layout.needs) {
        if (use.need == NameNeed::History) return true;
    }
    return false;
}

std::optional<TemplateFault> unmetNeed(const LayoutTemplate& layout, const RunPlan& plan) {
    for (const NeedUse& use : layout.needs) {
        if (!meets(use.need, plan)) return TemplateFault{use.line, use.column, needWords(use)};
    }
    return std::nullopt;
}

std::string faultLine(std::string_view file, const TemplateFault& fault, std::string_view kind) {
    std::string line = std::string(file) + ":" + std::to_string(fault.line) + ":" +
                       std::to_string(fault.column) + ": ";
    if (!kind.empty()) line += std::string(kind) + ": ";
    return line + fault.what + "\n";
}

int checkTemplate(const PlannedTemplate& planned, ErrorStream& errors) {
    LayoutTemplate layout;
    std::string file = planned.shownName();
    if (std::optional<TemplateFault> fault = readLayout(planned, layout)) {
        errors.write(faultLine(file, *fault));
        return exit_status::commandLineError;
    }
    for (const LineCells& width : layout.widths) {
        if (width.cells <= bulletinWidth) continue;
        std::string what = width.cells >= unboundedCells
                               ? "this line has no bound on its width"
                               : "this line can be " + std::to_string(width.cells) + " cells wide";
        errors.write(faultLine(file, {width.line, 1, what + ", more than 79"}, "warning"));
    }
    for (const NeedUse& use : layout.needs) {
        errors.write(faultLine(file, {use.line, use.column, needWords(use)}, "note"));
    }
    return exit_status::success;
}

}  // namespace tally
