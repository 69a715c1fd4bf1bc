#include "driver/run_sequence.h"

#include "bulletin/bulletin_writer.h"
#include "console/console.h"
#include "console/run_stop.h"
#include "console/status_window.h"
#include "driver/command_line.h"
#include "driver/failures.h"
#include "driver/messages.h"
#include "host/catalogue_scan.h"
#include "host/host_files.h"
#include "platform/dos_names.h"

namespace tally {

namespace {

struct RunState {
    ColourScheme scheme;
    RunOptions options;
    HostConfig config;
    std::string bulletinDir;
    ScanResult statistics;
};

void scanWithStatus(Console& console, const DosNames& names, RunState& state) {
    if (state.options.quiet) {
        scanCatalogue(console, names, state.config.catalogueDir, nullptr, state.statistics);
        return;
    }
    StatusWindow window(console, state.scheme, state.config.nodeNumber);
    window.openStatusWindow(12, "Files");
    console.refresh();
    scanCatalogue(console, names, state.config.catalogueDir, &window, state.statistics);
    console.refresh();
}

int runSequence(Console& console, const ProgramEnvironment& environment, RunState& state) {
    DosNames names(environment.workingDirectory, environment.variables);
    state.scheme = selectColourScheme(console.isMonochrome());
    console.startSecondTick([&console] { pollAbortKey(console); });
    showBanner(console);
    // The two options every Linux program answers; before, both were errors.
    bool alone = environment.arguments.size() == 1;
    if (alone && environment.arguments[0] == "--version") return exit_status::success;
    std::string tail = commandTail(environment.arguments);
    if (tail.empty() || tail == "?" || (alone && environment.arguments[0] == "--help")) {
        showUsage(console);
        return exit_status::success;
    }
    ParsedCommandLine parsed = parseCommandLine(tail);
    state.options = parsed.options;
    if (parsed.error) {
        showCommandLineError(console, *parsed.error, tail);
        return exit_status::commandLineError;
    }
    state.config = readHostConfig(names);
    if (!checkConference(state.options.conference, state.config.highestConference)) {
        showCommandLineError(console, CommandLineError::ConferenceTooHigh, tail);
        return exit_status::commandLineError;
    }
    state.bulletinDir = lookupBulletinDir(names, state.options.conference);
    state.config.nodeNumber = applyNodeOverride(state.config.nodeNumber, environment.variables);
    checkFileAreasPresent(names);
    scanWithStatus(console, names, state);
    WriteBulletin(console, names, environment.outputFiles,
                  {state.options, state.config, state.bulletinDir, state.statistics, state.scheme});
    console.stopSecondTick();
    if (!state.options.quiet) {
        console.setColour(7, 0, 1);
        console.clearScreen();
    }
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
    } catch (const RunStop& failure) {
        // A signal that interrupted a system call is what ended the run, not
        // the failure that the interrupted call then returned.
        int signalNumber =
            failure.kind() == StopKind::Signal ? 0 : environment.keyboard.takeSignal();
        RunStop stop = signalNumber != 0 ? RunStop::signal(signalNumber) : failure;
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
