// Any bytes as the command line, NUL bytes splitting the arguments: a run
// with no host files, so it ends at the parse, the error display or the
// first missing file. It must never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static tally::testing::TempDir emptyBoard;
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    tally::testing::ProgramRun run;
    run.terminal.viewer = false;
    run.workingDirectory = emptyBoard.path();
    int status = run.run(arguments);
    if (status < 0 || status > 5) __builtin_trap();  // no signal was sent
    return 0;
}
