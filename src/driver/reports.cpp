#include "driver/reports.h"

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

int reportMissingFile(Console& console, const RunStop& stop) {
    console.putLine("");
    console.putText("ERROR! - ");
    console.putText(stop.fileName());
    console.putLine(" is NOT in current directory");
    if (!stop.note().empty()) console.putWholeLine(stop.note());
    return exit_status::missingFile;
}

int reportAccessFailure(Console& console, const RunStop& stop) {
    console.setColour(31, 0);
    console.clearScreen();
    console.moveCursor(2, 1);
    console.putText("<< Line");
    console.putNumber(lineNumber(stop.lineLabel()));
    console.putText(", error");
    console.putNumber(failureNumber(stop.failure()));
    console.putText("on accessing ");
    console.putText(stop.fileName());
    console.putLine(" >>");
    if (!stop.note().empty()) console.putWholeLine(stop.note());
    console.setColour(7, 0);
    waitSeconds(console, 10);
    console.clearScreen();
    return exit_status::accessFailure;
}

int reportFailure(Console& console, const RunStop& stop) {
    if (console.screen().cursorColumn() != 1) console.putLine("");
    std::string line(failureText(stop.failure()));
    if (!stop.detail().empty()) line += " (" + stop.detail() + ")";
    console.putLine(line);
    return exit_status::standardReport;
}

}  // namespace

void pollAbortKey(Console& console) {
    if (console.pollKey() == "\x1b") throw RunStop::escapeAbort();
}

int reportStop(Console& console, const RunStop& stop, bool quiet) {
    // No tick is taken while a failure is reported.
    console.stopSecondTick();
    switch (stop.kind()) {
        case StopKind::EscapeAbort:
            return abortRun(console, quiet);
        case StopKind::Signal:
            abortRun(console, quiet);
            return exit_status::signalBase + stop.signalNumber();
        case StopKind::MissingFile:
            return reportMissingFile(console, stop);
        case StopKind::AccessFailure:
            return reportAccessFailure(console, stop);
        case StopKind::Failure:
            return reportFailure(console, stop);
    }
    return exit_status::standardReport;
}

}  // namespace tally
