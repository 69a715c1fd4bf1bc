#include "bulletin/bulletin_writer.h"

#include <algorithm>
#include <memory>

#include "bulletin/bulletin_lines.h"
#include "bulletin/writing_window.h"
#include "console/conversions.h"
#include "driver/failures.h"

namespace tally {

namespace {

constexpr std::size_t areaRecordSize = 303;

// How long a run waits for another one that is replacing bulletins in the
// same directory (at each node's logoff, say) before it gives up.
constexpr double directoryPatience = 5;

// The hold on the bulletin directory, waited for while another run has it.
std::unique_ptr<OutputDirectory> holdDirectory(Console& console, OutputFiles& outputFiles,
                                               const std::string& path, const FileGuard& guard) {
    double start = console.clockSeconds();
    for (;;) {
        std::unique_ptr<OutputDirectory> held;
        guard.check(outputFiles.holdDirectory(path, held));
        if (held) return held;
        if (console.secondsSince(start) >= directoryPatience) guard.fail(PermissionDenied);
        console.step();
        console.pauseBriefly();
    }
}

// The two bulletin files, open together while the bulletin is written, and
// the hold on their directory from before the first is created until both
// have replaced the old ones.
class BulletinFiles {
  public:
    BulletinFiles(Console& console, const DosNames& names, OutputFiles& outputFiles,
                  std::string scrName, std::string bbsName)
        : scrName_(std::move(scrName)), bbsName_(std::move(bbsName)) {
        FileGuard scrOpen{1090, scrName_, GuardKind::AccessFailure};
        ResolvedName scrPath = names.resolve(scrName_);
        scrOpen.check(scrPath);
        directory_ = holdDirectory(console, outputFiles, scrPath.path, scrOpen);
        scr_ = open(names, outputFiles, scrOpen);
        bbs_ = open(names, outputFiles, {1095, bbsName_, GuardKind::AccessFailure});
    }

    // The colour bulletin's line first, then the plain one's.
    void WriteBulletinLine(const BulletinLine& line) {
        FileGuard{1250, scrName_, GuardKind::AccessFailure}.check(
            scr_->write(writeFileLine(line.scr)));
        FileGuard{1255, bbsName_, GuardKind::AccessFailure}.check(
            bbs_->write(writeFileLine(line.bbs)));
    }

    // Both files or neither: when the plain bulletin cannot take its place,
    // the colour one gives its place back.
    void closeAndReplace() {
        FileGuard scrClose{1130, scrName_, GuardKind::AccessFailure};
        FileGuard bbsClose{1135, bbsName_, GuardKind::AccessFailure};
        scrClose.check(scr_->close());
        bbsClose.check(bbs_->close());
        scrClose.check(scr_->replace());
        if (int failure = bbs_->replace()) {
            scr_->restore();
            bbsClose.fail(failure);
        }
        scr_.reset();
        bbs_.reset();
        bbsClose.check(directory_->flush());
        directory_.reset();
    }

  private:
    static std::unique_ptr<OutputFile> open(const DosNames& names, OutputFiles& outputFiles,
                                            const FileGuard& guard) {
        ResolvedName path = names.resolve(guard.displayName);
        guard.check(path);
        std::unique_ptr<OutputFile> file = outputFiles.make();
        guard.check(file->create(path.path));
        return file;
    }

    std::string scrName_;
    std::string bbsName_;
    std::unique_ptr<OutputDirectory> directory_;
    std::unique_ptr<OutputFile> scr_;
    std::unique_ptr<OutputFile> bbs_;
};

// FILEAREA.DAT while the area rows are written.
class FileAreas {
  public:
    explicit FileAreas(const DosNames& names) {
        ResolvedName path = names.resolve(fileAreasName);
        FileGuard guard{1100, fileAreasName, GuardKind::MissingFile};
        guard.check(path);
        guard.check(file_.open(path.path));
    }

    // The area's name, padded with blanks to 30 characters.
    std::string name(int area) {
        std::uint8_t record[areaRecordSize];
        std::int32_t offset = static_cast<std::int32_t>(areaRecordSize) * (area - 1);
        std::size_t present = 0;
        FileGuard{1110, fileAreasName, GuardKind::AccessFailure}.check(
            file_.readAt(offset, record, &present));
        // A record cut short by the end of the file names the area with what is there.
        std::size_t nameBytes = std::clamp<std::size_t>(present, 1, 31);
        std::string name = textField(std::span<const std::uint8_t>(record, nameBytes));
        name.resize(30, ' ');
        return name;
    }

    void close() { FileGuard{1120, fileAreasName, GuardKind::AccessFailure}.check(file_.close()); }

  private:
    ReadOnlyFile file_;
};

RowFigures areaFigures(const AreaFigures& area) {
    auto files = static_cast<std::int64_t>(area.files);
    auto size = static_cast<std::int64_t>(area.sizeTotal);
    return {files, size, size / files, static_cast<std::int64_t>(area.downloads)};
}

RowFigures totalFigures(const GrandTotals& totals) {
    std::int64_t average = totals.files == 0 ? 0 : totals.sizeTotal / totals.files;
    return {totals.files, totals.sizeTotal, average, totals.downloads};
}

void writeAreaRows(Console& console, const DosNames& names, BulletinFiles& files,
                   const BulletinInput& input) {
    FileAreas areas(names);
    int lastArea = std::min<int>(input.config.fileAreaCount, highestAreaSlot);
    for (int area = 1; area <= lastArea; ++area) {
        console.step();
        if (!areaGetsRow(area, input.options, input.statistics.areas)) continue;
        std::string name = areas.name(area);
        const AreaFigures& figures = input.statistics.areas[static_cast<std::size_t>(area)];
        files.WriteBulletinLine(areaRow(area, name, areaFigures(figures)));
    }
    areas.close();
}

}  // namespace

bool areaGetsRow(int area, const RunOptions& options, const AreaStats& areas) {
    bool listed = std::find(options.areaNumbers.begin(), options.areaNumbers.end(), area) !=
                  options.areaNumbers.end();
    if (listed && options.areaMode == AreaMode::Exclude) return false;
    if (!listed && options.areaMode == AreaMode::Include) return false;
    return areas[static_cast<std::size_t>(area)].counted;
}

void WriteBulletin(Console& console, const DosNames& names, OutputFiles& outputFiles,
                   const BulletinInput& input) {
    std::string base = input.bulletinDir + input.options.bulletinName;
    if (!input.options.quiet) {
        drawWritingWindow(console, input.scheme, base + ".BBS/.SCR");
        console.refresh();
    }
    BulletinFiles files(console, names, outputFiles, base + ".SCR", base + ".BBS");
    for (const BulletinLine& line : {topBorder(), titleLine(input.config.bbsName), thinRule(),
                                     headerLine1(), headerLine2(), emptyLine()}) {
        console.step();
        files.WriteBulletinLine(line);
    }
    writeAreaRows(console, names, files, input);
    for (const BulletinLine& line :
         {underlining(), grandTotalRow(totalFigures(input.statistics.totals)), bottomBorder()}) {
        console.step();
        files.WriteBulletinLine(line);
    }
    // Flushing and renaming may keep us waiting on a slow disk.
    console.refresh();
    files.closeAndReplace();
}

}  // namespace tally
