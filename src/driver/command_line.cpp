/*
 * Rebuilds the command tail from the arguments and parses it into options, words that may be
 * typos, and at most one error. The tail is cut into tokens, and a classifier takes them one by
 * one up to the first error; after that the area list's numbers are read and the bulletin name is
 * cut and checked. Tail and area list go through the same splitter with different character tests.
 * Options set before an error stay in the result. Comparing the areas with the board is a separate
 * call, as it needs the board's count.
 */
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
        // Tokens can touch: "NEWS/Q-1,2" gives "NEWS", "/Q" and "-1,2", since '/' and '-' begin a
        // word even while one is open.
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

// The parse and the notes both cut the list at this number and must agree, as the notes pair items
// with numbers by index.
constexpr std::size_t areaCapacity = 30;

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

bool isHexDigit(char c) {
    return isDecimalDigit(c) || (c >= 'A' && c <= 'F');
}

// The test for empty text is needed because all_of is true of an empty range; a bare "&H" is thus
// no written number.
bool allDigits(std::string_view text, bool (*isDigit)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

// A number as written: decimal digits, or an ampersand form and its digits.
// Anything else is read by the number rules all the same, but may be a typo.
bool isWrittenNumber(std::string_view text) {
    // The longer prefixes come first: tested as a plain "&" form, "&H1F" would fail on its H. A
    // bare ampersand means octal, so "&17" passes and "&18" does not.
    if (text.starts_with("&H")) return allDigits(text.substr(2), isHexDigit);
    if (text.starts_with("&O")) return allDigits(text.substr(2), isOctalDigit);
    if (text.starts_with("&")) return allDigits(text.substr(1), isOctalDigit);
    return allDigits(text, isDecimalDigit);
}

// Separators side by side make no empty item: "1,,3" gives "1" and "3".
std::vector<std::string> areaListItems(std::string_view list, std::size_t capacity) {
    return splitWords(list, capacity, separatesAreas, opensNothingInside);
}

// Notes the items that are not numbers as written and the items past the
// capacity, at `notesAt` among the notes so that they come in the tail's
// order; keeps the items that are numbers, for the check against the board.
void noteAreaItems(std::string_view list, const std::vector<std::int16_t>& numbers,
                   std::size_t notesAt, ParsedCommandLine& result) {
    std::vector<MisreadWord> notes;
    // Asks for one item past the capacity, so that a 31st can be named in a note; it comes off
    // again before the loop, as `numbers` stops at 30.
    std::vector<std::string> items = areaListItems(list, areaCapacity + 1);
    std::optional<std::string> dropped;
    if (items.size() > areaCapacity) {
        dropped = items.back();
        items.pop_back();
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::int16_t number = numbers[i];
        if (isWrittenNumber(items[i])) {
            result.writtenAreas.push_back(number);
        } else {
            notes.push_back({Misreading::AreaNotANumber, items[i], std::to_string(number)});
        }
    }
    if (dropped) notes.push_back({Misreading::AreasDropped, *dropped, ""});
    auto at = result.misread.begin() + static_cast<std::ptrdiff_t>(notesAt);
    // In "-X /C:Y" the list came when there were no notes, so the note on X goes in at 0, ahead of
    // the one on Y.
    result.misread.insert(at, notes.begin(), notes.end());
}

// The name without a last "." and then a ".SCR", before the cut to eight.
std::string_view uncutName(std::string_view name) {
    // The dot goes first, so "NEWS.SCR." loses both endings and becomes "NEWS".
    if (!name.empty() && name.back() == '.') name.remove_suffix(1);
    if (name.ends_with(".SCR")) name.remove_suffix(4);
    return name;
}

bool isNameCharacter(unsigned char c) {
    // Codes 35 to 41 are # to ). Lower-case letters are missing because the tail is upper-cased; a
    // dot, slash, '*' or '?' is refused.
    return c == '!' || (c >= 35 && c <= 41) || c == '-' || (c >= '0' && c <= '9') ||
           (c >= '@' && c <= 'Z') || c == '{' || c == '}' || c == '~';
}

// Sorts tokens into the result and remembers what it has met, so that a second one of a kind is an
// error. The result is held by reference and must outlive it.
class TokenClassifier {
  public:
    explicit TokenClassifier(ParsedCommandLine& result) : result_(result) {}

    std::optional<CommandLineError> classify(const std::string& token) {
        RunOptions& options = result_.options;
        // The switches are tested before the area signs, or "-C:5" and "-Q" would be read as lists
        // of areas to exclude.
        if (startsWith(token, "/C:") || startsWith(token, "-C:")) {
            if (seenConference_) return CommandLineError::RepeatedConferenceSwitch;
            seenConference_ = true;
            std::string_view number = std::string_view(token).substr(3);
            options.conference = roundHalfEven(parseNumber(number));
            if (!isWrittenNumber(number)) {
                result_.misread.push_back({Misreading::ConferenceNotANumber, std::string(number),
                                           std::to_string(options.conference)});
            }
        } else if (startsWith(token, "/Q") || startsWith(token, "-Q")) {
            // Only the first two characters count, so "/QUIET" is this switch too. The option
            // itself marks a repeat.
            if (options.quiet) return CommandLineError::RepeatedQuietSwitch;
            options.quiet = true;
        } else if (token[0] == '-' || token[0] == '+') {
            if (areaList_) return CommandLineError::RepeatedAreaSelection;
            areaList_ = token.substr(1);
            areaNotesAt_ = result_.misread.size();
            if (areaList_->empty()) return CommandLineError::EmptyAreaSelection;
            areaMode_ = token[0] == '-' ? AreaFilter::Mode::Exclude : AreaFilter::Mode::Include;
        } else {
            // Whatever is neither switch nor list is taken for the name, even an unknown "/X",
            // whose slash then fails the name check.
            if (name_) return CommandLineError::RepeatedBulletinName;
            name_ = token;
        }
        return std::nullopt;
    }

    const std::optional<std::string>& areaList() const { return areaList_; }
    AreaFilter::Mode areaMode() const { return areaMode_; }
    const std::optional<std::string>& name() const { return name_; }
    std::size_t areaNotesAt() const { return areaNotesAt_; }

  private:
    ParsedCommandLine& result_;
    bool seenConference_ = false;
    std::optional<std::string> areaList_;
    AreaFilter::Mode areaMode_ = AreaFilter::Mode::All;
    std::optional<std::string> name_;
    std::size_t areaNotesAt_ = 0;
};

// At most `capacity` tokens; a full count means the tail held more.
std::vector<std::string> splitCommandTail(std::string_view tail, std::size_t capacity) {
    return splitWords(tail, capacity, separatesTokens, opensTokenInsideWord);
}

// The numbers of at most `capacity` items separated by commas or semicolons.
std::vector<std::int16_t> splitAreaList(std::string_view list, std::size_t capacity) {
    std::vector<std::int16_t> numbers;
    for (const auto& item : areaListItems(list, capacity)) {
        numbers.push_back(roundHalfEven(parseNumber(item)));
    }
    return numbers;
}

std::string normaliseBulletinName(std::string_view name) {
    return std::string(uncutName(name).substr(0, 8));
}

bool isValidBulletinName(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isNameCharacter(static_cast<unsigned char>(c)); });
}

}  // namespace

// Tokens come from the joined tail, so one argument "NEWS /Q" reads the same as two. The later
// tests look for capitals and rely on the upper-casing here.
std::string commandTail(const std::vector<std::string>& arguments) {
    std::string tail;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) tail += ' ';
        tail += arguments[i];
    }
    return upperCase(trimBlanksLeft(tail));
}

ParsedCommandLine parseCommandLine(std::string_view tail) {
    ParsedCommandLine result;
    // There are four kinds of token, each allowed once, so a fifth is too many. Asking for five is
    // enough to see that, and this error wins over that of a repeated token.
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
    std::string list = classifier.areaList().value_or("");
    // This comes before the test for a missing name, so an area number that overflows throws even
    // when no name was given.
    std::vector<std::int16_t> areas = splitAreaList(list, areaCapacity);
    result.options.areas = AreaFilter(classifier.areaMode(), areas);
    noteAreaItems(list, areas, classifier.areaNotesAt(), result);
    if (!classifier.name()) {
        result.error = CommandLineError::MissingBulletinName;
        return result;
    }
    const std::string& name = *classifier.name();
    result.options.bulletinName = normaliseBulletinName(name);
    // The check sees the name as kept: "NEWSLETTER.SCR" becomes "NEWSLETT", which is valid, and
    // its uncut length of 10 adds the NameCut note.
    if (!isValidBulletinName(result.options.bulletinName)) {
        result.error = CommandLineError::InvalidBulletinName;
    } else if (uncutName(name).size() > 8) {
        result.misread.push_back({Misreading::NameCut, name, result.options.bulletinName});
    }
    return result;
}

// Looks only at numbers as written, since the other items have their note from the parse. With 20
// areas, 0 and 21 are reported and 20 is not; an area written twice is reported twice.
std::vector<MisreadWord> areasNotOnBoard(const ParsedCommandLine& parsed, int fileAreaCount) {
    Misreading kind = parsed.options.areas.mode() == AreaFilter::Mode::Exclude
                          ? Misreading::ExcludedAreaNotOnBoard
                          : Misreading::AreaNotOnBoard;
    std::vector<MisreadWord> notOnBoard;
    for (std::int16_t area : parsed.writtenAreas) {
        if (area < 1 || area > fileAreaCount) {
            notOnBoard.push_back({kind, std::to_string(area), std::to_string(fileAreaCount)});
        }
    }
    return notOnBoard;
}

}  // namespace tally
