// tallyview: shows bulletin files the way a caller of the BBS sees them.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include "platform/output_fd.h"
#include "platform/terminal_setup.h"
#include "viewer/bulletin_view.h"

namespace {

std::map<std::string, std::string> displayVariables() {
    std::map<std::string, std::string> variables;
    for (const char* name : {"TERM", "NO_COLOR"}) {
        if (const char* value = std::getenv(name)) variables[name] = value;
    }
    return variables;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: tallyview FILE...\n";
        return 2;
    }
    std::map<std::string, std::string> variables = displayVariables();
    bool colour =
        tally::isCapableTerminal(STDOUT_FILENO, variables) && !tally::wantsMonochrome(variables);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::cerr << "tallyview: cannot read " << argv[i] << ": " << std::strerror(errno)
                      << "\n";
            status = 1;
            continue;
        }
        std::string bulletin((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
        tally::writeOut(STDOUT_FILENO, tally::renderBulletin(bulletin, colour));
    }
    return status;
}
