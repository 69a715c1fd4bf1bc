#include "driver/run_sequence.h"

#include <algorithm>
#include <array>
#include <optional>

#include "bulletin/bulletin_writer.h"
#include "console/console.h"
#include "core/run_stop.h"
#include "driver/command_line.h"
#include "driver/figure_files.h"
#include "driver/long_options.h"
#include "driver/messages.h"
#include "driver/reports.h"
#include "files/dos_names.h"
#include "files/path_parts.h"
#include "host/catalogue_scan.h"
#include "host/host_files.h"
#include "screens/colour_scheme.h"
#include "screens/status_window.h"
#include "screens/writing_window.h"

namespace tally {

namespace {

struct RunState {
    ColourScheme scheme;
    RunOptions options;
    LongOptions longOptions;
    HostConfig config;
    std::string bulletinDir;
    ScanResult statistics;
    std::optional<TopFiles> top;
    ScanTiming timing;
    bool statusShown = false;  // the status screen was opened
    bool replaced = false;     // the new bulletins are in place
    std::string closingLine;   // what the finished run wrote, for the terminal
};

BulletinContent contentOf(const RunState& state) {
    const RunOptions& options = state.options;
    return {
        .bbsName = state.config.bbsName,
        .fileAreaCount = state.config.fileAreaCount,
        .statistics = state.statistics,
        .selects = [&options](int area) { return options.selectsArea(area); },
    };
}

void scanWithStatus(Console& console, const DosNames& names, Clock& clock, RunState& state) {
    if (state.longOptions.top) {
        state.top.emplace(*state.longOptions.top, state.longOptions.rows,
                          selectedAreas(contentOf(state)));
    }
    TopFiles* top = state.top ? &*state.top : nullptr;
    state.timing.startedAt = clock.unixSeconds();
    double start = clock.steadySeconds();
    if (state.options.quiet) {
        state.statistics = scanCatalogue(names, state.config.catalogueDir, console, nullptr, top);
    } else {
        StatusWindow window(console, state.scheme, state.config.nodeNumber);
        window.open();
        state.statusShown = true;
        state.statistics = scanCatalogue(names, state.config.catalogueDir, console, &window, top);
        console.refresh();
    }
    state.timing.seconds = clock.steadySeconds() - start;
}

// The files of --json and --metrics, beside the bulletin; a top list's run
// reads the overview's rows for them.
void addFigures(Console& console, const DosNames& names, const ProgramEnvironment& environment,
                const RunState& state, BulletinFiles& files, std::vector<OverviewRow> rows,
                const std::vector<TopRow>& topRows) {
    const LongOptions& longOptions = state.longOptions;
    if (longOptions.jsonPath.empty() && longOptions.metricsPath.empty()) return;
    if (state.top) rows = overviewRows(console, names, contentOf(state));
    RunFigures figures{
        .bbsName = state.config.bbsName,
        .bulletin = state.options.bulletinName,
        .conference = state.options.conference,
        .generatedAt = state.timing.startedAt,
        .areas = rows,
        .total = totalFigures(state.statistics.totals),
        .catalogueEntries = state.statistics.entryCount,
        .scanSeconds = state.timing.seconds,
        .topBy = longOptions.top,
        .top = topRows,
    };
    addFigureFiles(files, longOptions, environment.workingDirectory, figures);
}

WrittenBulletins writtenBulletins(const DosNames& names, const std::string& baseName) {
    std::string colour = names.resolve(baseName + ".SCR").path;
    std::string plain = names.resolve(baseName + ".BBS").path;
    std::string folder = directoryOf(colour);
    while (folder.starts_with("./")) folder.erase(0, 2);
    if (!folder.ends_with('/')) folder += '/';
    return {baseNameOf(colour), baseNameOf(plain), folder};
}

void writeWithStatus(Console& console, const DosNames& names, const ProgramEnvironment& environment,
                     RunState& state) {
    std::string baseName = state.bulletinDir + state.options.bulletinName;
    if (!state.options.quiet) {
        drawWritingWindow(console, state.scheme, baseName + ".BBS/.SCR");
        console.refresh();
    }
    BulletinContent content = contentOf(state);
    BulletinFiles files(console, names, environment.outputFiles, baseName);
    std::vector<OverviewRow> rows;
    std::vector<TopRow> topRows;
    const LongOptions& longOptions = state.longOptions;
    WrittenBulletins written = writtenBulletins(names, baseName);
    if (state.top) {
        std::string title = topListTitle(*longOptions.top, longOptions.rows);
        topRows = writeTopList(console, names, files, content, title, state.top->listed());
        state.closingLine = topListWrittenLine(written, *longOptions.top, topRows.size());
    } else {
        rows = writeOverview(console, names, files, content);
        long long counted = totalFigures(state.statistics.totals).files;
        state.closingLine = overviewWrittenLine(written, counted, rows.size());
    }
    addFigures(console, names, environment, state, files, std::move(rows), topRows);
    // Flushing and renaming may keep us waiting on a slow disk.
    console.refresh();
    files.closeAndReplace(console);
    state.replaced = true;
}

std::string resolvedPath(const DosNames& names, const std::string& dosName) {
    ResolvedName resolved = names.resolve(dosName);
    // A name that leads nowhere is reported where the run first uses it.
    return resolved.failure == Failure::None ? resolved.path : "";
}

// What no output may be: another output, or a host file the run reads.
std::string findClash(const DosNames& names, const ProgramEnvironment& environment,
                      const RunState& state) {
    std::string base = state.bulletinDir + state.options.bulletinName;
    std::vector<NamedFile> outputs = {
        {"the colour bulletin " + base + ".SCR", resolvedPath(names, base + ".SCR")},
        {"the plain bulletin " + base + ".BBS", resolvedPath(names, base + ".BBS")},
    };
    for (NamedFile& file : figureFiles(state.longOptions, environment.workingDirectory))
        outputs.push_back(std::move(file));
    std::vector<NamedFile> hostFiles;
    std::string catalogue = state.config.catalogueDir + std::string(catalogueName);
    for (std::string name : {std::string(configurationName), std::string(conferencesName),
                             std::string(fileAreasName), catalogue}) {
        hostFiles.push_back({"the host's file " + name, resolvedPath(names, name)});
    }
    return findOutputClash(outputs, hostFiles);
}

// "?" as the host's tools have it, and the forms Linux users type.
bool asksForUsage(std::string_view tail) {
    constexpr std::array<std::string_view, 5> usageTails = {"", "?", "-H", "-?", "/?"};
    return std::find(usageTails.begin(), usageTails.end(), tail) != usageTails.end();
}

// The version line, then what the long options ask; a status when the run
// ends there.
std::optional<int> answerLongOptions(Console& console, const ProgramEnvironment& environment,
                                     RunState& state, std::vector<std::string>& words) {
    showBanner(console);
    SplitArguments split = takeLongOptions(environment.arguments);
    if (!split.fault.empty()) {
        showOptionFault(console, environment.errors, split.fault);
        return exit_status::commandLineError;
    }
    if (split.options.help) {
        showUsage(console);
        showLongOptions(console);
        return exit_status::success;
    }
    if (split.options.version) return exit_status::success;
    state.longOptions = split.options;
    words = std::move(split.rest);
    return std::nullopt;
}

int runSequence(Console& console, ProgramEnvironment& environment, RunState& state) {
    DosNames names(environment.workingDirectory, environment.variables);
    state.scheme = selectColourScheme(console.isMonochrome());
    console.startSecondTick([&console] { pollAbortKey(console); });
    std::vector<std::string> words;
    if (auto status = answerLongOptions(console, environment, state, words)) return *status;
    std::string tail = commandTail(words);
    if (asksForUsage(tail)) {
        showUsage(console);
        return exit_status::success;
    }
    ParsedCommandLine parsed = parseCommandLine(tail);
    state.options = parsed.options;
    if (!state.options.quiet) console.openKeyboard();
    if (parsed.error) {
        showCommandLineError(console, *parsed.error, tail);
        return exit_status::commandLineError;
    }
    warnOfMisreadings(console, environment.errors, parsed.misread);
    state.config = readHostConfig(names);
    if (!isUsableConference(state.options.conference, state.config.highestConference)) {
        showCommandLineError(console, CommandLineError::ConferenceTooHigh, tail);
        return exit_status::commandLineError;
    }
    warnOfMisreadings(console, environment.errors,
                      areasNotOnBoard(parsed, state.config.fileAreaCount));
    state.bulletinDir = lookupBulletinDir(names, state.options.conference);
    state.config.nodeNumber = applyNodeOverride(state.config.nodeNumber, environment.variables);
    checkFileAreasPresent(names);
    if (std::string clash = findClash(names, environment, state); !clash.empty()) {
        showOptionFault(console, environment.errors, clash);
        return exit_status::commandLineError;
    }
    scanWithStatus(console, names, environment.clock, state);
    writeWithStatus(console, names, environment, state);
    console.takeSignal();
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
    std::string closingLine;
    try {
        status = runSequence(console, environment, state);
        closingLine = state.closingLine;
    } catch (const RunStop& failure) {
        // A signal that interrupted a system call is what ended the run, not
        // the failure that the interrupted call then returned.
        int signalNumber = failure.kind() == StopKind::Signal ? 0 : environment.signals.take();
        RunStop stop = signalNumber != 0 ? RunStop::signal(signalNumber) : failure;
        closingLine = reportLine(stop);
        if (closingLine.empty()) closingLine = stoppedLine(state.replaced);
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
    // The screen is given back empty: what became of the run stays in view.
    if (state.statusShown) console.closingLine(closingLine);
    return status;
}

}  // namespace tally
