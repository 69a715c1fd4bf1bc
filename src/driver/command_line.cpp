#include "driver/command_line.h"

#include <algorithm>

#include "core/conversions.h"

namespace tally {

namespace {

bool opensTokenInsideWord(char c) {
    return c == '/' || c == '-' || c == '+';
}

bool separatesTokens(char c) {
    return c == ' ' || c == '\t';
}

bool separatesAreas(char c) {
    return c == ',' || c == ';';
}

bool opensNothingInside(char) {
    return false;
}

// The words of `text` between separators, at most `capacity` of them; the
// rest is dropped. A character for which `opensInside` is true begins a new
// word even inside one.
std::vector<std::string> splitWords(std::string_view text, std::size_t capacity,
                                    bool (*separates)(char), bool (*opensInside)(char)) {
    std::vector<std::string> words;
    bool open = false;
    for (char c : text) {
        if (separates(c)) {
            open = false;
            continue;
        }
        if (!open || opensInside(c)) {
            if (words.size() == capacity) break;
            words.emplace_back();
            open = true;
        }
        words.back() += c;
    }
    return words;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isNameCharacter(unsigned char c) {
    return c == '!' || (c >= 35 && c <= 41) || c == '-' || (c >= '0' && c <= '9') ||
           (c >= '@' && c <= 'Z') || c == '{' || c == '}' || c == '~';
}

class TokenClassifier {
  public:
    explicit TokenClassifier(ParsedCommandLine& result) : result_(result) {}

    std::optional<CommandLineError> classify(const std::string& token) {
        RunOptions& options = result_.options;
        if (startsWith(token, "/C:") || startsWith(token, "-C:")) {
            if (seenConference_) return CommandLineError::RepeatedConferenceSwitch;
            seenConference_ = true;
            options.conference = roundHalfEven(parseNumber(std::string_view(token).substr(3)));
        } else if (startsWith(token, "/Q") || startsWith(token, "-Q")) {
            if (options.quiet) return CommandLineError::RepeatedQuietSwitch;
            options.quiet = true;
        } else if (token[0] == '-' || token[0] == '+') {
            if (areaList_) return CommandLineError::RepeatedAreaSelection;
            areaList_ = token.substr(1);
            if (areaList_->empty()) return CommandLineError::EmptyAreaSelection;
            options.areaMode = token[0] == '-' ? AreaMode::Exclude : AreaMode::Include;
        } else {
            if (name_) return CommandLineError::RepeatedBulletinName;
            name_ = token;
        }
        return std::nullopt;
    }

    const std::optional<std::string>& areaList() const { return areaList_; }
    const std::optional<std::string>& name() const { return name_; }

  private:
    ParsedCommandLine& result_;
    bool seenConference_ = false;
    std::optional<std::string> areaList_;
    std::optional<std::string> name_;
};

}  // namespace

bool RunOptions::selectsArea(int area) const {
    bool listed = std::find(areaNumbers.begin(), areaNumbers.end(), area) != areaNumbers.end();
    if (areaMode == AreaMode::Include) return listed;
    if (areaMode == AreaMode::Exclude) return !listed;
    return true;
}

std::string commandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += arguments[i];
    }
    return upperCase(trimBlanksLeft(tail));
}

std::vector<std::string> splitCommandTail(std::string_view tail, std::size_t capacity) {
    return splitWords(tail, capacity, separatesTokens, opensTokenInsideWord);
}

std::vector<std::int16_t> splitAreaList(std::string_view list, std::size_t capacity) {
    std::vector<std::int16_t> numbers;
    for (const auto& item : splitWords(list, capacity, separatesAreas, opensNothingInside)) {
        numbers.push_back(roundHalfEven(parseNumber(item)));
    }
    return numbers;
}

std::string normaliseBulletinName(std::string_view name) {
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    if (name.ends_with(".SCR")) name.remove_suffix(4);
    return std::string(name.substr(0, 8));
}

bool isValidBulletinName(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); });
}

ParsedCommandLine parseCommandLine(std::string_view tail) {
    ParsedCommandLine result;
    std::vector<std::string> tokens = splitCommandTail(tail, 5);
    if (tokens.size() > 4) {
        result.error = CommandLineError::TooManyArguments;
        return result;
    }
    TokenClassifier classifier(result);
    for (const auto& token : tokens) {
        result.error = classifier.classify(token);
        if (result.error) return result;
    }
    std::vector<std::int16_t> areas = splitAreaList(classifier.areaList().value_or(""), 30);
    std::copy(areas.begin(), areas.end(), result.options.areaNumbers.begin());
    if (!classifier.name()) {
        result.error = CommandLineError::MissingBulletinName;
        return result;
    }
    result.options.bulletinName = normaliseBulletinName(*classifier.name());
    if (!isValidBulletinName(result.options.bulletinName)) {
        result.error = CommandLineError::InvalidBulletinName;
    }
    return result;
}

}  // namespace tally
