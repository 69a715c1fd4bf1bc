// The long options: words of the command line that start with "--", taken
// out before the command tail is built from the rest. One table row each
// (long_options.cpp) gives the parse, the --help line and the faults.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/list_kinds.h"

namespace tally {

struct LongOptions {
    bool help = false;
    bool version = false;
    std::optional<ListKind> top;
    int rows = 10;
    bool rowsGiven = false;
    std::string jsonPath;          // "" for none
    std::string metricsPath;       // "" for none
    std::string historyPath;       // "" for none
    std::string feedPath;          // "" for none
    std::string chartPath;         // "" for none
    std::string feedUrl;           // "" for none
    std::string link;              // "" for none
    std::string announceDir;       // "" for none
    std::string announceTextPath;  // "" for none
    std::string announceTag = "NEWFILES";
    std::string announceAddress;    // "" for none
    std::string announceTo;         // "" for the board's own
    std::string announcePassword;   // "" for none
    std::string templatePath;       // "" for the built-in one
    std::string checkTemplatePath;  // "" for none
    int sinceDays = 7;
    bool sinceGiven = false;
};

struct SplitArguments {
    std::vector<std::string> rest;  // the words of the command tail
    LongOptions options;
    // What is wrong with a long option, naming it; "" when nothing is.
    std::string fault;
};

SplitArguments takeLongOptions(const std::vector<std::string>& arguments);
// The --help lines of the long options, in the table's order.
std::vector<std::string> longOptionHelp();

}  // namespace tally
