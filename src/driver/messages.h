// What the program says outside its full-screen displays: the version line,
// the usage screen, the command-line errors, and the wait that keeps a
// message readable before the run ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bulletin/list_kinds.h"
#include "console/console.h"
#include "driver/command_line.h"
#include "files/output_file.h"

namespace tally {

void showBanner(Console& console);
void showUsage(Console& console);
// One line for each long option, after the usage screen.
void showLongOptions(Console& console);
// On stderr, after the version line: what is wrong with a long option.
void showOptionFault(Console& console, ErrorStream& errors, std::string_view fault);
// The display with the echoed tail and the blinking message, then the wait.
void showCommandLineError(Console& console, CommandLineError error, std::string_view tail);
std::string_view commandLineErrorText(CommandLineError error);
// What a word was read as, for a warning.
std::string misreadingText(const MisreadWord& misread);
// On stderr, one line for each: the run goes on as the rules read it.
void warnOfMisreadings(Console& console, ErrorStream& errors,
                       const std::vector<MisreadWord>& misread);
// On stderr, one line for each temporary file the run could not remove.
void warnOfLeftBehind(ErrorStream& errors, const std::vector<LeftBehind>& files);
// The bulletin files of a finished run as its closing line names them: the
// names of this machine, in their folder ("BULLETIN/").
struct WrittenBulletins {
    std::string colourName;
    std::string plainName;
    std::string folder;
};
// The closing line after the status screen: what a finished run wrote.
std::string overviewWrittenLine(const WrittenBulletins& written, long long files,
                                std::size_t areaRows);
// `files`: the list's rows, or every file since the time it reckons from
// for a kind whose line ends with that time, `since`.
std::string listWrittenLine(const WrittenBulletins& written, const ListKindRow& kind,
                            std::size_t files, std::string_view since = {});
// The writing window's line while the run records itself in the history.
inline constexpr std::string_view recordingText = "Recording the history";
// What a run that recorded itself in the history adds to its closing line.
std::string historyWrittenNote(std::int64_t run);
// ... or that it was stopped, and which bulletins are in place.
std::string_view stoppedLine(bool newBulletinsInPlace);
// Returns once that many seconds have passed; at once when nobody watches.
void waitSeconds(Console& console, int seconds);

}  // namespace tally
