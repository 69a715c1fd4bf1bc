#include "driver/long_options.h"

#include <string_view>

#include "core/conversions.h"

namespace tally {

namespace {

// The option's name as the message shows it.
std::string shown(std::string_view word) {
    return "'" + printable(word.substr(0, word.find('='))) + "'";
}

std::optional<int> rowCount(std::string_view value) {
    if (value.empty() || value.size() > 3) return std::nullopt;
    int rows = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        rows = rows * 10 + (c - '0');
    }
    if (rows < 1 || rows > 99) return std::nullopt;
    return rows;
}

// A repeated option takes its last value, as GNU programs do, so that a
// wrapper's default can be overridden; each value is still checked.
class Taker {
  public:
    explicit Taker(SplitArguments& split) : split_(split) {}

    // Takes one long option; false with the fault noted when it is wrong.
    bool take(std::string_view word) {
        std::size_t equals = word.find('=');
        std::string_view name = word.substr(0, equals);
        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) value = word.substr(equals + 1);
        LongOptions& options = split_.options;
        if (name == "--help" || name == "--version") {
            if (value) return fault(word, "takes no value");
            (name == "--help" ? options.help : options.version) = true;
            return true;
        }
        if (name == "--top") return takeTop(word, value);
        if (name == "--rows") return takeRows(word, value);
        if (name == "--json") return takePath(word, name, value, options.jsonPath);
        if (name == "--metrics") return takePath(word, name, value, options.metricsPath);
        return fault(word, "is not an option of tallyman");
    }

    bool sawRows() const { return sawRows_; }

  private:
    bool fault(std::string_view word, std::string_view what) {
        split_.fault = "option " + shown(word) + " " + std::string(what);
        return false;
    }
    bool takeTop(std::string_view word, std::optional<std::string_view> value) {
        if (value == "downloads") {
            split_.options.top = TopKind::Downloads;
        } else if (value == "size") {
            split_.options.top = TopKind::Size;
        } else if (!value || value->empty()) {
            return fault(word, "needs a value: --top=downloads or --top=size");
        } else {
            return fault(word, "is given '" + printable(*value) +
                                   "', which is not a kind of top list; the kinds are "
                                   "downloads and size");
        }
        return true;
    }
    bool takeRows(std::string_view word, std::optional<std::string_view> value) {
        std::optional<int> rows = value ? rowCount(*value) : std::nullopt;
        if (!rows) return fault(word, "needs a number from 1 to 99: --rows=N");
        sawRows_ = true;
        split_.options.rows = *rows;
        return true;
    }
    bool takePath(std::string_view word, std::string_view name,
                  std::optional<std::string_view> value, std::string& path) {
        if (!value || value->empty()) {
            return fault(word, "needs a file name: " + std::string(name) + "=FILE");
        }
        path = *value;
        return true;
    }

    SplitArguments& split_;
    bool sawRows_ = false;
};

}  // namespace

SplitArguments takeLongOptions(const std::vector<std::string>& arguments) {
    SplitArguments split;
    Taker taker(split);
    for (const std::string& word : arguments) {
        if (!word.starts_with("--")) {
            split.rest.push_back(word);
        } else if (!taker.take(word)) {
            return split;
        }
    }
    if (taker.sawRows() && !split.options.top) {
        split.fault = "option '--rows' needs --top=downloads or --top=size";
    }
    return split;
}

}  // namespace tally
