#include "driver/run_sequence.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "bulletin/bulletin.h"
#include "console/console.h"
#include "core/cp437.h"
#include "core/run_stop.h"
#include "driver/command_line.h"
#include "driver/figure_files.h"
#include "driver/history_stage.h"
#include "driver/long_options.h"
#include "driver/messages.h"
#include "driver/reports.h"
#include "files/dos_names.h"
#include "files/path_parts.h"
#include "history/since_lists.h"
#include "host/catalogue_scan.h"
#include "host/host_files.h"
#include "screens/colour_scheme.h"
#include "screens/status_window.h"
#include "screens/writing_window.h"

namespace tally {

namespace {

// What the command line asks for.
struct Request {
    LongOptions longOptions;
    std::string tail;
    ParsedCommandLine parsed;

    const RunOptions& options() const { return parsed.options; }
};

// The host's side of the run: its configuration, where the bulletin goes,
// and the selection among the board's own areas.
struct Host {
    HostConfig config;
    std::string bulletinBase;  // the bulletin's DOS name without its suffix
    AreaFilter areas;
};

struct Scan {
    ScanResult statistics;
    std::vector<TopFile> top;  // best first; none without --top
    ScanTiming timing;
    EntryStates states;  // with a history only
};

// What a run with a history knows of the runs before it.
struct History {
    std::unique_ptr<RunHistory> file;
    std::optional<SinceBaseline> since;  // where a list or the JSON asks for it
    // When each new file arrived, where the new files' list or the feed asks.
    std::vector<FirstSeen> firstSeen;
    // The scan's entries go to the history as it reads them, unless a list
    // or the JSON needs them all (in Scan::states), or the history is new.
    StateSink* follower = nullptr;
    std::int64_t runs = 0;  // recorded with this run's, once it is
};

// How far the run got, for its report and its closing line.
struct RunProgress {
    bool quiet = false;
    bool statusShown = false;  // the status screen was opened
    bool replaced = false;     // the new bulletins are in place
};

// A stage either hands on its value or ends the run with an exit status.
template <typename Value>
using Staged = std::variant<Value, int>;

// "?" as the host's tools have it, and the forms Linux users type.
bool asksForUsage(std::string_view tail) {
    constexpr std::array<std::string_view, 5> usageTails = {"", "?", "-H", "-?", "/?"};
    return std::find(usageTails.begin(), usageTails.end(), tail) != usageTails.end();
}

// The version line, then what the long options and the command tail ask.
Staged<Request> readRequest(Console& console, const ProgramEnvironment& environment,
                            RunProgress& progress) {
    showBanner(console);
    SplitArguments split = takeLongOptions(environment.arguments);
    if (!split.fault.empty()) {
        showOptionFault(console, environment.errors, split.fault);
        return exit_status::commandLineError;
    }
    if (split.options.help || split.options.version) {
        if (split.options.help) {
            showUsage(console);
            showLongOptions(console);
        }
        return exit_status::success;
    }
    Request request{split.options, commandTail(split.rest), {}};
    if (asksForUsage(request.tail)) {
        showUsage(console);
        return exit_status::success;
    }
    request.parsed = parseCommandLine(request.tail);
    progress.quiet = request.options().quiet;
    if (!progress.quiet) console.openKeyboard();
    if (request.parsed.error) {
        showCommandLineError(console, *request.parsed.error, request.tail);
        return exit_status::commandLineError;
    }
    warnOfMisreadings(console, environment.errors, request.parsed.misread);
    return request;
}

std::string resolvedPath(const DosNames& names, const std::string& dosName) {
    ResolvedName resolved = names.resolve(dosName);
    // A name that leads nowhere is reported where the run first uses it.
    return resolved.failure == Failure::None ? resolved.path : "";
}

// What no output may be: another output, or a host file the run reads.
std::string findClash(const DosNames& names, const ProgramEnvironment& environment,
                      const Request& request, const Host& host) {
    const std::string& base = host.bulletinBase;
    std::vector<NamedFile> outputs = {
        {"the colour bulletin " + base + ".SCR", resolvedPath(names, base + ".SCR")},
        {"the plain bulletin " + base + ".BBS", resolvedPath(names, base + ".BBS")},
    };
    for (NamedFile& file : figureFiles(request.longOptions, environment.workingDirectory))
        outputs.push_back(std::move(file));
    std::vector<NamedFile> hostFiles;
    std::string catalogue = host.config.catalogueDir + std::string(catalogueName);
    for (std::string name : {std::string(configurationName), std::string(conferencesName),
                             std::string(fileAreasName), catalogue}) {
        hostFiles.push_back({"the host's file " + name, resolvedPath(names, name)});
    }
    return findOutputClash(outputs, hostFiles);
}

// The host's files before the scan: the configuration, the conference's
// bulletin directory, the file areas' presence; then the outputs' clashes.
Staged<Host> readHost(Console& console, const ProgramEnvironment& environment,
                      const DosNames& names, const Request& request) {
    const RunOptions& options = request.options();
    Host host{readHostConfig(names), "", {}};
    if (!isUsableConference(options.conference, host.config.highestConference)) {
        showCommandLineError(console, CommandLineError::ConferenceTooHigh, request.tail);
        return exit_status::commandLineError;
    }
    warnOfMisreadings(console, environment.errors,
                      areasNotOnBoard(request.parsed, host.config.fileAreaCount));
    host.areas = options.areas.upTo(host.config.fileAreaCount);
    host.bulletinBase = lookupBulletinDir(names, options.conference) + options.bulletinName;
    host.config.nodeNumber = applyNodeOverride(host.config.nodeNumber, environment.variables);
    checkFileAreasPresent(names);
    if (std::string clash = findClash(names, environment, request, host); !clash.empty()) {
        showOptionFault(console, environment.errors, clash);
        return exit_status::commandLineError;
    }
    return host;
}

// A list or a companion shows the catalogue against the baseline.
bool comparesWithBaseline(const LongOptions& longOptions) {
    bool listsSince = longOptions.top == TopKind::New || longOptions.top == TopKind::Gained;
    return listsSince || !longOptions.jsonPath.empty() || !longOptions.feedPath.empty();
}

// The history of --history, checked before the scan: a file that cannot
// be this board's history ends the run with nothing changed.
History openedHistory(Console& console, const DosNames& names,
                      const ProgramEnvironment& environment, const Request& request,
                      const Host& host) {
    History history;
    const std::string& path = request.longOptions.historyPath;
    if (path.empty()) return history;
    history.file = openHistory(console, names, environment.workingDirectory, path,
                               host.config.bbsName, host.config.catalogueDir);
    if (!comparesWithBaseline(request.longOptions)) history.follower = history.file->follow();
    return history;
}

bool isScanTop(const std::optional<TopKind>& top) {
    return top == TopKind::Downloads || top == TopKind::Size;
}

Scan scanWithStatus(Console& console, const DosNames& names, const ColourScheme& scheme,
                    const Request& request, const Host& host, const History& history,
                    RunProgress& progress) {
    std::optional<TopFiles> top;
    if (isScanTop(request.longOptions.top))
        top.emplace(*request.longOptions.top, request.longOptions.rows, host.areas);
    Scan scan;
    StateSink* states = history.follower;
    if (history.file && states == nullptr) states = &scan.states;
    ScanKeepers keepers{top ? &*top : nullptr, states};
    scan.timing.startedAt = console.unixSeconds();
    double start = console.steadySeconds();
    if (progress.quiet) {
        scan.statistics = scanCatalogue(names, host.config.catalogueDir, console, nullptr, keepers);
    } else {
        StatusWindow window(console, scheme, host.config.nodeNumber);
        window.open();
        progress.statusShown = true;
        scan.statistics = scanCatalogue(names, host.config.catalogueDir, console, &window, keepers);
        console.refresh();
    }
    scan.timing.seconds = console.steadySeconds() - start;
    if (top) scan.top = top->listed();
    return scan;
}

// The catalogue against the baseline, where a list or the JSON shows it.
void compareWithBaseline(History& history, const Request& request, const Scan& scan) {
    const LongOptions& longOptions = request.longOptions;
    if (!history.file || !comparesWithBaseline(longOptions)) return;
    std::optional<RecordedRun> baseline =
        history.file->baseline(scan.timing.startedAt, longOptions.sinceDays);
    history.since = history.file->since(scan.states, baseline);
    if (longOptions.top == TopKind::New || !longOptions.feedPath.empty()) {
        history.firstSeen = history.file->firstSeen(*history.since, scan.timing.startedAt);
    }
}

// When the history's lists reckon from: the baseline, or this run on a
// history's first.
std::string sinceTime(Console& console, const SinceBaseline& since, std::int64_t now) {
    return console.localMinute(since.baseline ? since.baseline->time : now);
}

// Line 6 of the history's lists.
std::string sinceText(Console& console, const SinceBaseline& since, std::int64_t now) {
    return (since.baseline ? "Since " : "History starts ") + sinceTime(console, since, now);
}

// The new files' list or the hot files': the new ones dated by their
// arrival, the hot list titled with the rows it has.
Bulletin historyListBulletin(Console& console, const DosNames& names, const Request& request,
                             const Host& host, const Scan& scan, const History& history) {
    const LongOptions& longOptions = request.longOptions;
    const SinceBaseline& since = *history.since;
    std::int64_t now = scan.timing.startedAt;
    TopKind by = *longOptions.top;
    SinceList listed =
        by == TopKind::New
            ? newFiles(scan.states, since, history.firstSeen, longOptions.rows, host.areas)
            : hotFiles(scan.states, since, longOptions.rows, host.areas);
    std::vector<TopRow> rows = topRows(console, names, listed.files);
    for (std::size_t i = 0; i < rows.size() && by == TopKind::New; ++i) {
        rows[i].firstSeen = listed.files[i].rank;
        rows[i].arrived = console.localMinute(listed.files[i].rank).substr(0, 10);
    }
    int titled = by == TopKind::New ? longOptions.rows : static_cast<int>(rows.size());
    std::string line = sinceText(console, since, now);
    std::string from = sinceTime(console, since, now);
    Bulletin bulletin = sinceListBulletin(host.config.bbsName, by, topListTitle(by, titled),
                                          std::move(rows), {line, from, listed.more});
    bulletin.moreRows = listed.more;
    return bulletin;
}

Bulletin makeBulletin(Console& console, const DosNames& names, const Request& request,
                      const Host& host, const Scan& scan, const History& history) {
    const LongOptions& longOptions = request.longOptions;
    if (longOptions.top && history.since) {
        return historyListBulletin(console, names, request, host, scan, history);
    }
    if (longOptions.top) {
        return topListBulletin(host.config.bbsName,
                               topListTitle(*longOptions.top, longOptions.rows),
                               topRows(console, names, scan.top));
    }
    return overviewBulletin(
        host.config.bbsName,
        overviewRows(console, names, scan.statistics, host.areas, host.config.fileAreaCount),
        scan.statistics.totals);
}

// What the history adds to the figures: the counts since the baseline and
// the runs before for the JSON (the metrics show neither), the feed's new
// files, the chart's days.
void addHistoryFigures(Console& console, const DosNames& names, const Request& request,
                       const Host& host, const Scan& scan, const Bulletin& bulletin,
                       const History& history, RunFigures& figures) {
    const LongOptions& longOptions = request.longOptions;
    RunHistory& file = *history.file;
    const TotalsAt now{scan.timing.startedAt, scan.statistics.totals.files,
                       scan.statistics.totals.sizeTotal, scan.statistics.totals.downloads,
                       cp437ToUtf8(request.options().bulletinName)};
    if (!longOptions.jsonPath.empty()) {
        figures.since = sinceFigures(scan.states, *history.since, longOptions.sinceDays);
        figures.history = recentTotals(file, now, longOptions.sinceDays);
    }
    if (!longOptions.feedPath.empty()) {
        std::vector<TopRow> none;
        bool listsNew = longOptions.top == TopKind::New;
        figures.feed = feedFigures(console, names, scan.states, *history.since, history.firstSeen,
                                   host.areas, listsNew ? bulletin.topRows : none);
        figures.feed->selfUrl = longOptions.feedUrl;
        figures.feed->pageUrl = longOptions.link;
    }
}

// The figures of --json, --metrics, --feed and --chart, if asked for; a top list's run reads
// the overview's rows for them.
std::optional<RunFigures> figuresOf(Console& console, const DosNames& names, const Request& request,
                                    const Host& host, const Scan& scan, const Bulletin& bulletin,
                                    const History& history) {
    const LongOptions& longOptions = request.longOptions;
    if (longOptions.jsonPath.empty() && longOptions.metricsPath.empty() &&
        longOptions.feedPath.empty() && longOptions.chartPath.empty()) {
        return std::nullopt;
    }
    RunFigures figures{
        .bbsName = host.config.bbsName,
        .bulletin = request.options().bulletinName,
        .conference = request.options().conference,
        .generatedAt = scan.timing.startedAt,
        .areas = longOptions.top ? overviewRows(console, names, scan.statistics, host.areas,
                                                host.config.fileAreaCount)
                                 : bulletin.rows,
        .total = rowTotalsOf(scan.statistics.totals),
        .catalogueEntries = scan.statistics.entryCount,
        .scanSeconds = scan.timing.seconds,
        .topBy = longOptions.top,
        .top = bulletin.topRows,
        .since = std::nullopt,
        .historyRuns = std::nullopt,
        .history = std::nullopt,
        .feed = std::nullopt,
        .chart = std::nullopt,
    };
    if (history.file) {
        addHistoryFigures(console, names, request, host, scan, bulletin, history, figures);
    }
    return figures;
}

// The catalogue's states read again, for a history that another run
// recorded itself in during the scan.
class CatalogueRead : public CatalogueStates {
  public:
    CatalogueRead(Console& console, const DosNames& names, const std::string& folder)
        : console_(console), names_(names), folder_(folder) {}
    EntryStates states() override {
        EntryStates states;
        scanCatalogue(names_, folder_, console_, nullptr, {nullptr, &states});
        return states;
    }

  private:
    Console& console_;
    const DosNames& names_;
    const std::string& folder_;
};

// The run's record in the history, under way until the pair is in place;
// returns the runs recorded with it.
std::int64_t recordRun(Console& console, const DosNames& names, const Host& host, const Scan& scan,
                       const std::string& bulletin, History& history) {
    RunRecord record = runRecord(console, names, scan.statistics, host.config.fileAreaCount,
                                 scan.timing.startedAt, bulletin);
    if (history.follower != nullptr) {
        CatalogueRead again(console, names, host.config.catalogueDir);
        return history.file->recordFollowed(record, again);
    }
    return history.file->record(record, scan.states);
}

// The new bulletins, and the files of figures beside them, in place of the
// old; with a history, the run's record becomes final with the pair.
void replaceBulletins(Console& console, const DosNames& names,
                      const ProgramEnvironment& environment, const Request& request,
                      const Host& host, const Scan& scan, const Bulletin& bulletin,
                      std::optional<RunFigures> figures, History& history, RunProgress& progress) {
    BulletinFiles files(console, names, environment.outputFiles, host.bulletinBase);
    writeBulletin(console, files, bulletin);
    std::optional<HistoryCommitment> commitment;
    if (history.file) {
        // A first run of a large board writes for seconds.
        if (!progress.quiet) {
            drawWritingWindow(console, selectColourScheme(console.isMonochrome()), recordingText);
            console.refresh();
        }
        // After the directory's hold: two runs never wait for each other in
        // turn. Before the figures, which count the runs as of this record.
        history.runs =
            recordRun(console, names, host, scan, request.options().bulletinName, history);
        if (figures) figures->historyRuns = history.runs;
        // Of the runs recorded, this one's with them.
        if (figures && !request.longOptions.chartPath.empty()) {
            figures->chart = chartFigures(console, *history.file, scan.timing.startedAt);
        }
        commitment.emplace(*history.file);
    }
    if (figures) {
        addFigureFiles(files, request.longOptions, environment.workingDirectory, *figures);
    }
    // Flushing and renaming may keep us waiting on a slow disk.
    console.refresh();
    files.closeAndReplace(console, commitment ? &*commitment : nullptr);
    progress.replaced = true;
}

WrittenBulletins writtenBulletins(const DosNames& names, const std::string& baseName) {
    std::string colour = names.resolve(baseName + ".SCR").path;
    std::string plain = names.resolve(baseName + ".BBS").path;
    std::string folder = directoryOf(colour);
    while (folder.starts_with("./")) folder.erase(0, 2);
    if (!folder.ends_with('/')) folder += '/';
    return {baseNameOf(colour), baseNameOf(plain), folder};
}

// What the finished run wrote, for the terminal after the screen.
std::string writtenLine(Console& console, const DosNames& names, const Request& request,
                        const Host& host, const Scan& scan, const Bulletin& bulletin,
                        const History& history) {
    WrittenBulletins written = writtenBulletins(names, host.bulletinBase);
    std::string note = history.file ? historyWrittenNote(history.runs) : "";
    std::optional<TopKind> top = request.longOptions.top;
    if (top && history.since && *top == TopKind::New) {
        std::size_t files = bulletin.topRows.size() + static_cast<std::size_t>(bulletin.moreRows);
        return topListWrittenLine(written, *top, files,
                                  sinceTime(console, *history.since, scan.timing.startedAt)) +
               note;
    }
    if (top) return topListWrittenLine(written, *top, bulletin.topRows.size()) + note;
    return overviewWrittenLine(written, scan.statistics.totals.files, bulletin.rows.size()) + note;
}

struct Outcome {
    int status;
    std::string closingLine;
};

// request -> host -> scan -> bulletin -> replacement.
Outcome runSequence(Console& console, ProgramEnvironment& environment, RunProgress& progress) {
    DosNames names(environment.workingDirectory, environment.variables);
    ColourScheme scheme = selectColourScheme(console.isMonochrome());
    console.startSecondTick([&console] { pollAbortKey(console); });
    Staged<Request> asked = readRequest(console, environment, progress);
    if (const int* status = std::get_if<int>(&asked)) return {*status, ""};
    const Request& request = std::get<Request>(asked);
    Staged<Host> found = readHost(console, environment, names, request);
    if (const int* status = std::get_if<int>(&found)) return {*status, ""};
    const Host& host = std::get<Host>(found);
    History history = openedHistory(console, names, environment, request, host);
    Scan scan = scanWithStatus(console, names, scheme, request, host, history, progress);
    if (history.follower != nullptr) history.file->endFollowing();
    if (!progress.quiet) {
        drawWritingWindow(console, scheme, host.bulletinBase + ".BBS/.SCR");
        console.refresh();
    }
    compareWithBaseline(history, request, scan);
    Bulletin bulletin = makeBulletin(console, names, request, host, scan, history);
    std::optional<RunFigures> figures =
        figuresOf(console, names, request, host, scan, bulletin, history);
    replaceBulletins(console, names, environment, request, host, scan, bulletin, std::move(figures),
                     history, progress);
    console.takeSignal();
    console.stopSecondTick();
    if (!progress.quiet) {
        console.setColour(7, 0);
        console.clearScreen();
    }
    return {exit_status::success,
            writtenLine(console, names, request, host, scan, bulletin, history)};
}

// The report of a run that a RunStop ended, and the line that says so.
Outcome reportOf(Console& console, const RunStop& failure, const RunProgress& progress) {
    // A signal that interrupted a system call is what ended the run, not
    // the failure that the interrupted call then returned.
    int signalNumber = failure.kind() == StopKind::Signal ? 0 : console.takeSignalNumber();
    RunStop stop = signalNumber != 0 ? RunStop::signal(signalNumber) : failure;
    std::string closingLine = reportLine(stop);
    if (closingLine.empty()) closingLine = stoppedLine(progress.replaced);
    try {
        return {reportStop(console, stop, progress.quiet), closingLine};
    } catch (const RunStop& during) {
        // A signal while a report waits ends the run at once.
        int status = during.kind() == StopKind::Signal
                         ? exit_status::signalBase + during.signalNumber()
                         : exit_status::standardReport;
        return {status, closingLine};
    }
}

}  // namespace

int runProgram(ProgramEnvironment& environment) {
    Console console(environment.terminal, environment.keyboard, environment.clock,
                    environment.signals);
    RunProgress progress;
    Outcome outcome;
    try {
        outcome = runSequence(console, environment, progress);
    } catch (const RunStop& failure) {
        outcome = reportOf(console, failure, progress);
    }
    console.stopSecondTick();
    console.refresh();
    // The screen is given back empty: what became of the run stays in view.
    if (progress.statusShown) console.closingLine(outcome.closingLine);
    warnOfLeftBehind(environment.errors, environment.outputFiles.takeLeftBehind());
    return outcome.status;
}

}  // namespace tally
