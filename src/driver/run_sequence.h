// runProgram is the whole life of one run: the fixed order of its stages,
// the state they pass on, and the one place where an early end is reported.
#pragma once

#include <map>
#include <string>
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

// Runs the program and returns its exit status.
int runProgram(ProgramEnvironment& environment);

}  // namespace tally
