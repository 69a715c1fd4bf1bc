// The one decision about output, made once at start-up: a real terminal
// (stdout a terminal, TERM set and not "dumb") or plain lines; and the
// process's environment variables that it and the run read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "console/devices.h"

namespace tally {

std::map<std::string, std::string> environmentVariables();

// NO_COLOR set and not empty, or a TERM known to have no colours.
bool wantsMonochrome(const std::map<std::string, std::string>& variables);
bool isCapableTerminal(int fd, const std::map<std::string, std::string>& variables);
struct OpenedTerminal {
    std::unique_ptr<Terminal> terminal;
    // What the terminal session writes whenever it leaves the terminal.
    std::string_view leavingBytes;
};
OpenedTerminal openTerminal(int fd, const std::map<std::string, std::string>& variables);

}  // namespace tally
