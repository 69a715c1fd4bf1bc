#include "driver/run_sequence.h"

#include "bulletin/bulletin_writer.h"
#include "console/console.h"
#include "core/run_stop.h"
#include "driver/command_line.h"
#include "driver/messages.h"
#include "driver/reports.h"
#include "host/catalogue_scan.h"
#include "host/host_files.h"
#include "platform/dos_names.h"
#include "screens/colour_scheme.h"
#include "screens/status_window.h"
#include "screens/writing_window.h"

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
        state.statistics = scanCatalogue(names, state.config.catalogueDir, console, nullptr);
        return;
    }
    StatusWindow window(console, state.scheme, state.config.nodeNumber);
    window.openStatusWindow();
    state.statistics = scanCatalogue(names, state.config.catalogueDir, console, &window);
    console.refresh();
}

void writeWithStatus(Console& console, const DosNames& names, OutputFiles& outputFiles,
                     const RunState& state) {
    std::string baseName = state.bulletinDir + state.options.bulletinName;
    if (!state.options.quiet) {
        drawWritingWindow(console, state.scheme, baseName + ".BBS/.SCR");
        console.refresh();
    }
    const RunOptions& options = state.options;
    writeBulletin(console, names, outputFiles, baseName,
                  {
                      .bbsName = state.config.bbsName,
                      .fileAreaCount = state.config.fileAreaCount,
                      .statistics = state.statistics,
                      .selects = [&options](int area) { return options.selectsArea(area); },
                  });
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
    writeWithStatus(console, names, environment.outputFiles, state);
    console.stopSecondTick();
    if (!state.options.quiet) {
        console.setColour(7, 0);
        console.clearScreen();
    }
    return exit_status::success;
}

}  // namespace

int runProgram(ProgramEnvironment& environment) {
    Console console(environment.terminal, environment.keyboard, environment.clock,
                    environment.signals);
    RunState state;
    int status;
    try {
        status = runSequence(console, environment, state);
    } catch (const RunStop& failure) {
        // A signal that interrupted a system call is what ended the run, not
        // the failure that the interrupted call then returned.
        int signalNumber = failure.kind() == StopKind::Signal ? 0 : environment.signals.take();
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
