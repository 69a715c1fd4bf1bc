#include "driver/run_sequence.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <variant>

#include "bulletin/bulletin.h"
#include "bulletin/output_transaction.h"
#include "console/console.h"
#include "core/conversions.h"
#include "core/cp437.h"
#include "core/run_stop.h"
#include "core/sha1.h"
#include "driver/command_line.h"
#include "driver/history_stage.h"
#include "driver/layout_stage.h"
#include "driver/long_options.h"
#include "driver/messages.h"
#include "driver/output_clashes.h"
#include "driver/reports.h"
#include "driver/run_plan.h"
#include "files/dos_names.h"
#include "files/file_identity.h"
#include "files/path_parts.h"
#include "history/since_lists.h"
#include "host/catalogue_scan.h"
#include "host/host_files.h"
#include "screens/colour_scheme.h"
#include "screens/status_window.h"
#include "screens/writing_window.h"

namespace tally {

const std::array<std::string_view, 1> runVariables = {nodeNumberVariable};
const std::array<std::string_view, 1> runVariablePrefixes = {drivePrefix};

namespace {

// What the command line asks for, and what the run makes of it.
struct Request {
    LongOptions longOptions;
    std::string tail;
    ParsedCommandLine parsed;
    RunPlan plan;
    LayoutTemplate layout;

    const RunOptions& options() const { return parsed.options; }
};

// The host's side of the run: its configuration, where the bulletin goes,
// and the selection among the board's own areas.
struct Host {
    HostConfig config;
    std::string bulletinBase;  // the bulletin's DOS name without its suffix
    AreaFilter areas;
};

// What every stage after the host's files reads.
struct Run {
    Console& console;
    const DosNames& names;
    ProgramEnvironment& environment;
    const Request& request;
    const Host& host;

    const RunPlan& plan() const { return request.plan; }
};

struct ScanTiming {
    std::int64_t startedAt = 0;  // seconds since 1970-01-01 UTC
    double seconds = 0;
};

struct Scan {
    ScanResult statistics;
    std::vector<ListRow> top;  // best first; none without a list of the scan
    ScanTiming timing;
    EntryStates states;  // where the history keeps them
};

// The history of --history, open from before the scan to the record.
struct History {
    std::unique_ptr<RunHistory> file;
    // The scan's entries go to the history as it reads them, where the
    // plan has them followed and the history is not new; else to Scan::states.
    StateSink* follower = nullptr;
};

// What the run made, for the figures, the replacement and the closing line.
struct Made {
    const Scan& scan;
    const Bulletin& bulletin;
    const Comparison* compared;  // null without a comparison with the baseline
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

// A template's fault, for the person who typed the command.
int showTemplateFault(Console& console, ErrorStream& errors, const PlannedTemplate& planned,
                      const TemplateFault& fault) {
    console.refresh();
    errors.write(faultLine(planned.shownName(), fault));
    return exit_status::commandLineError;
}

// The template, then the plan that may compare for it; a fault in either
// ends the run before the host's files are read.
std::optional<int> readLayoutAndPlan(Console& console, const ProgramEnvironment& environment,
                                     Request& request) {
    const LongOptions& options = request.longOptions;
    PlannedTemplate planned = plannedTemplate(options, environment.workingDirectory);
    if (auto fault = readLayout(planned, request.layout)) {
        return showTemplateFault(console, environment.errors, planned, *fault);
    }
    request.plan =
        makeRunPlan(options, environment.workingDirectory, readsBaseline(request.layout));
    if (auto fault = unmetNeed(request.layout, request.plan)) {
        return showTemplateFault(console, environment.errors, planned, *fault);
    }
    return std::nullopt;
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
    if (const std::string& given = split.options.checkTemplatePath; !given.empty()) {
        console.refresh();
        PlannedTemplate checked{given, pathFrom(environment.workingDirectory, given), ""};
        return checkTemplate(checked, environment.errors);
    }
    Request request{split.options, commandTail(split.rest), {}, {}, {}};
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
    if (std::optional<int> status = readLayoutAndPlan(console, environment, request)) {
        return *status;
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
std::string findClash(const DosNames& names, const RunPlan& plan, const Host& host) {
    const std::string& base = host.bulletinBase;
    std::vector<NamedFile> outputs = {
        {"the colour bulletin " + base + ".SCR", resolvedPath(names, base + ".SCR")},
        {"the plain bulletin " + base + ".BBS", resolvedPath(names, base + ".BBS")},
    };
    for (const PlannedOutput* file : plan.files()) {
        outputs.push_back({file->shownName(), file->path});
    }
    std::vector<NamedFile> readFiles;
    std::string catalogue = host.config.catalogueDir + std::string(catalogueName);
    for (std::string name : {std::string(configurationName), std::string(conferencesName),
                             std::string(fileAreasName), catalogue}) {
        readFiles.push_back({"the host's file " + name, resolvedPath(names, name)});
    }
    if (!plan.layout.given.empty()) {
        readFiles.push_back({"'--template=" + printable(plan.layout.given) + "'", plan.layout.path,
                             "the template is only read"});
    }
    return findOutputClash(outputs, readFiles);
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
    if (std::string clash = findClash(names, request.plan, host); !clash.empty()) {
        showOptionFault(console, environment.errors, clash);
        return exit_status::commandLineError;
    }
    return host;
}

// The history of --history, checked before the scan: a file that cannot
// be this board's history ends the run with nothing changed.
History openedHistory(const Run& run) {
    History history;
    const RunPlan& plan = run.plan();
    if (!plan.history) return history;
    history.file = openHistory(run.console, run.names, *plan.history, run.host.config);
    if (plan.recording == Recording::Followed) history.follower = history.file->follow();
    return history;
}

// The scan, with the status screen unless the run is quiet.
ScanResult scanned(const Run& run, const ColourScheme& scheme, const ScanKeepers& keepers,
                   RunProgress& progress) {
    const HostConfig& config = run.host.config;
    if (progress.quiet) {
        return scanCatalogue(run.names, config.catalogueDir, run.console, nullptr, keepers);
    }
    StatusWindow window(run.console, scheme, config.nodeNumber);
    window.open();
    progress.statusShown = true;
    ScanResult result =
        scanCatalogue(run.names, config.catalogueDir, run.console, &window, keepers);
    run.console.refresh();
    return result;
}

Scan scanWithStatus(const Run& run, const ColourScheme& scheme, const History& history,
                    RunProgress& progress) {
    const RunPlan& plan = run.plan();
    std::optional<TopFiles> top;
    if (plan.scansList()) top.emplace(plan.list->rankBy, plan.rows, run.host.areas);
    EntryStates states;
    StateSink* sink = history.follower;
    if (history.file && sink == nullptr) sink = &states;
    ScanKeepers keepers{top ? &*top : nullptr, sink};
    ScanTiming timing{run.console.unixSeconds(), 0};
    double start = run.console.steadySeconds();
    // Made in place: the totals of every area slot are a few pages, and a
    // short run feels each page it clears or copies.
    Scan scan{scanned(run, scheme, keepers, progress), {}, timing, std::move(states)};
    scan.timing.seconds = run.console.steadySeconds() - start;
    if (top) scan.top = top->listed();
    return scan;
}

// The catalogue against the baseline, where a list or a companion shows it.
std::optional<Comparison> compareWithBaseline(const Run& run, const History& history,
                                              const Scan& scan) {
    const RunPlan& plan = run.plan();
    if (!plan.comparesWithBaseline) return std::nullopt;
    std::int64_t now = scan.timing.startedAt;
    std::optional<RecordedRun> baseline = history.file->baseline(now, plan.sinceDays);
    Comparison compared{scan.states, history.file->since(scan.states, baseline), {}, {}, {}, {}};
    if (plan.datesNewFiles) compared.firstSeen = history.file->firstSeen(compared.since, now);
    if (plan.announcement) {
        // Its own reckoning: --since does not change what is announced.
        compared.announced = history.file->announcedBefore(plan.announcement->tag);
        const std::optional<RecordedRun>& since = compared.announced.since;
        // The entries' match with the latest state is the baseline's comparison's.
        compared.sinceAnnounced = since && compared.since.baseline
                                      ? history.file->sinceRun(compared.since, *since)
                                      : compared.since;
        compared.announcedSeen = history.file->firstSeen(*compared.sinceAnnounced, now);
    }
    return compared;
}

// When the history's lists reckon from: the baseline, or this run on a
// history's first.
std::string sinceTime(Console& console, const SinceBaseline& since, std::int64_t now) {
    return console.localMinute(since.baseline ? since.baseline->time : now);
}

// The rows of a list the history makes, dated by their arrival where the
// kind tells it; how many it had no room for goes to the bulletin.
Bulletin historyList(const Run& run, const Scan& scan, const Comparison& compared) {
    const RunPlan& plan = run.plan();
    SinceList listed =
        plan.list->firstSeen
            ? newFiles(scan.states, compared.since, compared.firstSeen, plan.rows, run.host.areas)
            : hotFiles(scan.states, compared.since, plan.rows, run.host.areas);
    Bulletin bulletin;
    bulletin.listRows = namedRows(run.console, run.names, std::move(listed.files));
    bulletin.moreRows = listed.more;
    return bulletin;
}

std::vector<OverviewRow> overviewRowsOf(const Run& run, const Scan& scan) {
    return overviewRows(run.console, run.names, scan.statistics, run.host.areas,
                        run.host.config.fileAreaCount);
}

// The bulletin's rows: the overview's, or the list's (and the areas' where
// the template shows them too).
Bulletin bulletinRows(const Run& run, const Scan& scan, const Comparison* compared) {
    const RunPlan& plan = run.plan();
    Bulletin bulletin;
    if (plan.listsSince()) {
        bulletin = historyList(run, scan, *compared);
    } else if (plan.list != nullptr) {
        bulletin.listRows = namedRows(run.console, run.names, scan.top);
    }
    if (plan.list == nullptr || run.request.layout.usesAreas) {
        bulletin.rows = overviewRowsOf(run, scan);
    }
    return bulletin;
}

BulletinFacts bulletinFacts(const Run& run, const Scan& scan, const Comparison* compared,
                            const Bulletin& bulletin) {
    const RunPlan& plan = run.plan();
    std::int64_t now = scan.timing.startedAt;
    BulletinFacts facts{
        .bbsName = run.host.config.bbsName,
        .bulletinName = run.request.options().bulletinName,
        .conference = run.request.options().conference,
        .generated = now,
        .catalogueEntries = scan.statistics.entryCount,
        .title = plan.list == nullptr
                     ? std::string(overviewTitle)
                     : listTitle(*plan.list, plan.rows, static_cast<int>(bulletin.listRows.size())),
        .totals = scan.statistics.totals,
        .baseline = std::nullopt,
        .from = std::nullopt,
    };
    if (compared != nullptr) {
        const std::optional<RecordedRun>& baseline = compared->since.baseline;
        if (baseline) facts.baseline = baseline->time;
        facts.from = baseline ? baseline->time : now;
    }
    return facts;
}

// The bulletins' zone, as the console's clock has it.
class ConsoleZone : public LocalZone {
  public:
    explicit ConsoleZone(Console& console) : console_(console) {}
    int utcOffset(std::int64_t unixSeconds) override { return console_.utcOffset(unixSeconds); }

  private:
    Console& console_;
};

// The bulletin laid out by the run's template; a bulletin too large for it
// ends the run with nothing written.
Staged<Bulletin> makeBulletin(const Run& run, const Scan& scan, const Comparison* compared) {
    Bulletin bulletin = bulletinRows(run, scan, compared);
    ConsoleZone zone(run.console);
    BulletinFacts facts = bulletinFacts(run, scan, compared, bulletin);
    if (auto fault = layBulletin(run.request.layout, facts, zone, bulletin)) {
        return showTemplateFault(run.console, run.environment.errors, run.plan().layout, *fault);
    }
    return bulletin;
}

// What the history adds to the figures: the counts since the baseline and
// the runs before for the JSON (the metrics show neither), the feed's new
// files. The chart's days come with the record.
void addHistoryFigures(const Run& run, const Made& made, RunHistory& history, RunFigures& figures) {
    const RunPlan& plan = run.plan();
    const Scan& scan = made.scan;
    if (plan.writes(OutputKind::Json)) {
        const TotalsAt now{scan.timing.startedAt, scan.statistics.totals,
                           cp437ToUtf8(run.request.options().bulletinName)};
        figures.since = sinceFigures(*made.compared, plan.sinceDays);
        figures.history = recentTotals(history, now, plan.sinceDays);
    }
    if (plan.writes(OutputKind::Feed)) {
        std::vector<ListRow> none;
        bool listsNew = plan.list != nullptr && plan.list->firstSeen;
        figures.feed = feedFigures(run.console, run.names, *made.compared, run.host.areas,
                                   listsNew ? made.bulletin.listRows : none);
        figures.feed->selfUrl = plan.feedUrl;
        figures.feed->pageUrl = plan.pageUrl;
    }
}

// The figures of the companions, if the plan has any; a list's run reads
// the overview's rows for them.
std::optional<RunFigures> figuresOf(const Run& run, const Made& made, const History& history) {
    const RunPlan& plan = run.plan();
    if (!plan.writesFigures()) return std::nullopt;
    const Scan& scan = made.scan;
    RunFigures figures{
        .bbsName = run.host.config.bbsName,
        .bulletin = run.request.options().bulletinName,
        .conference = run.request.options().conference,
        .generatedAt = scan.timing.startedAt,
        .areas = plan.list != nullptr && !run.request.layout.usesAreas ? overviewRowsOf(run, scan)
                                                                       : made.bulletin.rows,
        .total = scan.statistics.totals,
        .catalogueEntries = scan.statistics.entryCount,
        .scanSeconds = scan.timing.seconds,
        .list = plan.list,
        .top = made.bulletin.listRows,
        .since = std::nullopt,
        .historyRuns = std::nullopt,
        .history = std::nullopt,
        .feed = std::nullopt,
        .chart = std::nullopt,
        .announcement = std::nullopt,
    };
    if (history.file) addHistoryFigures(run, made, *history.file, figures);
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
std::int64_t recordRun(const Run& run, const Scan& scan, RunHistory& history) {
    const HostConfig& config = run.host.config;
    RunRecord record = runRecord(run.console, run.names, scan.statistics, config.fileAreaCount);
    record.time = scan.timing.startedAt;
    record.bulletin = run.request.options().bulletinName;
    CatalogueRead again(run.console, run.names, config.catalogueDir);
    return history.record(record, {scan.states, again});
}

// The run's announcement of the new files, once its record has its number:
// added to the record, to become final with it.
Announcement announce(const Run& run, const Made& made, RunHistory& history) {
    std::int64_t now = made.scan.timing.startedAt;
    AnnouncedFiles announced =
        announcedFiles(run.console, run.names, *made.compared, run.host.areas);
    Announcement announcement{*run.plan().announcement, run.host.config.bbsName,
                              PacketTime{now, run.console.utcOffset(now)}, std::nullopt,
                              std::move(announced.files)};
    if (announced.since) announcement.since = run.console.localMinute(*announced.since);
    for (AnnouncedFile& file : announcement.files) {
        if (file.began == 0) file.began = history.recordedRun();
    }
    if (!announcement.files.empty()) {
        AnnouncementRecord record =
            announcementRecord(announcement, announcementParts(announcement));
        record.sinceRun = announced.sinceRun;
        history.recordAnnouncement(record);
    }
    return announcement;
}

// The history's part of the replacement: the record, and the chart of the
// runs recorded with it; returns the runs recorded.
std::int64_t recordWithFigures(const Run& run, const Made& made, RunHistory& history,
                               std::optional<RunFigures>& figures, const RunProgress& progress) {
    const Scan& scan = made.scan;
    // A first run of a large board writes for seconds.
    if (!progress.quiet) {
        drawWritingWindow(run.console, selectColourScheme(run.console.isMonochrome()),
                          recordingText);
        run.console.refresh();
    }
    // After the directory's hold: two runs never wait for each other in
    // turn. Before the figures, which count the runs as of this record.
    std::int64_t runs = recordRun(run, scan, history);
    if (figures && run.plan().announcement) figures->announcement = announce(run, made, history);
    if (figures) figures->historyRuns = runs;
    if (figures && run.plan().chartsRuns) {
        figures->chart = chartFigures(run.console, history, scan.timing.startedAt);
    }
    return runs;
}

// A name for the packet in `folder` that no file there has: 8 hex digits
// of its bytes' digest, counted on where one is taken.
std::string packetPath(const std::string& folder, std::string_view packet) {
    std::array<std::uint8_t, 20> digest = sha1(packet);
    std::uint32_t number = static_cast<std::uint32_t>(digest[0]) << 24 |
                           static_cast<std::uint32_t>(digest[1]) << 16 |
                           static_cast<std::uint32_t>(digest[2]) << 8 | digest[3];
    for (;; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "%08x.pkt", number);
        std::string path = folder + "/" + name;
        if (!identifyFile(path).exists) return path;
    }
}

// The new bulletins, and the files of figures beside them, in place of the
// old; with a history, the run's record becomes final with the pair.
// Returns the runs the history holds with this one's, if it has one.
std::optional<std::int64_t> replaceBulletins(const Run& run, const Made& made,
                                             std::optional<RunFigures> figures, History& history,
                                             RunProgress& progress) {
    BulletinFiles files(run.console, run.names, run.environment.outputFiles, run.host.bulletinBase);
    writeBulletin(run.console, files, made.bulletin);
    std::optional<std::int64_t> runs;
    std::optional<HistoryCommitment> commitment;
    if (history.file) {
        runs = recordWithFigures(run, made, *history.file, figures, progress);
        commitment.emplace(*history.file);
    }
    OutputTransaction transaction(files, run.environment.outputFiles,
                                  commitment ? &*commitment : nullptr);
    for (const PlannedOutput& output : run.plan().companions) {
        std::string contents = output.kind->write(*figures);
        if (contents.empty()) continue;
        const std::string path =
            output.kind->inFolder ? packetPath(output.path, contents) : output.path;
        transaction.addCompanion(
            output.given, path, contents,
            output.kind->beforeCommit ? Placement::BeforeCommit : Placement::AfterCommit);
    }
    // Flushing and renaming may keep us waiting on a slow disk.
    run.console.refresh();
    transaction.complete(run.console);
    progress.replaced = true;
    return runs;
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
std::string writtenLine(const Run& run, const Made& made, std::optional<std::int64_t> runs) {
    WrittenBulletins written = writtenBulletins(run.names, run.host.bulletinBase);
    std::string note = runs ? historyWrittenNote(*runs) : "";
    const ListKindRow* list = run.plan().list;
    const Bulletin& bulletin = made.bulletin;
    if (list == nullptr) {
        return overviewWrittenLine(written, made.scan.statistics.totals.files,
                                   bulletin.rows.size()) +
               note;
    }
    if (!list->writtenSince)
        return listWrittenLine(written, *list, bulletin.listRows.size()) + note;
    std::size_t files = bulletin.listRows.size() + static_cast<std::size_t>(bulletin.moreRows);
    std::string from = sinceTime(run.console, made.compared->since, made.scan.timing.startedAt);
    return listWrittenLine(written, *list, files, from) + note;
}

struct Outcome {
    int status;
    std::string closingLine;
};

// The stages after the host's files: history -> scan -> comparison ->
// bulletin -> figures -> replacement.
Outcome runMaking(const Run& run, const ColourScheme& scheme, RunProgress& progress) {
    History history = openedHistory(run);
    Scan scan = scanWithStatus(run, scheme, history, progress);
    if (!progress.quiet) {
        drawWritingWindow(run.console, scheme, run.host.bulletinBase + ".BBS/.SCR");
        run.console.refresh();
    }
    std::optional<Comparison> compared = compareWithBaseline(run, history, scan);
    const Comparison* comparison = compared ? &*compared : nullptr;
    Staged<Bulletin> laid = makeBulletin(run, scan, comparison);
    if (const int* status = std::get_if<int>(&laid))
        return {*status, std::string(stoppedLine(false))};
    const Bulletin& bulletin = std::get<Bulletin>(laid);
    Made made{scan, bulletin, comparison};
    std::optional<RunFigures> figures = figuresOf(run, made, history);
    std::optional<std::int64_t> runs =
        replaceBulletins(run, made, std::move(figures), history, progress);
    run.console.takeSignal();
    run.console.stopSecondTick();
    if (!progress.quiet) {
        run.console.setColour(7, 0);
        run.console.clearScreen();
    }
    return {exit_status::success, writtenLine(run, made, runs)};
}

// request -> host -> the rest.
Outcome runSequence(Console& console, ProgramEnvironment& environment, RunProgress& progress) {
    DosNames names(environment.workingDirectory, environment.variables);
    ColourScheme scheme = selectColourScheme(console.isMonochrome());
    console.startSecondTick([&console] { pollAbortKey(console); });
    Staged<Request> asked = readRequest(console, environment, progress);
    if (const int* status = std::get_if<int>(&asked)) return {*status, ""};
    const Request& request = std::get<Request>(asked);
    Staged<Host> found = readHost(console, environment, names, request);
    if (const int* status = std::get_if<int>(&found)) return {*status, ""};
    return runMaking({console, names, environment, request, std::get<Host>(found)}, scheme,
                     progress);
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
