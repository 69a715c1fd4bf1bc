#include "driver/messages.h"

#include <array>
#include <string>

#include "core/conversions.h"
#include "core/product.h"
#include "driver/long_options.h"
#include "files/file_errors.h"

namespace tally {

namespace {

constexpr std::array<std::string_view, 11> usageLines = {
    "",
    "[D:][\\path\\]TALLYMAN <display> [{+|-}area's] [-c:nnnn] [-q]",
    "",
    "<display>   The name of the bulletin to create; MUST be a valid DOS name,",
    "            the suffixes .BBS and .SCR are added automaticly.",
    "{+|-}areas  A maximum of 30 File-areas to inlude (+) or exclude (-)",
    "            from the bulletin. Separate with comma's or semicolons.",
    "-c:nnnn     Number of the conference where the bulletin is written,",
    "            the default conference is 0 (zero).",
    "-q          Keep Quiet, don't do any fancy screenwriting.",
    "",
};

// A warning's text around the word and what it was read as.
struct MisreadingText {
    std::string_view beforeWord;
    std::string_view beforeReading;
    std::string_view end;
};

constexpr std::array<MisreadingText, 6> misreadingTexts = {{
    {"'", "' in the area list is not a number; read as area ", ""},
    {"conference '", "' is not a number; read as ", ""},
    {"the bulletin name '", "' is cut to '", "'"},
    {"the area list holds more than 30 areas; '", "' and any after it are dropped", ""},
    {"area ", " is not on this board (", "); it gives no row"},
    {"area ", " is not on this board (", "); leaving it out changes nothing"},
}};
static_assert(misreadingTexts.size() ==
                  static_cast<std::size_t>(Misreading::ExcludedAreaNotOnBoard) + 1,
              "a text for each Misreading, in its order");

constexpr std::array<std::string_view, 2> stoppedLines = {
    "Stopped; the old bulletins are kept.",
    "Stopped; the new bulletins are in place.",
};

// "1 file", "12 files".
std::string counted(long long count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string writtenIn(const WrittenBulletins& written) {
    return written.colourName + " and " + written.plainName + " written in " + written.folder +
           ": ";
}

constexpr std::string_view warningPrefix = "tallyman: warning: ";

constexpr std::string_view optionFaultHint = "Try 'tallyman --help' for more information.";

constexpr std::array<std::string_view, 10> commandLineErrorTexts = {
    "UNDEFINED ERROR",
    "Too many arguments on command line",
    "Too many occurences of /C switch",
    "Too many occurences of area selections",
    "Area selection is empty",
    "Too many bulletin names",
    "No bulletin name on command line",
    "Bulletin name is not a valid DOS name",
    "Conference number too high",
    "Too many occurences of /Q switch",
};
static_assert(commandLineErrorTexts.size() ==
                  static_cast<std::size_t>(CommandLineError::RepeatedQuietSwitch) + 1,
              "a text for each CommandLineError, by its number");

}  // namespace

void showBanner(Console& console) {
    console.putText(versionText);
    console.putText(", ");
    console.putLine(makerNotice);
}

void showUsage(Console& console) {
    for (std::string_view line : usageLines) console.putLine(line);
}

void showLongOptions(Console& console) {
    for (const std::string& line : longOptionHelp()) console.putLine(line);
    console.putLine("");
}

void showOptionFault(Console& console, ErrorStream& errors, std::string_view fault) {
    console.refresh();
    errors.write("tallyman: " + std::string(fault) + "\n" + std::string(optionFaultHint) + "\n");
}

std::string misreadingText(const MisreadWord& misread) {
    const MisreadingText& text = misreadingTexts.at(static_cast<std::size_t>(misread.kind));
    std::string reading = printable(misread.readAs);
    if (misread.kind == Misreading::AreaNotOnBoard ||
        misread.kind == Misreading::ExcludedAreaNotOnBoard) {
        reading += reading == "1" ? " file area" : " file areas";
    }
    return std::string(text.beforeWord) + printable(misread.word) +
           std::string(text.beforeReading) + reading + std::string(text.end);
}

void warnOfMisreadings(Console& console, ErrorStream& errors,
                       const std::vector<MisreadWord>& misread) {
    if (misread.empty()) return;
    // After the version line, which may be on the same terminal.
    console.refresh();
    for (const MisreadWord& word : misread) {
        errors.write(std::string(warningPrefix) + misreadingText(word) + "\n");
    }
}

void warnOfLeftBehind(ErrorStream& errors, const std::vector<LeftBehind>& files) {
    for (const LeftBehind& file : files) {
        errors.write(std::string(warningPrefix) + "the temporary file " +
                     absolutePathOf(file.path) + " could not be removed (" + file.reason +
                     "); it may be removed by hand\n");
    }
}

std::string overviewWrittenLine(const WrittenBulletins& written, long long files,
                                std::size_t areaRows) {
    return writtenIn(written) + counted(files, "file", "files") + " in " +
           counted(static_cast<long long>(areaRows), "area", "areas");
}

std::string listWrittenLine(const WrittenBulletins& written, const ListKindRow& kind,
                            std::size_t files, std::string_view since) {
    return writtenIn(written) + std::string(kind.writtenBefore) +
           counted(static_cast<long long>(files), kind.writtenOne, kind.writtenMany) +
           std::string(kind.writtenAfter) + (kind.writtenSince ? std::string(since) : "");
}

std::string historyWrittenNote(std::int64_t run) {
    return "; history: run " + std::to_string(run);
}

std::string_view stoppedLine(bool newBulletinsInPlace) {
    return stoppedLines[newBulletinsInPlace ? 1 : 0];
}

std::string_view commandLineErrorText(CommandLineError error) {
    return commandLineErrorTexts.at(static_cast<std::size_t>(error));
}

void showCommandLineError(Console& console, CommandLineError error, std::string_view tail) {
    console.putLine("");
    console.putText("COMMAND LINE: ");
    console.putLine(tail);
    console.setColour(31, 0);
    console.putText(">> ");
    console.putText(commandLineErrorText(error));
    console.putLine(" <<");
    console.setColour(7, 0);
    waitSeconds(console, 10);
}

void waitSeconds(Console& console, int seconds) {
    if (!console.hasViewer()) return;
    console.refresh();
    console.step();
    waitFor(console, seconds, [] { return false; });
}

}  // namespace tally
