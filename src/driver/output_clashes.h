// Before anything is written: no output of the run may be another output
// of it, nor a host file it reads, whatever names lead there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tally {

struct NamedFile {
    std::string shown;  // how a fault names it: "'--json=F'", "the colour bulletin B\N.SCR"
    std::string path;   // of this machine; "" where it could not be placed
    // Of a file the run reads: why no output may be it.
    std::string_view why = "a host file is never changed";
};

// What is wrong, for the option fault's line; "" when no two clash. Each
// output is compared with the outputs before it, then with the host files.
std::string findOutputClash(const std::vector<NamedFile>& outputs,
                            const std::vector<NamedFile>& hostFiles);

}  // namespace tally
