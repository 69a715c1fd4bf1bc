// tallyview: shows bulletin files the way a caller of the BBS sees them, or
// writes one as a web page or as an ANSI file for other BBS software.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "core/product.h"
#include "files/file_errors.h"
#include "files/small_file.h"
#include "terminal/signals.h"
#include "terminal/standard_descriptors.h"
#include "terminal/system_clock.h"
#include "terminal/terminal_setup.h"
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

// Every failure is reported with what failed and why.
void report(std::string_view what) {
    // Where even the report cannot go, the exit status still tells.
    static_cast<void>(
        tally::writeAllTo(tally::standardError, "tallyview: " + std::string(what) + "\n"));
}

std::optional<std::string> readFile(const std::string& name, std::int64_t* modifiedAt = nullptr) {
    std::string bulletin;
    tally::Failure failure = tally::readSmallFile(name, bulletin, modifiedAt);
    if (failure == tally::Failure::None) return bulletin;
    report("cannot read " + name + ": " + tally::systemReason(failure));
    return std::nullopt;
}

// Returns the exit status: 1 when the bytes could not all be written.
int writeOutput(std::string_view bytes) {
    tally::Failure failure = tally::writeAllTo(tally::standardOutput, bytes);
    if (failure == tally::Failure::None) return 0;
    report("cannot write standard output: " + tally::systemReason(failure));
    return 1;
}

int showFiles(const std::vector<std::string>& files) {
    std::map<std::string, std::string> variables =
        tally::environmentVariables(tally::terminalVariables);
    bool colour = tally::isCapableTerminal(tally::standardOutput, variables) &&
                  !tally::wantsMonochrome(variables);
    int status = 0;
    for (const std::string& name : files) {
        std::optional<std::string> bulletin = readFile(name);
        if (!bulletin) {
            status = 1;
            continue;
        }
        if (writeOutput(tally::renderBulletin(*bulletin, colour)) != 0) return 1;
    }
    return status;
}

int convertFile(Output output, const std::string& name) {
    std::int64_t modifiedAt = 0;
    std::optional<std::string> bulletin = readFile(name, &modifiedAt);
    if (!bulletin) return 1;
    return writeOutput(output == Output::Html
                           ? tally::htmlPage(*bulletin, tally::localTimestamp(modifiedAt))
                           : tally::ansiFile(*bulletin, tally::localDate()));
}

int usageError() {
    static_cast<void>(tally::writeAllTo(tally::standardError, usage));
    return 2;
}

// What is wrong with an option, before the usage.
int optionError(std::string_view option) {
    constexpr std::array<std::string_view, 4> options = {"--html", "--ansi", "--help", "--version"};
    bool known = std::find(options.begin(), options.end(), option) != options.end();
    report("option '" + tally::printable(option) + "' " +
           (known ? "is not used that way" : "is not an option of tallyview"));
    return usageError();
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe is a failure to report, not a signal that ends the program.
    tally::ignoreClosedPipes();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments == std::vector<std::string>{"--help"}) {
        return writeOutput(std::string(usage) + "\n" + std::string(help));
    }
    if (arguments == std::vector<std::string>{"--version"}) {
        return writeOutput(std::string(tally::versionText) + ", " +
                           std::string(tally::makerNotice) + "\n");
    }
    Output output = Output::Terminal;
    if (!arguments.empty() && (arguments[0] == "--html" || arguments[0] == "--ansi")) {
        output = arguments[0] == "--html" ? Output::Html : Output::Ansi;
        arguments.erase(arguments.begin());
    }
    for (const std::string& argument : arguments) {
        if (argument.size() > 1 && argument[0] == '-') return optionError(argument);
    }
    if (arguments.empty()) return usageError();
    if (output == Output::Terminal) return showFiles(arguments);
    if (arguments.size() != 1) {
        // One page or one ANSI file is made of one bulletin, written to stdout.
        report(std::string(output == Output::Html ? "--html" : "--ansi") +
               " makes one file of one bulletin, on stdout; give one FILE.SCR, not " +
               std::to_string(arguments.size()));
        return usageError();
    }
    return convertFile(output, arguments[0]);
}
