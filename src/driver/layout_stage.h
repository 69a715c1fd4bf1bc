// The run's template, read and checked before the host's files so that a
// fault in it changes nothing; and --check-template, which checks one alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/devices.h"
#include "driver/run_plan.h"
#include "layout/layout_template.h"

namespace tally {

// The template `planned` names read into `layout`: a file that cannot be
// read ends the run with the access report; one that is not a sound
// template gives its first fault.
std::optional<TemplateFault> readLayout(const PlannedTemplate& planned, LayoutTemplate& layout);
// Whether `layout` shows what the baseline says, so that the run must compare.
bool readsBaseline(const LayoutTemplate& layout);
// The first name `layout` uses that a run of `plan` cannot fill, naming
// the option it needs.
std::optional<TemplateFault> unmetNeed(const LayoutTemplate& layout, const RunPlan& plan);
// "FILE:LINE:COLUMN: what", in the GNU form; `kind` ("warning", "note")
// goes before what.
std::string faultLine(std::string_view file, const TemplateFault& fault,
                      std::string_view kind = {});
// Checks the template of --check-template: its fault (status 2), or a
// warning for each line that can be wider than a bulletin's and a note for
// each option it needs (status 0).
int checkTemplate(const PlannedTemplate& planned, ErrorStream& errors);

}  // namespace tally
