#include "dialects/code_sets.h"

namespace tally {

namespace {

constexpr char lead = '\x01';
constexpr std::size_t codeSize = 2;
// The foregrounds by their ANSI numbers (1 red, 4 blue), as are the
// backgrounds' digits 0-7.
constexpr std::string_view colourLetters = "KRGYBMCW";
constexpr char bright = 'H';
constexpr char blink = 'I';
// Back to light grey on black, neither bright nor blinking.
constexpr char normalLetter = 'N';
constexpr char clearLetter = 'L';
// Ctrl-A A is a Ctrl-A of the text.
constexpr char literalLetter = 'A';

void writeCode(char letter, std::string& out) {
    out += lead;
    out += letter;
}

// One colour letter done to `colour`; false for a letter that is none.
bool applyLetter(char letter, ColourPair& colour) {
    int foreground = colour.baseForeground();
    bool blinks = colour.blinks();
    int background = colour.background;
    if (std::size_t at = colourLetters.find(letter); at != std::string_view::npos) {
        foreground = (foreground & 8) | ansiColourNumber(static_cast<int>(at));
    } else if (letter >= '0' && letter <= '7') {
        background = ansiColourNumber(letter - '0');
    } else if (letter == bright || letter == blink) {
        foreground |= letter == bright ? 8 : 0;
        blinks = blinks || letter == blink;
    } else if (letter == normalLetter) {
        foreground = 7, background = 0, blinks = false;
    } else {
        return false;
    }
    colour = ColourPair(foreground + (blinks ? 16 : 0), background);
    return true;
}

class CtrlACodes final : public CodeSet {
  public:
    ColourPair normal() const override { return pageColours; }
    // Only N takes brightness and blink away, and it takes the colours too.
    void writeColour(std::optional<ColourPair> shown, ColourPair wanted,
                     std::string& out) const override {
        ColourPair from = shown.value_or(pageColours);
        bool losesBright = from.baseForeground() >= 8 && wanted.baseForeground() < 8;
        if (!shown || losesBright || (from.blinks() && !wanted.blinks())) {
            writeCode(normalLetter, out);
            from = pageColours;
        }
        if (wanted.baseForeground() >= 8 && from.baseForeground() < 8) writeCode(bright, out);
        if (wanted.blinks() && !from.blinks()) writeCode(blink, out);
        if ((wanted.baseForeground() & 7) != (from.baseForeground() & 7)) {
            writeCode(colourLetters[ansiColourNumber(wanted.baseForeground())], out);
        }
        if (wanted.background != from.background) {
            writeCode(static_cast<char>('0' + ansiColourNumber(wanted.background)), out);
        }
    }
    ColourPair writeClear(ColourPair shown, std::string& out) const override {
        writeCode(clearLetter, out);
        return shown;
    }
    void writeCharacter(char c, std::string& out) const override {
        if (c == lead) {
            writeCode(literalLetter, out);
        } else {
            CodeSet::writeCharacter(c, out);
        }
    }

    // A run of colour codes is one change of colour.
    std::size_t readCode(std::string_view rest, TextBuilder& text) const override {
        if (rest.size() < codeSize || rest[0] != lead) return 0;
        if (rest[1] == clearLetter || rest[1] == literalLetter) {
            if (rest[1] == clearLetter) text.clearScreen();
            if (rest[1] == literalLetter) text.character(lead);
            return codeSize;
        }
        ColourPair colour = text.colour();
        std::size_t used = 0;
        while (rest.size() - used >= codeSize && rest[used] == lead &&
               applyLetter(rest[used + 1], colour)) {
            used += codeSize;
        }
        if (used > 0) text.setColour(colour);
        return used;
    }
};

}  // namespace

const CodeSet& ctrlACodes() {
    static const CtrlACodes codes;
    return codes;
}

}  // namespace tally
