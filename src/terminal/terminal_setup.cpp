/*
 * Picks the output device at start-up from a descriptor and a map of variables handed in; only
 * environmentVariables looks at the process's environment itself. openTerminal asks
 * isCapableTerminal first, and just a capable terminal goes on to the monochrome question. An
 * absent variable and an empty one count the same in these decisions, since both are looked up as
 * "".
 */
#include "terminal/terminal_setup.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "terminal/ansi_terminal.h"
#include "terminal/plain_terminal.h"

namespace tally {

namespace {

std::string variable(const std::map<std::string, std::string>& variables, const std::string& name) {
    auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
}

// Terminal types of the classic monochrome terminals, and the usual suffixes
// of monochrome variants ("xterm-mono", "linux-m").
bool termHasNoColours(std::string_view term) {
    constexpr std::array<std::string_view, 6> monochromeTerms = {"vt52",  "vt100", "vt102",
                                                                 "vt220", "vt320", "vt420"};
    for (std::string_view name : monochromeTerms) {
        if (term == name) return true;
    }
    return term.ends_with("-mono") || term.ends_with("-m");
}

}  // namespace

bool wantsMonochrome(const std::map<std::string, std::string>& variables) {
    return !variable(variables, "NO_COLOR").empty() ||
           termHasNoColours(variable(variables, "TERM"));
}

bool isCapableTerminal(int fd, const std::map<std::string, std::string>& variables) {
    std::string term = variable(variables, "TERM");
    return isatty(fd) && !term.empty() && term != "dumb";
}

bool isTerminal(int fd) {
    return isatty(fd) != 0;
}

OpenedTerminal openTerminal(int fd, const std::map<std::string, std::string>& variables) {
    // The plain terminal is paired with empty leaving bytes, so no escape sequence is handed over
    // for a file or a dumb terminal.
    if (!isCapableTerminal(fd, variables)) return {std::make_unique<PlainTerminal>(fd), {}};
    return {std::make_unique<AnsiTerminal>(fd, wantsMonochrome(variables)),
            AnsiTerminal::leavingBytes};
}

std::map<std::string, std::string> environmentVariables(
    std::span<const std::string_view> names, std::span<const std::string_view> prefixes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view text(*entry);
        std::size_t equals = text.find('=');
        // An entry without "=" has no name to match and is passed over.
        if (equals == std::string_view::npos) continue;
        std::string_view name = text.substr(0, equals);
        bool read = std::find(names.begin(), names.end(), name) != names.end() ||
                    std::any_of(prefixes.begin(), prefixes.end(), [name](std::string_view prefix) {
                        return name.starts_with(prefix);
                    });
        // Only the first "=" splits, so "A=b=c" gives A the value "b=c". emplace leaves a key it
        // already holds alone: of two entries with one name the first counts.
        if (read) variables.emplace(name, text.substr(equals + 1));
    }
    return variables;
}

}  // namespace tally
