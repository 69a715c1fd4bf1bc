// tallyman: writes the file-database statistics bulletin of a BBS host.
#include <string>
#include <vector>

#include "driver/run_sequence.h"
#include "platform/environment.h"
#include "platform/output_fd.h"
#include "platform/replacement_file.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"
#include "platform/system_clock.h"
#include "platform/terminal_keyboard.h"
#include "platform/terminal_session.h"
#include "platform/terminal_setup.h"

int main(int argc, char** argv) {
    tally::openClosedStandardDescriptors();
    tally::SignalWatch signals(tally::TerminalSession::leave, tally::TerminalSession::enter);
    std::map<std::string, std::string> variables = tally::environmentVariables();
    tally::TerminalSession session;
    tally::TerminalKeyboard keyboard(session);
    std::unique_ptr<tally::Terminal> terminal =
        tally::openTerminal(tally::standardOutput, variables);
    tally::SystemClock clock;
    tally::StandardError errors;
    tally::ReplacementFiles outputFiles;
    tally::ProgramEnvironment environment{
        .arguments = std::vector<std::string>(argv + 1, argv + argc),
        .variables = variables,
        .workingDirectory = ".",
        .terminal = *terminal,
        .keyboard = keyboard,
        .clock = clock,
        .signals = signals,
        .errors = errors,
        .outputFiles = outputFiles,
    };
    return tally::runProgram(environment);
}
