/*
 * Turns an early end of the run into an exception, and that exception into a report and an exit
 * status. File guards and the Escape check throw a RunStop; once caught, it goes to reportStop,
 * which picks the report by the stop's kind and returns the status for the process.
 */
#include "driver/failures.h"

#include <string>

#include "driver/messages.h"

namespace tally {

namespace {

int abortRun(Console& console, bool quiet) {
    if (quiet) {
        console.putLine("Execution halted...");
    } else {
        console.setColour(7, 0);
        console.setCursorVisible(true);
        console.clearScreen();
    }
    return exit_status::escapeAbort;
}

int reportMissingFile(Console& console, const std::string& displayName) {
    console.putLine("");
    console.putText("ERROR! - ");
    console.putText(displayName);
    console.putLine(" is NOT in current directory");
    return exit_status::missingFile;
}

int reportAccessFailure(Console& console, const RunStop& stop) {
    console.setColour(31, 0);
    console.clearScreen();
    console.moveCursor(2, 1);
    console.putText("<< Line");
    console.putNumber(stop.lineLabel());
    console.putText(", error");
    console.putNumber(stop.failureNumber());
    console.putText("on accessing ");
    console.putText(stop.displayName());
    console.putLine(" >>");
    if (!stop.note().empty()) console.putLine(stop.note());
    console.setColour(7, 0);
    waitSeconds(console, 10);
    console.clearScreen();
    return exit_status::accessFailure;
}

int reportFailure(Console& console, const RunStop& stop) {
    // A report that began in the middle of a line would run into the text there, so the cursor's
    // column decides whether a line break comes first.
    if (console.screen().cursorColumn() != 1) console.putLine("");
    std::string line = failureText(stop.failureNumber());
    if (!stop.detail().empty()) line += " (" + stop.detail() + ")";
    console.putLine(line);
    return exit_status::standardReport;
}

}  // namespace

std::string driveNote(const ResolvedName& name) {
    switch (name.driveProblem) {
        case DriveProblem::None:
            return {};
        case DriveProblem::NotMapped: {
            std::string letter(1, name.driveLetter);
            return "Set TALLYMAN_DRIVE_" + letter + " to the folder of drive " + letter + ":";
        }
        case DriveProblem::NoCurrentDrive:
            return "Set TALLYMAN_DRIVE_C to the folder of the drive that holds this directory";
    }
    return {};
}

// A missing-file stop carries the name alone; the line label, failure number and note are dropped.
// The name is copied, as the text behind the view may be gone by the time the stop is caught.
void FileGuard::fail(int failure, std::string note) const {
    if (kind == GuardKind::MissingFile) throw RunStop::missingFile(std::string(displayName));
    throw RunStop::accessFailure(lineLabel, failure, std::string(displayName), std::move(note));
}

void pollAbortKey(Console& console) {
    if (console.pollKey() == "\x1b") throw RunStop::escapeAbort();
}

// The tick has to end first: its handler throws on Escape, which could break out of a report, for
// example during the ten-second wait.
int reportStop(Console& console, const RunStop& stop, bool quiet) {
    // No tick is taken while a failure is reported.
    console.stopSecondTick();
    switch (stop.kind()) {
        case StopKind::EscapeAbort:
            return abortRun(console, quiet);
        case StopKind::Signal:
            // The screen is left as for Escape, but the status is 128 plus the signal's number:
            // SIGTERM, 15, gives 143.
            abortRun(console, quiet);
            return exit_status::signalBase + stop.signalNumber();
        case StopKind::MissingFile:
            return reportMissingFile(console, stop.displayName());
        case StopKind::AccessFailure:
            return reportAccessFailure(console, stop);
        case StopKind::Failure:
            return reportFailure(console, stop);
    }
    return exit_status::standardReport;
}

}  // namespace tally
