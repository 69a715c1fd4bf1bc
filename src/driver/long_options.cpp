#include "driver/long_options.h"

#include <array>

#include "core/conversions.h"

namespace tally {

namespace {

// A number of digits only, from `lowest` to `highest`.
std::optional<int> numberIn(std::string_view value, int lowest, int highest) {
    if (value.empty() || value.size() > std::to_string(highest).size() + 1) return std::nullopt;
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < lowest || number > highest) return std::nullopt;
    return number;
}

struct TopName {
    std::string_view name;
    TopKind kind;
};

constexpr std::array<TopName, 4> topNames = {{
    {"downloads", TopKind::Downloads},
    {"size", TopKind::Size},
    {"new", TopKind::New},
    {"gained", TopKind::Gained},
}};

bool setTop(LongOptions& options, std::string_view value) {
    for (const TopName& top : topNames) {
        if (top.name != value) continue;
        options.top = top.kind;
        return true;
    }
    return false;
}

bool setSince(LongOptions& options, std::string_view value) {
    std::optional<int> days = numberIn(value, 1, 3650);
    if (!days) return false;
    options.sinceDays = *days;
    options.sinceGiven = true;
    return true;
}

// What needs --history, and how its fault names it; "" when nothing does.
std::string needsHistory(const LongOptions& options) {
    if (!options.historyPath.empty()) return "";
    if (options.sinceGiven) return "option '--since'";
    if (options.top == TopKind::New) return "option '--top=new'";
    if (options.top == TopKind::Gained) return "option '--top=gained'";
    if (!options.feedPath.empty()) return "option '--feed'";
    if (!options.chartPath.empty()) return "option '--chart'";
    return "";
}

// What needs --feed.
std::string needsFeed(const LongOptions& options) {
    if (!options.feedPath.empty()) return "";
    if (!options.feedUrl.empty()) return "option '--feed-url'";
    if (!options.link.empty()) return "option '--link'";
    return "";
}

// An address a web client reads: http or https, with no blank or control
// character in it.
bool isWebAddress(std::string_view value) {
    std::string_view rest;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (value.starts_with(scheme)) rest = value.substr(scheme.size());
    }
    if (rest.empty()) return false;
    for (char c : value) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    return true;
}

bool setFeedUrl(LongOptions& options, std::string_view value) {
    options.feedUrl = value;
    return isWebAddress(value);
}

// The feed adds each file's row to it as a fragment.
bool setLink(LongOptions& options, std::string_view value) {
    options.link = value;
    return isWebAddress(value) && value.find('#') == std::string_view::npos;
}

bool setRows(LongOptions& options, std::string_view value) {
    std::optional<int> rows = numberIn(value, 1, 99);
    if (!rows) return false;
    options.rows = *rows;
    options.rowsGiven = true;
    return true;
}

struct LongOption {
    std::string_view name;
    std::string_view valueForm;  // as --help shows it after "="; "" for an option without one
    std::string_view help;
    std::string_view needs;  // the fault of a missing value, or of one it does not take
    // The fault of a value it does not take, after "is given 'VALUE', "; "" for `needs`.
    std::string_view notTaken;
    // Sets what the option asks for; false for a value it does not take.
    bool (*set)(LongOptions& options, std::string_view value);
};

// In the order of --help, the man page and the README.
// A help text goes on under the first line's text after a line end.
constexpr std::array<LongOption, 12> longOptionTable = {{
    {"--top", "KIND",
     "Write a top list of KIND: downloads, size, new or gained\n"
     "(new and gained need --history).",
     "needs a value: --top=downloads, --top=size, --top=new or --top=gained",
     "which is not a kind of top list; the kinds are downloads, size, new and gained", setTop},
    {"--rows", "N", "The number of files in the top list, 1 to 99 (10).",
     "needs a number from 1 to 99: --rows=N", "", setRows},
    {"--json", "FILE", "Also write the figures to FILE as JSON.", "needs a file name: --json=FILE",
     "",
     [](LongOptions& options, std::string_view value) {
         options.jsonPath = value;
         return !value.empty();
     }},
    {"--metrics", "FILE", "Also write them to FILE as Prometheus metrics.",
     "needs a file name: --metrics=FILE", "",
     [](LongOptions& options, std::string_view value) {
         options.metricsPath = value;
         return !value.empty();
     }},
    {"--history", "FILE", "Keep a history of the runs in FILE, an SQLite database.",
     "needs a file name: --history=FILE", "",
     [](LongOptions& options, std::string_view value) {
         options.historyPath = value;
         return !value.empty();
     }},
    {"--since", "DAYS",
     "Compare with the latest run at least DAYS days old,\n"
     "1 to 3650 (7); needs --history.",
     "needs a number of days from 1 to 3650: --since=DAYS", "", setSince},
    {"--feed", "FILE", "Also write the new files to FILE as an Atom feed\n(needs --history).",
     "needs a file name: --feed=FILE", "",
     [](LongOptions& options, std::string_view value) {
         options.feedPath = value;
         return !value.empty();
     }},
    {"--feed-url", "URL", "The address where the feed is served (needs --feed).",
     "needs the feed's address: --feed-url=URL", "which is not an http or https address",
     setFeedUrl},
    {"--link", "URL",
     "The address of the web page of the new files: the feed\n"
     "links each file to its row there (needs --feed).",
     "needs the page's address: --link=URL",
     "which is not an http or https address without a fragment", setLink},
    {"--chart", "FILE",
     "Draw the files and downloads gained by day in FILE (SVG)\n(needs --history).",
     "needs a file name: --chart=FILE", "",
     [](LongOptions& options, std::string_view value) {
         options.chartPath = value;
         return !value.empty();
     }},
    {"--help", "", "Show this screen.", "", "",
     [](LongOptions& options, std::string_view) { return options.help = true; }},
    {"--version", "", "Show the version line only.", "", "",
     [](LongOptions& options, std::string_view) { return options.version = true; }},
}};

// The option's name as the message shows it.
std::string shown(std::string_view word) {
    return "option '" + printable(word.substr(0, word.find('='))) + "' ";
}

// Takes one long option into `options`; returns its fault, or "". A
// repeated option takes its last value, as GNU programs do, so that a
// wrapper's default can be overridden; each value is still checked.
std::string take(std::string_view word, LongOptions& options) {
    std::size_t equals = word.find('=');
    std::string_view name = word.substr(0, equals);
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) value = word.substr(equals + 1);
    for (const LongOption& option : longOptionTable) {
        if (option.name != name) continue;
        if (option.valueForm.empty()) {
            if (value) return shown(word) + "takes no value";
        } else if (!value || value->empty()) {
            return shown(word) + std::string(option.needs);
        }
        if (option.set(options, value.value_or(""))) return "";
        if (option.notTaken.empty()) return shown(word) + std::string(option.needs);
        return shown(word) + "is given '" + printable(*value) + "', " +
               std::string(option.notTaken);
    }
    return shown(word) + "is not an option of tallyman";
}

}  // namespace

SplitArguments takeLongOptions(const std::vector<std::string>& arguments) {
    SplitArguments split;
    for (const std::string& word : arguments) {
        if (!word.starts_with("--")) {
            split.rest.push_back(word);
        } else if (std::string fault = take(word, split.options); !fault.empty()) {
            split.fault = fault;
            return split;
        }
    }
    if (split.options.rowsGiven && !split.options.top) {
        split.fault = "option '--rows' needs --top=downloads or --top=size";
    } else if (std::string needing = needsHistory(split.options); !needing.empty()) {
        split.fault = needing + " needs --history=FILE";
    } else if (std::string feedNeeding = needsFeed(split.options); !feedNeeding.empty()) {
        split.fault = feedNeeding + " needs --feed=FILE";
    }
    return split;
}

std::vector<std::string> longOptionHelp() {
    constexpr std::size_t helpColumn = 22;
    std::vector<std::string> lines;
    for (const LongOption& option : longOptionTable) {
        std::string line(option.name);
        if (!option.valueForm.empty()) line += "=" + std::string(option.valueForm);
        line.resize(std::max(helpColumn, line.size() + 1), ' ');
        std::string_view help = option.help;
        for (std::size_t end = help.find('\n'); end != std::string_view::npos;
             end = help.find('\n')) {
            lines.push_back(line + std::string(help.substr(0, end)));
            line.assign(helpColumn, ' ');
            help.remove_prefix(end + 1);
        }
        lines.push_back(line + std::string(help));
    }
    return lines;
}

}  // namespace tally
