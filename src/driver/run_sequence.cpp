#include "driver/run_sequence.h"

#include "console/console.h"
#include "console/run_stop.h"
#include "driver/command_line.h"
#include "driver/failures.h"
#include "driver/messages.h"

namespace tally {

namespace {

struct RunState {
    ColourScheme scheme;
    RunOptions options;
};

int runSequence(Console& console, const ProgramEnvironment& environment, RunState& state) {
    state.scheme = selectColourScheme(console.isMonochrome());
    console.startSecondTick([&console] { pollAbortKey(console); });
    showBanner(console);
    std::string tail = commandTail(environment.arguments);
    if (tail.empty() || tail == "?") {
        showUsage(console);
        return exit_status::success;
    }
    ParsedCommandLine parsed = parseCommandLine(tail);
    state.options = parsed.options;
    if (parsed.error) {
        showCommandLineError(console, *parsed.error, tail);
        return exit_status::commandLineError;
    }
    console.stopSecondTick();
    return exit_status::success;
}

}  // namespace

ColourScheme selectColourScheme(bool monochrome) {
    if (monochrome) {
        return ColourScheme{
            .titleBox = {0, 7},
            .windowTitle = {15, 0},
            .windowFrame = {15, 0},
            .windowText = {15, 0},
            .statusLine = {0, 7},
            .backdrop = {7, 0},
            .shadow = {7, 0},
            .keyLabel = {7, 0},
        };
    }
    return ColourScheme{
        .titleBox = {1, 3},
        .windowTitle = {15, 2},
        .windowFrame = {10, 1},
        .windowText = {15, 1},
        .statusLine = {0, 7},
        .backdrop = {7, 0},
        .shadow = {8, 0},
        .keyLabel = {4, 7},
    };
}

int runProgram(ProgramEnvironment& environment) {
    Console console(environment.terminal, environment.keyboard, environment.clock);
    RunState state;
    int status;
    try {
        status = runSequence(console, environment, state);
    } catch (const RunStop& stop) {
        try {
            status = reportStop(console, stop, state.options.quiet);
        } catch (const RunStop& during) {
            // A signal while a report waits ends the run at once.
            status = during.kind() == StopKind::Signal
                         ? exit_status::signalBase + during.signalNumber()
                         : exit_status::standardReport;
        }
    }
    console.stopSecondTick();
    console.refresh();
    return status;
}

}  // namespace tally
