// tallyman: writes the file-database statistics bulletin of a BBS host.
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "platform/replacement_file.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"
#include "platform/system_clock.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_setup.h"

extern char** environ;

namespace {

std::map<std::string, std::string> environmentVariables() {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text(*entry);
        std::size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return variables;
}

}  // namespace

int main(int argc, char** argv) {
    tally::openClosedStandardDescriptors();
    tally::signals::Watch signalWatch;
    std::map<std::string, std::string> variables = environmentVariables();
    tally::TerminalKeyboard keyboard;
    std::unique_ptr<tally::Terminal> terminal = tally::openTerminal(STDOUT_FILENO, variables);
    tally::SystemClock clock;
    tally::ReplacementFiles outputFiles;
    tally::ProgramEnvironment environment{
        .arguments = std::vector<std::string>(argv + 1, argv + argc),
        .variables = variables,
        .workingDirectory = ".",
        .terminal = *terminal,
        .keyboard = keyboard,
        .clock = clock,
        .outputFiles = outputFiles,
    };
    return tally::runProgram(environment);
}
