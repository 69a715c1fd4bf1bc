/*
 * Runs the program in this process on the fakes held in ProgramRun, so a test scripts keys and
 * variables before the call and reads lines and errors afterwards.
 */
#include "support/program_run.h"

#include "driver/run_sequence.h"

namespace tally::testing {

int ProgramRun::run(std::vector<std::string> arguments) {
    ProgramEnvironment environment{
        .arguments = std::move(arguments),
        .variables = variables,
        .workingDirectory = workingDirectory,
        .terminal = terminal,
        .keyboard = keyboard,
        .clock = clock,
        .signals = signals,
        .errors = errors,
        .outputFiles = *outputFiles,
    };
    return runProgram(environment);
}

}  // namespace tally::testing
