#include <charconv>

#include "core/cp437.h"
#include "dialects/code_sets.h"

namespace tally {

namespace {

// "ESC[2J" clears the screen; ECMA-48 terminals leave the cursor where it
// was, hence the "ESC[H" after it.
constexpr std::string_view clearCode = "\x1b[2J\x1b[H";
constexpr std::string_view clearOnly = "\x1b[2J";
constexpr std::string_view sgrStart = "\x1b[";
// No SGR sequence of the 16 colours is longer.
constexpr std::size_t longestSgr = 32;

// One SGR parameter done to a colour; false for one this reader does not
// know, whose sequence is then read as text.
bool applySgr(int parameter, ColourPair& colour) {
    int foreground = colour.baseForeground();
    bool blink = colour.blinks();
    int background = colour.background;
    if (parameter == 0) {
        foreground = 7, background = 0, blink = false;
    } else if (parameter == 1 || parameter == 22) {
        foreground = parameter == 1 ? foreground | 8 : foreground & 7;
    } else if (parameter == 5 || parameter == 25) {
        blink = parameter == 5;
    } else if ((parameter >= 30 && parameter <= 37) || parameter == 39) {
        foreground = (foreground & 8) | (parameter == 39 ? 7 : ansiColourNumber(parameter - 30));
    } else if ((parameter >= 40 && parameter <= 47) || parameter == 49) {
        background = parameter == 49 ? 0 : ansiColourNumber(parameter - 40);
    } else {
        return false;
    }
    colour = ColourPair(foreground + (blink ? 16 : 0), background);
    return true;
}

// The length of the SGR sequence at the start of `rest`, its colour done
// to `colour`; 0 where none is.
std::size_t readSgr(std::string_view rest, ColourPair& colour) {
    if (!rest.starts_with(sgrStart)) return 0;
    std::size_t end = rest.substr(0, longestSgr).find('m');
    if (end == std::string_view::npos) return 0;
    std::string_view parameters = rest.substr(sgrStart.size(), end - sgrStart.size());
    ColourPair result = colour;
    while (true) {
        std::size_t semicolon = parameters.find(';');
        std::string_view digits = parameters.substr(0, semicolon);
        int parameter = 0;
        const char* last = digits.data() + digits.size();
        if (!digits.empty() && std::from_chars(digits.data(), last, parameter).ptr != last)
            return 0;
        if (!applySgr(parameter, result)) return 0;
        if (semicolon == std::string_view::npos) break;
        parameters.remove_prefix(semicolon + 1);
    }
    colour = result;
    return end + 1;
}

class AnsiCodes : public CodeSet {
  public:
    ColourPair normal() const override { return pageColours; }
    // Each sequence says the whole colour, as DOS ANSI drivers draw it: a
    // bright foreground as bold, a background of 8 to 15 as blink.
    void writeColour(std::optional<ColourPair>, ColourPair wanted,
                     std::string& out) const override {
        out += "\x1b[0";
        if (wanted.baseForeground() >= 8) out += ";1";
        if (wanted.blinks()) out += ";5";
        out += ";" + std::to_string(30 + ansiColourNumber(wanted.baseForeground()));
        out += ";" + std::to_string(40 + ansiColourNumber(wanted.background)) + "m";
    }
    ColourPair writeClear(ColourPair shown, std::string& out) const override {
        out += clearCode;
        return shown;
    }
    // What follows the file (a prompt) is in its own colours.
    void writeEnd(ColourPair, std::string& out) const override { out += "\x1b[0m"; }

    std::size_t readCode(std::string_view rest, TextBuilder& text) const override {
        for (std::string_view clear : {clearCode, clearOnly}) {
            if (rest.starts_with(clear)) {
                text.clearScreen();
                return clear.size();
            }
        }
        ColourPair colour = text.colour();
        std::size_t used = readSgr(rest, colour);
        if (used > 0) text.setColour(colour);
        return used;
    }
};

// For today's terminals: every code as its glyph, none a control.
class Utf8AnsiCodes final : public AnsiCodes {
  public:
    void writeCharacter(char c, std::string& out) const override {
        out += cp437Glyph(static_cast<std::uint8_t>(c));
    }
    // A character code page 437 has not is "?"; ASCII, and a byte that is
    // not UTF-8, are the code page 437 bytes they would be.
    std::size_t readCharacter(std::string_view rest, TextBuilder& text) const override {
        std::size_t used = 0;
        std::optional<char32_t> glyph = nextUtf8Character(rest, used);
        if (!glyph) {
            text.character(rest[0]);
            return 1;
        }
        std::optional<std::uint8_t> code = *glyph < 0x80 ? *glyph : cp437Code(*glyph);
        text.character(static_cast<char>(code.value_or('?')));
        return used;
    }
    bool endsAtSub() const override { return false; }
};

}  // namespace

const CodeSet& ansiCodes() {
    static const AnsiCodes codes;
    return codes;
}

const CodeSet& utf8AnsiCodes() {
    static const Utf8AnsiCodes codes;
    return codes;
}

}  // namespace tally
