// tallyview: shows bulletin files the way a caller of the BBS sees them, or
// writes one as a web page, or as an ANSI file or in another BBS's codes for
// other BBS software.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/conversions.h"
#include "core/product.h"
#include "dialects/dialects.h"
#include "files/file_errors.h"
#include "files/small_file.h"
#include "terminal/signals.h"
#include "terminal/standard_descriptors.h"
#include "terminal/system_clock.h"
#include "terminal/terminal_setup.h"
#include "viewer/bulletin_exports.h"
#include "viewer/bulletin_view.h"

namespace {

constexpr std::string_view usage =
    "usage: tallyview FILE...\n"
    "       tallyview --html FILE.SCR > PAGE.html\n"
    "       tallyview --ansi FILE.SCR > FILE.ANS\n"
    "       tallyview --from=KIND FILE...\n"
    "       tallyview [--from=KIND] --to=KIND FILE > OUT\n"
    "       tallyview --help | --version\n";

constexpr std::string_view help =
    "Shows bulletin files as a caller sees them: code page 437 as UTF-8, @CLS@ as a\n"
    "cleared screen and each @BF@ colour code as the colours it names. When stdout\n"
    "is not a terminal, or NO_COLOR is set, it prints the plain text. A file is\n"
    "read in the codes its extension names (.ANS, .PCB, .AVT, .BIN), else in the\n"
    "host's own.\n"
    "\n"
    "  --from=KIND  read the files in KIND's codes: scr (the host's), ansi,\n"
    "               utf8-ansi, pcboard, pipe, ctrl-a, avatar, bin\n"
    "  --to=KIND    write the bulletin as html (one standalone HTML5 page), as\n"
    "               ansi (with a SAUCE record), or in the codes of any KIND above\n"
    "  --html       the same as --to=html\n"
    "  --ansi       the same as --to=ansi\n"
    "  --help       show this help\n"
    "  --version    show the version\n";

constexpr std::string_view toOption = "--to=";
constexpr std::string_view fromOption = "--from=";

// What the command line asks for.
struct Request {
    std::optional<tally::Dialect> from;
    std::string to;         // none: shown on the terminal
    std::string toAsGiven;  // "--html", "--to=pipe"
    std::vector<std::string> files;
};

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

std::string namesOf(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

std::vector<std::string_view> dialectNames() {
    std::vector<std::string_view> names;
    for (const tally::DialectRow& row : tally::dialectRows) names.push_back(row.name);
    return names;
}

std::optional<tally::ColouredText> readBulletin(const Request& request, const std::string& name,
                                                std::int64_t* modifiedAt = nullptr) {
    std::optional<std::string> bytes = readFile(name, modifiedAt);
    if (!bytes) return std::nullopt;
    tally::Dialect dialect = request.from.value_or(tally::dialectOfFile(name));
    std::optional<tally::ColouredText> text = tally::readDialect(dialect, *bytes);
    if (!text) {
        report("cannot read " + name + ": more than " +
               std::to_string(tally::textPartsLimit >> 20) +
               " Mi characters and line ends once its codes are read: not a bulletin");
    }
    return text;
}

int showFiles(const Request& request) {
    std::map<std::string, std::string> variables =
        tally::environmentVariables(tally::terminalVariables);
    bool colour = tally::isCapableTerminal(tally::standardOutput, variables) &&
                  !tally::wantsMonochrome(variables);
    int status = 0;
    for (const std::string& name : request.files) {
        std::optional<tally::ColouredText> bulletin = readBulletin(request, name);
        if (!bulletin) {
            status = 1;
            continue;
        }
        if (writeOutput(tally::renderBulletin(*bulletin, colour)) != 0) return 1;
    }
    return status;
}

int convertFile(const Request& request) {
    std::int64_t modifiedAt = 0;
    std::optional<tally::ColouredText> bulletin =
        readBulletin(request, request.files[0], &modifiedAt);
    if (!bulletin) return 1;
    std::string writtenAt = tally::localTimestamp(modifiedAt);
    std::string today = tally::localDate();
    return writeOutput(tally::exportBulletin(request.to, *bulletin, {writtenAt, today}));
}

int usageError() {
    static_cast<void>(tally::writeAllTo(tally::standardError, usage));
    return 2;
}

int optionError(std::string_view option, std::string_view why) {
    report("option '" + tally::printable(option) + "' " + std::string(why));
    return usageError();
}

// One option into the request; the exit status of a wrong one, else 0.
int readOption(const std::string& option, Request& request) {
    if (option == "--html" || option == "--ansi" || option.starts_with(toOption)) {
        std::string kind =
            option.starts_with(toOption) ? option.substr(toOption.size()) : option.substr(2);
        if (!request.to.empty()) return optionError(option, "is not used that way");
        if (!tally::isExportName(kind)) {
            return optionError(option, "names no kind tallyview writes; it writes " +
                                           namesOf(tally::exportNames()));
        }
        request.to = kind;
        request.toAsGiven = option;
        return 0;
    }
    if (option.starts_with(fromOption)) {
        std::optional<tally::Dialect> dialect =
            tally::dialectNamed(std::string_view(option).substr(fromOption.size()));
        if (request.from) return optionError(option, "is not used that way");
        if (!dialect) {
            return optionError(
                option, "names no kind tallyview reads; it reads " + namesOf(dialectNames()));
        }
        request.from = dialect;
        return 0;
    }
    constexpr std::array<std::string_view, 4> known = {"--help", "--version", "--to", "--from"};
    bool isKnown = std::find(known.begin(), known.end(), option) != known.end();
    return optionError(option, isKnown ? "is not used that way" : "is not an option of tallyview");
}

// The exit status of a wrong command line, else 0.
int readRequest(const std::vector<std::string>& arguments, Request& request) {
    for (const std::string& argument : arguments) {
        if (argument.size() < 2 || argument[0] != '-') {
            request.files.push_back(argument);
        } else if (int status = readOption(argument, request); status != 0) {
            return status;
        }
    }
    if (request.files.empty()) return usageError();
    if (!request.to.empty() && request.files.size() != 1) {
        // One page or one file is made of one bulletin, written to stdout.
        bool hostFile = !request.from && (request.to == "html" || request.to == "ansi");
        report(request.toAsGiven + " makes one file of one bulletin, on stdout; give one " +
               (hostFile ? "FILE.SCR" : "FILE") + ", not " + std::to_string(request.files.size()));
        return usageError();
    }
    if (tally::exportsRawBytes(request.to) && tally::isTerminal(tally::standardOutput)) {
        report(request.toAsGiven +
               " writes bytes that a terminal acts on; send standard output to a file or a pipe");
        return 2;
    }
    return 0;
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
    Request request;
    if (int status = readRequest(arguments, request); status != 0) return status;
    return request.to.empty() ? showFiles(request) : convertFile(request);
}
