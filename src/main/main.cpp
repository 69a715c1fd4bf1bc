// tallyman: writes the file-database statistics bulletin of a BBS host.
#include <string>
#include <utility>
#include <vector>

#include "driver/run_sequence.h"
#include "files/replacement_file.h"
#include "terminal/signals.h"
#include "terminal/standard_descriptors.h"
#include "terminal/system_clock.h"
#include "terminal/terminal_keyboard.h"
#include "terminal/terminal_session.h"
#include "terminal/terminal_setup.h"

int main(int argc, char** argv) {
    tally::openClosedStandardDescriptors();
    tally::SignalWatch signals;
    std::vector<std::string_view> names(tally::terminalVariables.begin(),
                                        tally::terminalVariables.end());
    names.insert(names.end(), tally::runVariables.begin(), tally::runVariables.end());
    std::map<std::string, std::string> variables =
        tally::environmentVariables(names, tally::runVariablePrefixes);
    tally::OpenedTerminal opened = tally::openTerminal(tally::standardOutput, variables);
    tally::TerminalSession session(signals, opened.leavingBytes);
    tally::TerminalKeyboard keyboard(session);
    tally::SystemClock clock;
    tally::StandardError errors;
    tally::ReplacementFiles outputFiles;
    tally::ProgramEnvironment environment{
        .arguments = std::vector<std::string>(argv + 1, argv + argc),
        .variables = std::move(variables),
        .workingDirectory = ".",
        .terminal = *opened.terminal,
        .keyboard = keyboard,
        .clock = clock,
        .signals = signals,
        .errors = errors,
        .outputFiles = outputFiles,
    };
    return tally::runProgram(environment);
}
