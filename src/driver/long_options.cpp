#include "driver/long_options.h"

#include <array>

#include "core/conversions.h"
#include "driver/output_kinds.h"
#include "ftn/ftn_address.h"

namespace tally {

namespace {

// What an option's value is, and so how it is read and checked.
enum class ValueType {
    None,
    Number,
    Kind,
    FileName,
    WebAddress,
    PageAddress,
    AreaTag,
    FtnAddress,
    PacketPassword
};

// A row of the table. Its texts may hold "{range}" ("1 to 99"), "{default}"
// (the number without the option), "{kinds}" ("downloads, size, new or
// gained"), "{all kinds}" (the same with "and"), "{kind values}"
// ("--top=downloads, ... or --top=gained") and "{history kinds}" ("new and
// gained"), so that each is said once, here or in the list kinds' table.
struct LongOption {
    std::string_view name;
    std::string_view valueForm = "";  // as --help shows it after "="; "" for none
    ValueType type = ValueType::None;
    // A help text goes on under the first line's text after a line end.
    std::string_view help = "";
    std::string_view needs = "";  // the fault of a missing value, or of one it does not take
    // The fault of a value it does not take, after "is given 'VALUE', "; "" for `needs`.
    std::string_view notTaken = "";
    int minimum = 0;
    int maximum = 0;
    int LongOptions::*number = nullptr;
    std::string LongOptions::*text = nullptr;
    std::optional<ListKind> LongOptions::*kind = nullptr;
    bool LongOptions::*given = nullptr;  // set when it is given
    // The option it needs beside it ("" for none; a file's from the
    // outputs' table), and how its fault names that one ("" for NAME=FORM).
    // A kind needs it only for the kinds the history makes.
    std::string_view needsOption = "";
    std::string_view needsOptionAs = "";
};

// In the order of --help, the man page and the README.
constexpr std::array<LongOption, 20> longOptionTable = {{
    {.name = "--top",
     .valueForm = "KIND",
     .type = ValueType::Kind,
     .help = "Write a top list of KIND: {kinds}\n({history kinds} need --history).",
     .needs = "needs a value: {kind values}",
     .notTaken = "which is not a kind of top list; the kinds are {all kinds}",
     .kind = &LongOptions::top,
     .needsOption = "--history"},
    {.name = "--rows",
     .valueForm = "N",
     .type = ValueType::Number,
     .help = "The number of files in the top list, {range} ({default}).",
     .needs = "needs a number from {range}: --rows=N",
     .minimum = 1,
     .maximum = 99,
     .number = &LongOptions::rows,
     .given = &LongOptions::rowsGiven,
     .needsOption = "--top",
     .needsOptionAs = "--top=downloads or --top=size"},
    {.name = "--json",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Also write the figures to FILE as JSON.",
     .needs = "needs a file name: --json=FILE",
     .text = &LongOptions::jsonPath},
    {.name = "--metrics",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Also write them to FILE as Prometheus metrics.",
     .needs = "needs a file name: --metrics=FILE",
     .text = &LongOptions::metricsPath},
    {.name = "--history",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Keep a history of the runs in FILE, an SQLite database.",
     .needs = "needs a file name: --history=FILE",
     .text = &LongOptions::historyPath},
    {.name = "--since",
     .valueForm = "DAYS",
     .type = ValueType::Number,
     .help = "Compare with the latest run at least DAYS days old,\n"
             "{range} ({default}); needs --history.",
     .needs = "needs a number of days from {range}: --since=DAYS",
     .minimum = 1,
     .maximum = 3650,
     .number = &LongOptions::sinceDays,
     .given = &LongOptions::sinceGiven,
     .needsOption = "--history"},
    {.name = "--feed",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Also write the new files to FILE as an Atom feed\n(needs --history).",
     .needs = "needs a file name: --feed=FILE",
     .text = &LongOptions::feedPath},
    {.name = "--feed-url",
     .valueForm = "URL",
     .type = ValueType::WebAddress,
     .help = "The address where the feed is served (needs --feed).",
     .needs = "needs the feed's address: --feed-url=URL",
     .notTaken = "which is not an http or https address",
     .text = &LongOptions::feedUrl,
     .needsOption = "--feed"},
    // The feed adds each file's row to the page's address as a fragment.
    {.name = "--link",
     .valueForm = "URL",
     .type = ValueType::PageAddress,
     .help = "The address of the web page of the new files: the feed\n"
             "links each file to its row there (needs --feed).",
     .needs = "needs the page's address: --link=URL",
     .notTaken = "which is not an http or https address without a fragment",
     .text = &LongOptions::link,
     .needsOption = "--feed"},
    {.name = "--chart",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Draw the files and downloads gained by day in FILE (SVG)\n(needs --history).",
     .needs = "needs a file name: --chart=FILE",
     .text = &LongOptions::chartPath},
    {.name = "--announce",
     .valueForm = "DIR",
     .type = ValueType::FileName,
     .help = "Announce the new files in an echomail packet in DIR,\n"
             "the tosser's inbound (needs --history and\n--announce-address).",
     .needs = "needs a folder: --announce=DIR",
     .text = &LongOptions::announceDir,
     .needsOption = "--announce-address"},
    {.name = "--announce-text",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Also write the announcement as text to FILE (needs\n"
             "--history and --announce-address).",
     .needs = "needs a file name: --announce-text=FILE",
     .text = &LongOptions::announceTextPath,
     .needsOption = "--announce-address"},
    {.name = "--announce-tag",
     .valueForm = "TAG",
     .type = ValueType::AreaTag,
     .help = "The echo area's tag of the announcement ({default}).",
     .needs = "needs an area's tag: --announce-tag=TAG",
     .notTaken = "which is not an area's tag: 1 to 60 characters, none a blank",
     .text = &LongOptions::announceTag},
    {.name = "--announce-address",
     .valueForm = "ADDRESS",
     .type = ValueType::FtnAddress,
     .help = "The board's FTN address, zone:net/node[.point].",
     .needs = "needs the board's address: --announce-address=ZONE:NET/NODE",
     .notTaken = "which is not an FTN address zone:net/node[.point]",
     .text = &LongOptions::announceAddress},
    {.name = "--announce-to",
     .valueForm = "ADDRESS",
     .type = ValueType::FtnAddress,
     .help = "The packet's destination address (the board's own).",
     .needs = "needs the destination's address: --announce-to=ZONE:NET/NODE",
     .notTaken = "which is not an FTN address zone:net/node[.point]",
     .text = &LongOptions::announceTo},
    {.name = "--announce-password",
     .valueForm = "WORD",
     .type = ValueType::PacketPassword,
     .help = "The packet password the tosser wants (none).",
     .needs = "needs the packet password: --announce-password=WORD",
     .notTaken = "which is not a packet password: 1 to 8 characters, none a blank",
     .text = &LongOptions::announcePassword},
    {.name = "--template",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Lay out the bulletin by the template FILE.",
     .needs = "needs a file name: --template=FILE",
     .text = &LongOptions::templatePath},
    {.name = "--check-template",
     .valueForm = "FILE",
     .type = ValueType::FileName,
     .help = "Check the template FILE and exit: no board is read.",
     .needs = "needs a file name: --check-template=FILE",
     .text = &LongOptions::checkTemplatePath},
    {.name = "--help", .help = "Show this screen.", .given = &LongOptions::help},
    {.name = "--version", .help = "Show the version line only.", .given = &LongOptions::version},
}};

// The words around every option's own fault: "option '--x' " before it,
// and the faults no row has.
struct FaultWords {
    std::string_view before = "option '";
    std::string_view after = "' ";
    std::string_view noValue = "takes no value";
    std::string_view unknown = "is not an option of tallyman";
    std::string_view givenBefore = "is given '";
    std::string_view givenAfter = "', ";
    std::string_view needs = " needs ";
};
constexpr FaultWords faultWords;

// "a, b, c LAST d", of the kinds' names with `prefix`, those `only` takes.
std::string kindList(std::string_view last, std::string_view prefix = "",
                     bool (*only)(const ListKindRow&) = nullptr) {
    std::vector<std::string> names;
    for (const ListKindRow& kind : listKinds) {
        if (only == nullptr || only(kind))
            names.push_back(std::string(prefix) + std::string(kind.option));
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " " + std::string(last) + " " : ", ";
        text += names[i];
    }
    return text;
}

// `text` with each of its marks replaced by what it stands for.
std::string filled(std::string_view text, const LongOption& option) {
    std::string range = std::to_string(option.minimum) + " to " + std::to_string(option.maximum);
    std::string fallback = option.number ? std::to_string(LongOptions{}.*option.number)
                           : option.text ? LongOptions{}.*option.text
                                         : "";
    std::string prefix = std::string(option.name) + "=";
    const std::array<std::pair<std::string_view, std::string>, 6> marks = {{
        {"{range}", range},
        {"{default}", fallback},
        {"{kinds}", kindList("or")},
        {"{all kinds}", kindList("and")},
        {"{kind values}", kindList("or", prefix)},
        {"{history kinds}", kindList("and", "", needsBaseline)},
    }};
    std::string result(text);
    for (const auto& [mark, value] : marks) {
        for (std::size_t at = result.find(mark); at != std::string::npos; at = result.find(mark)) {
            result.replace(at, mark.size(), value);
        }
    }
    return result;
}

// A number of digits only, in the option's range.
std::optional<int> numberIn(std::string_view value, const LongOption& option) {
    if (value.empty() || value.size() > std::to_string(option.maximum).size() + 1) {
        return std::nullopt;
    }
    int number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < option.minimum || number > option.maximum) return std::nullopt;
    return number;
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

// Printable ASCII without a blank, of `least` to `most` characters.
bool isWord(std::string_view value, std::size_t least, std::size_t most) {
    if (value.size() < least || value.size() > most) return false;
    for (char c : value) {
        if (c <= ' ' || c >= 0x7f) return false;
    }
    return true;
}

bool takesText(ValueType type, std::string_view value) {
    switch (type) {
        case ValueType::AreaTag:
            return isWord(value, 1, 60);
        case ValueType::FtnAddress:
            return readFtnAddress(value).has_value();
        case ValueType::PacketPassword:
            return isWord(value, 1, 8);
        case ValueType::WebAddress:
            return isWebAddress(value);
        case ValueType::PageAddress:
            return isWebAddress(value) && value.find('#') == std::string_view::npos;
        default:
            return !value.empty();
    }
}

// Sets what the option asks for; false for a value it does not take.
bool set(const LongOption& option, LongOptions& options, std::string_view value) {
    if (option.given != nullptr) options.*option.given = true;
    if (option.type == ValueType::Number) {
        std::optional<int> number = numberIn(value, option);
        if (number) options.*option.number = *number;
        return number.has_value();
    }
    if (option.type == ValueType::Kind) {
        const ListKindRow* kind = listKindNamed(value);
        if (kind != nullptr) options.*option.kind = kind->kind;
        return kind != nullptr;
    }
    if (option.text != nullptr) {
        options.*option.text = value;
        return takesText(option.type, value);
    }
    return true;
}

// The option's name as the message shows it.
std::string shown(std::string_view word) {
    return std::string(faultWords.before) + printable(word.substr(0, word.find('='))) +
           std::string(faultWords.after);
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
            if (value) return shown(word) + std::string(faultWords.noValue);
        } else if (!value || value->empty()) {
            return shown(word) + filled(option.needs, option);
        }
        if (set(option, options, value.value_or(""))) return "";
        if (option.notTaken.empty()) return shown(word) + filled(option.needs, option);
        return shown(word) + std::string(faultWords.givenBefore) + printable(*value) +
               std::string(faultWords.givenAfter) + filled(option.notTaken, option);
    }
    return shown(word) + std::string(faultWords.unknown);
}

// Whether it needs `needed` beside it, by its row or the outputs' table.
bool needsBeside(const LongOption& option, std::string_view needed) {
    if (option.needsOption == needed) return true;
    if (needed != "--history") return false;
    const OutputKindRow* output = outputNamed(option.name);
    return output != nullptr && output->needsHistory;
}

// How the fault names an option that needs another ("option '--top=new'"),
// or "" where it is not given so that it needs one.
std::string givenAs(const LongOption& option, const LongOptions& options) {
    std::string named = std::string(faultWords.before) + std::string(option.name);
    std::string name = named + "'";
    if (option.kind != nullptr) {
        const std::optional<ListKind>& kind = options.*option.kind;
        if (!kind || !needsBaseline(listKind(*kind))) return "";
        return named + "=" + std::string(listKind(*kind).option) + "'";
    }
    if (option.text != nullptr) return (options.*option.text).empty() ? "" : name;
    return option.given != nullptr && options.*option.given ? name : "";
}

bool isGiven(std::string_view name, const LongOptions& options) {
    for (const LongOption& option : longOptionTable) {
        if (option.name != name) continue;
        if (option.kind != nullptr) return (options.*option.kind).has_value();
        if (option.text != nullptr) return !(options.*option.text).empty();
        return option.given != nullptr && options.*option.given;
    }
    return false;
}

// The first option given without the one it needs: of those that need the
// table's first such option, then the next.
std::string missingRequirement(const LongOptions& options) {
    for (const LongOption& needed : longOptionTable) {
        if (isGiven(needed.name, options)) continue;
        for (const LongOption& option : longOptionTable) {
            if (!needsBeside(option, needed.name)) continue;
            std::string as = givenAs(option, options);
            if (as.empty()) continue;
            std::string form = option.needsOptionAs.empty()
                                   ? std::string(needed.name) + "=" + std::string(needed.valueForm)
                                   : std::string(option.needsOptionAs);
            return as + std::string(faultWords.needs) + form;
        }
    }
    return "";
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
    split.fault = missingRequirement(split.options);
    return split;
}

std::vector<std::string> longOptionHelp() {
    constexpr std::size_t helpColumn = 22;
    std::vector<std::string> lines;
    for (const LongOption& option : longOptionTable) {
        std::string line(option.name);
        if (!option.valueForm.empty()) line += "=" + std::string(option.valueForm);
        line.resize(std::max(helpColumn, line.size() + 1), ' ');
        std::string help = filled(option.help, option);
        for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n')) {
            lines.push_back(line + help.substr(0, end));
            line.assign(helpColumn, ' ');
            help.erase(0, end + 1);
        }
        lines.push_back(line + help);
    }
    return lines;
}

}  // namespace tally
