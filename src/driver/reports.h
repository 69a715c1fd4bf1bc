// How a run ends early: the Escape check, the abort, the reports of failed
// file operations and of failures outside any guard, and the exit statuses.
#pragma once

#include <string>

#include "console/console.h"
#include "core/run_stop.h"

namespace tally {

namespace exit_status {
inline constexpr int success = 0;
inline constexpr int escapeAbort = 1;
inline constexpr int commandLineError = 2;
inline constexpr int missingFile = 3;
inline constexpr int accessFailure = 4;
inline constexpr int standardReport = 5;
inline constexpr int signalBase = 128;
}  // namespace exit_status

// The tick handler: takes at most one key; Escape aborts the run.
void pollAbortKey(Console& console);

// Shows what `stop` calls for and returns the exit status of the run.
int reportStop(Console& console, const RunStop& stop, bool quiet);
// The line of the report that `stop` gets, or "" for an abort or a signal.
std::string reportLine(const RunStop& stop);

}  // namespace tally
