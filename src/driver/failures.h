// How a run ends early: the Escape check, the abort, the reports of failed
// file operations and of failures outside any guard, and the exit statuses.
#pragma once

#include <string_view>

#include "console/console.h"
#include "console/run_stop.h"
#include "platform/dos_names.h"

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

enum class GuardKind { MissingFile, AccessFailure };

// How to set the drive of a name that could not be placed on one, or "".
std::string driveNote(const ResolvedName& name);

// The guard attached to one file operation: a failure of the operation ends
// the run with the report of its kind, naming its line label and file.
struct FileGuard {
    int lineLabel;
    std::string_view displayName;
    GuardKind kind;

    // Returns when `failure` is 0; otherwise throws the guard's RunStop.
    void check(int failure) const {
        if (failure != 0) fail(failure);
    }
    // Returns when the name could be mapped to a path; the report of a drive
    // that could not be found says how to set it.
    void check(const ResolvedName& name) const {
        if (name.failure != 0) fail(name.failure, driveNote(name));
    }
    [[noreturn]] void fail(int failure, std::string note = {}) const;
};

// The tick handler: takes at most one key; Escape aborts the run.
void pollAbortKey(Console& console);

// Shows what `stop` calls for and returns the exit status of the run.
int reportStop(Console& console, const RunStop& stop, bool quiet);

}  // namespace tally
