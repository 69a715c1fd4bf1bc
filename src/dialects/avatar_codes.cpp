#include "dialects/code_sets.h"

namespace tally {

namespace {

// AVT/0: ^V ^A and an attribute of 7 bits sets the colour, ^V ^B then sets
// blink; ^L clears the screen and sets the attribute 3; ^Y, a character and
// a count repeats the character.
constexpr char command = '\x16';
constexpr char setAttribute = '\x01';
constexpr char clearScreen = '\x0c';
constexpr char repeat = '\x19';
constexpr std::string_view blinkCode = "\x16\x02";
constexpr std::size_t attributeCodeSize = 3;
constexpr std::size_t repeatCodeSize = 3;
constexpr ColourPair afterClear{3, 0};

ColourPair blinking(ColourPair colour) {
    return ColourPair(colour.baseForeground() + 16, colour.background);
}

class AvatarCodes final : public CodeSet {
  public:
    ColourPair normal() const override { return afterClear; }
    void writeColour(std::optional<ColourPair> shown, ColourPair wanted,
                     std::string& out) const override {
        bool onlyBlink = shown && !shown->blinks() && wanted == blinking(*shown);
        if (!onlyBlink) {
            out += command;
            out += setAttribute;
            out += static_cast<char>(attributeOf(wanted) & 0x7f);
        }
        if (wanted.blinks()) out += blinkCode;
    }
    ColourPair writeClear(ColourPair, std::string& out) const override {
        out += clearScreen;
        return afterClear;
    }
    // ^V and ^Y of the text go out as themselves repeated once.
    void writeCharacter(char c, std::string& out) const override {
        if (c == command || c == repeat) {
            out += repeat;
            out += c;
            out += '\x01';
        } else {
            CodeSet::writeCharacter(c, out);
        }
    }

    std::size_t readCode(std::string_view rest, TextBuilder& text) const override {
        if (rest[0] == clearScreen) {
            text.clearScreen();
            text.setColour(afterClear);
            return 1;
        }
        if (rest[0] == repeat && rest.size() >= repeatCodeSize) {
            for (int i = 0; i < static_cast<unsigned char>(rest[2]) && !text.full(); ++i) {
                text.character(rest[1]);
            }
            return repeatCodeSize;
        }
        std::size_t used = 0;
        ColourPair colour = text.colour();
        if (rest.size() >= attributeCodeSize && rest[0] == command && rest[1] == setAttribute) {
            colour = colourOfAttribute(static_cast<std::uint8_t>(rest[2] & 0x7f));
            used = attributeCodeSize;
        }
        if (rest.substr(used).starts_with(blinkCode)) {
            colour = blinking(colour);
            used += blinkCode.size();
        }
        if (used > 0) text.setColour(colour);
        return used;
    }
};

}  // namespace

const CodeSet& avatarCodes() {
    static const AvatarCodes codes;
    return codes;
}

}  // namespace tally
