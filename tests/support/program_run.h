// One in-process run of the program with fake devices.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "files/replacement_file.h"
#include "support/fake_devices.h"

namespace tally::testing {

struct ProgramRun {
    FakeTerminal terminal;
    FakeClock clock;
    FakeKeyboard keyboard{clock};
    FakeSignals signals;
    FakeErrorStream errors;
    std::map<std::string, std::string> variables;
    std::string workingDirectory = ".";
    ReplacementFiles realFiles;
    OutputFiles* outputFiles = &realFiles;

    int run(std::vector<std::string> arguments);
};

}  // namespace tally::testing
