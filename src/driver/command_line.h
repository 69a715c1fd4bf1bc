// The command line: the tail rebuilt from the arguments, its tokens, and the
// parse into RunOptions or a numbered command-line error.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tally {

enum class AreaMode { All, Include, Exclude };

struct RunOptions {
    std::string bulletinName;
    std::array<std::int16_t, 30> areaNumbers{};  // list order; unfilled slots hold 0
    AreaMode areaMode = AreaMode::All;
    std::int16_t conference = 0;
    bool quiet = false;

    // True when the area selection lets the area into the bulletin.
    bool selectsArea(int area) const;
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
    RepeatedQuietSwitch = 9,
};

// How the rules read a word that a typo may explain. The run goes on as
// the rules say; the driver warns.
enum class Misreading {
    AreaNotANumber,        // word: the item; readAs: its number
    ConferenceNotANumber,  // word: the text after the colon; readAs: its number
    NameCut,               // word: the name given; readAs: the name kept
    AreasDropped,          // word: the first item past the capacity
    AreaNotOnBoard,        // word: the area; readAs: the board's count of areas
    ExcludedAreaNotOnBoard,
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
// At most `capacity` tokens; a full count means the tail held more.
std::vector<std::string> splitCommandTail(std::string_view tail, std::size_t capacity);
// The numbers of at most `capacity` items separated by commas or semicolons.
std::vector<std::int16_t> splitAreaList(std::string_view list, std::size_t capacity);
std::string normaliseBulletinName(std::string_view name);
bool isValidBulletinName(std::string_view name);
// A number beyond 16 bits throws failure 6, "Overflow".
ParsedCommandLine parseCommandLine(std::string_view tail);
// The written areas that the board, with areas 1 to `fileAreaCount`, lacks.
std::vector<MisreadWord> areasNotOnBoard(const ParsedCommandLine& parsed, int fileAreaCount);

}  // namespace tally
