// The command line: the tail rebuilt from the arguments, its tokens, and the
// parse into RunOptions or a numbered command-line error.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/area_filter.h"

namespace tally {

struct RunOptions {
    std::string bulletinName;
    AreaFilter areas;
    std::int16_t conference = 0;
    bool quiet = false;
};

enum class CommandLineError {
    UndefinedError = 0,
    TooManyArguments = 1,
    RepeatedConferenceSwitch = 2,
    RepeatedAreaSelection = 3,
    EmptyAreaSelection = 4,
    RepeatedBulletinName = 5,
    MissingBulletinName = 6,
    InvalidBulletinName = 7,
    ConferenceTooHigh = 8,
    RepeatedQuietSwitch = 9,  // the last: the table of texts is checked against it
};

// How the rules read a word that a typo may explain. The run goes on as
// the rules say; the driver warns.
enum class Misreading {
    AreaNotANumber,          // word: the item; readAs: its number
    ConferenceNotANumber,    // word: the text after the colon; readAs: its number
    NameCut,                 // word: the name given; readAs: the name kept
    AreasDropped,            // word: the first item past the capacity
    AreaNotOnBoard,          // word: the area; readAs: the board's count of areas
    ExcludedAreaNotOnBoard,  // the last: the table of texts is checked against it
};

struct MisreadWord {
    Misreading kind;
    std::string word;
    std::string readAs;

    bool operator==(const MisreadWord&) const = default;
};

// The options as far as the parse got, and the error that stopped it, if any.
struct ParsedCommandLine {
    RunOptions options;
    std::optional<CommandLineError> error;
    std::vector<MisreadWord> misread;
    // The area list's items that are numbers as written, in list order.
    std::vector<std::int16_t> writtenAreas;
};

// The arguments joined with single blanks, leading blanks removed, upper-cased.
std::string commandTail(const std::vector<std::string>& arguments);
// A number beyond 16 bits throws failure 6, "Overflow".
ParsedCommandLine parseCommandLine(std::string_view tail);
// The written areas that the board, with areas 1 to `fileAreaCount`, lacks.
std::vector<MisreadWord> areasNotOnBoard(const ParsedCommandLine& parsed, int fileAreaCount);

}  // namespace tally
