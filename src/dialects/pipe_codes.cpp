#include <cstdio>

#include "dialects/code_sets.h"

namespace tally {

namespace {

constexpr std::size_t codeSize = 3;
// "|00" to "|15" are the foregrounds, "|16" to "|23" the backgrounds 0-7;
// "|24" to "|31" are the backgrounds 8-15, which many readers take as
// blink over backgrounds 0-7 and some do not know.
constexpr int firstBackground = 16;
constexpr int firstBlinkingBackground = 24;
constexpr int lastCode = 31;

void writeCode(int number, std::string& out) {
    char code[8];
    std::snprintf(code, sizeof code, "|%02d", number);
    out += code;
}

int backgroundCode(ColourPair colour) {
    return (colour.blinks() ? firstBlinkingBackground : firstBackground) + colour.background;
}

// The code at the start of `rest` done to `colour`; false where none is.
bool applyCode(std::string_view rest, ColourPair& colour) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (rest.size() < codeSize || rest[0] != '|' || !isDigit(rest[1]) || !isDigit(rest[2])) {
        return false;
    }
    int number = (rest[1] - '0') * 10 + (rest[2] - '0');
    if (number > lastCode) return false;
    if (number < firstBackground) {
        colour = ColourPair(number + (colour.blinks() ? 16 : 0), colour.background);
    } else {
        bool blink = number >= firstBlinkingBackground;
        int background = number - (blink ? firstBlinkingBackground : firstBackground);
        colour = ColourPair(colour.baseForeground() + (blink ? 16 : 0), background);
    }
    return true;
}

class PipeCodes final : public CodeSet {
  public:
    ColourPair normal() const override { return pageColours; }
    void writeColour(std::optional<ColourPair> shown, ColourPair wanted,
                     std::string& out) const override {
        if (!shown || shown->baseForeground() != wanted.baseForeground()) {
            writeCode(wanted.baseForeground(), out);
        }
        if (!shown || backgroundCode(*shown) != backgroundCode(wanted)) {
            writeCode(backgroundCode(wanted), out);
        }
    }
    // No clear screen is common to the readers of pipe codes.
    ColourPair writeClear(ColourPair shown, std::string&) const override { return shown; }
    bool beginsCode(char c) const override { return c == '|'; }
    void writeBreak(ColourPair shown, std::string& out) const override {
        writeCode(shown.baseForeground(), out);
    }

    // The digits are decimal: "|10" is light green, not a background. A run
    // of codes is one change of colour.
    std::size_t readCode(std::string_view rest, TextBuilder& text) const override {
        ColourPair colour = text.colour();
        std::size_t used = 0;
        while (applyCode(rest.substr(used), colour)) used += codeSize;
        if (used > 0) text.setColour(colour);
        return used;
    }
};

}  // namespace

const CodeSet& pipeCodes() {
    static const PipeCodes codes;
    return codes;
}

}  // namespace tally
