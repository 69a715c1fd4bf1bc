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

// The options as far as the parse got, and the error that stopped it, if any.
struct ParsedCommandLine {
    RunOptions options;
    std::optional<CommandLineError> error;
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

}  // namespace tally
