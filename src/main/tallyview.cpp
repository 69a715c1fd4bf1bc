// tallyview: shows bulletin files the way a caller of the BBS sees them, or
// writes one as a web page or as an ANSI file for other BBS software.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/product.h"
#include "platform/output_fd.h"
#include "platform/system_clock.h"
#include "platform/terminal_setup.h"
#include "viewer/ansi_file.h"
#include "viewer/bulletin_view.h"
#include "viewer/html_page.h"

namespace {

constexpr std::string_view usage =
    "usage: tallyview FILE...\n"
    "       tallyview --html FILE.SCR > PAGE.html\n"
    "       tallyview --ansi FILE.SCR > FILE.ANS\n"
    "       tallyview --help | --version\n";

constexpr std::string_view help =
    "Shows bulletin files as a caller sees them: code page 437 as UTF-8, @CLS@ as a\n"
    "cleared screen and each @BF@ colour code as the colours it names. When stdout\n"
    "is not a terminal, or NO_COLOR is set, it prints the plain text.\n"
    "\n"
    "  --html   write the bulletin as one standalone HTML5 page\n"
    "  --ansi   write the bulletin as an ANSI file with a SAUCE record\n"
    "  --help   show this help\n"
    "  --version  show the version\n";

enum class Output { Terminal, Html, Ansi };

std::map<std::string, std::string> displayVariables() {
    std::map<std::string, std::string> variables;
    for (const char* name : {"TERM", "NO_COLOR"}) {
        if (const char* value = std::getenv(name)) variables[name] = value;
    }
    return variables;
}

std::optional<std::string> readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        std::cerr << "tallyview: cannot read " << name << ": " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int showFiles(const std::vector<std::string>& files) {
    std::map<std::string, std::string> variables = displayVariables();
    bool colour = tally::isCapableTerminal(tally::standardOutput, variables) &&
                  !tally::wantsMonochrome(variables);
    int status = 0;
    for (const std::string& name : files) {
        std::optional<std::string> bulletin = readFile(name);
        if (!bulletin) {
            status = 1;
            continue;
        }
        tally::writeOut(tally::standardOutput, tally::renderBulletin(*bulletin, colour));
    }
    return status;
}

int convertFile(Output output, const std::string& name) {
    std::optional<std::string> bulletin = readFile(name);
    if (!bulletin) return 1;
    tally::writeOut(tally::standardOutput, output == Output::Html
                                               ? tally::htmlPage(*bulletin)
                                               : tally::ansiFile(*bulletin, tally::localDate()));
    return 0;
}

int usageError() {
    std::cerr << usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments == std::vector<std::string>{"--help"}) {
        std::cout << usage << "\n" << help;
        return 0;
    }
    if (arguments == std::vector<std::string>{"--version"}) {
        std::cout << tally::versionText << ", " << tally::makerNotice << "\n";
        return 0;
    }
    Output output = Output::Terminal;
    if (!arguments.empty() && (arguments[0] == "--html" || arguments[0] == "--ansi")) {
        output = arguments[0] == "--html" ? Output::Html : Output::Ansi;
        arguments.erase(arguments.begin());
    }
    for (const std::string& argument : arguments) {
        if (argument.size() > 1 && argument[0] == '-') return usageError();
    }
    if (arguments.empty()) return usageError();
    if (output == Output::Terminal) return showFiles(arguments);
    if (arguments.size() != 1) return usageError();
    return convertFile(output, arguments[0]);
}
