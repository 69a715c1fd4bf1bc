#include "driver/reports.h"

#include <string>
#include <vector>

#include "core/conversions.h"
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

// A report's line in the pieces it is put on the console in: a piece that
// does not fit in the rest of a row starts the next one.
using Pieces = std::vector<std::string>;

Pieces missingFilePieces(const RunStop& stop) {
    return {"ERROR! - ", stop.fileName(), " is NOT in current directory"};
}

Pieces accessFailurePieces(const RunStop& stop) {
    return {"<< Line",
            numberText(static_cast<long long>(lineNumber(stop.lineLabel()))) + " ",
            ", error",
            numberText(static_cast<long long>(failureNumber(stop.failure()))) + " ",
            "on accessing ",
            stop.fileName(),
            " >>"};
}

std::string failureLine(const RunStop& stop) {
    std::string line(failureText(stop.failure()));
    if (!stop.detail().empty()) line += " (" + stop.detail() + ")";
    return line;
}

void putPieces(Console& console, const Pieces& pieces) {
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) console.putText(pieces[i]);
    console.putLine(pieces.back());
}

std::string joined(const Pieces& pieces) {
    std::string line;
    for (const std::string& piece : pieces) line += piece;
    return line;
}

int reportMissingFile(Console& console, const RunStop& stop) {
    console.putLine("");
    putPieces(console, missingFilePieces(stop));
    if (!stop.note().empty()) console.putWholeLine(stop.note());
    return exit_status::missingFile;
}

int reportAccessFailure(Console& console, const RunStop& stop) {
    console.setColour(31, 0);
    console.clearScreen();
    console.moveCursor(2, 1);
    putPieces(console, accessFailurePieces(stop));
    if (!stop.note().empty()) console.putWholeLine(stop.note());
    console.setColour(7, 0);
    waitSeconds(console, 10);
    console.clearScreen();
    return exit_status::accessFailure;
}

int reportFailure(Console& console, const RunStop& stop) {
    if (console.screen().cursorColumn() != 1) console.putLine("");
    console.putLine(failureLine(stop));
    return exit_status::standardReport;
}

}  // namespace

std::string reportLine(const RunStop& stop) {
    switch (stop.kind()) {
        case StopKind::MissingFile:
            return joined(missingFilePieces(stop));
        case StopKind::AccessFailure:
            return joined(accessFailurePieces(stop));
        case StopKind::Failure:
            return failureLine(stop);
        case StopKind::EscapeAbort:
        case StopKind::Signal:
            break;
    }
    return {};
}

void pollAbortKey(Console& console) {
    if (console.pollKey() == Keyboard::escapeKey) throw RunStop::escapeAbort();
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
