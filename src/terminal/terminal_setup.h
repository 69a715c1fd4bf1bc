// The one decision about output, made once at start-up: a real terminal
// (stdout a terminal, TERM set and not "dumb") or plain lines; and the
// process's environment variables that it and the run read.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace tally {

// The terminal's own variables.
inline constexpr std::array<std::string_view, 2> terminalVariables = {"TERM", "NO_COLOR"};

// The variables of the process's environment that `names` names or that
// start with one of `prefixes`: those the program reads, and no others.
std::map<std::string, std::string> environmentVariables(
    std::span<const std::string_view> names, std::span<const std::string_view> prefixes = {});

// NO_COLOR set and not empty, or a TERM known to have no colours.
bool wantsMonochrome(const std::map<std::string, std::string>& variables);
bool isCapableTerminal(int fd, const std::map<std::string, std::string>& variables);
// A terminal of any kind, one that shows no colour too.
bool isTerminal(int fd);
struct OpenedTerminal {
    std::unique_ptr<Terminal> terminal;
    // What the terminal session writes whenever it leaves the terminal.
    std::string_view leavingBytes;
};
OpenedTerminal openTerminal(int fd, const std::map<std::string, std::string>& variables);

}  // namespace tally
