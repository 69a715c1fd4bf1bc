// runProgram is the whole life of one run: the fixed order of its stages,
// the state they pass on, and the one place where an early end is reported.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/devices.h"
#include "files/output_file.h"

namespace tally {

struct ProgramEnvironment {
    std::vector<std::string> arguments;  // without the program's name
    std::map<std::string, std::string> variables;
    std::string workingDirectory;  // where the host's files are
    Terminal& terminal;
    Keyboard& keyboard;
    Clock& clock;
    Signals& signals;
    ErrorStream& errors;
    OutputFiles& outputFiles;
};

// The environment's variables the run reads, besides the terminal's: the
// node number's, and the drives' by their prefix.
extern const std::array<std::string_view, 1> runVariables;
extern const std::array<std::string_view, 1> runVariablePrefixes;

// Runs the program and returns its exit status.
int runProgram(ProgramEnvironment& environment);

}  // namespace tally
