/*
 * Writes and reads PCBoard's colours as "@X" and two hex digits, the background's digit first.
 * What it shares with the host's codes comes from AtSignCodes, which both derive from.
 */
#include <cstdio>

#include "dialects/at_sign_codes.h"
#include "dialects/code_sets.h"

namespace tally {

namespace {

constexpr std::string_view colourStart = "@X";
constexpr std::size_t colourCodeSize = 4;
// To PCBoard these two are no colours: "@X00" saves the colour shown and
// "@XFF" brings it back.
constexpr int saveCode = 0x00;
constexpr int restoreCode = 0xff;

class PcBoardCodes final : public AtSignCodes {
  public:
    void writeColour(std::optional<ColourPair>, ColourPair wanted,
                     std::string& out) const override {
        char code[8];
        // The attributes 00 and FF would be read back as save and restore, so writeDialect
        // replaces both colours before the text gets here.
        std::snprintf(code, sizeof code, "@X%02X", attributeOf(wanted));
        out += code;
    }

  protected:
    std::size_t readColour(std::string_view rest, TextBuilder& text) const override {
        if (rest.size() < colourCodeSize || !rest.starts_with(colourStart)) return 0;
        int high = hexDigitValue(rest[2]);
        int low = hexDigitValue(rest[3]);
        if (high < 0 || low < 0) return 0;
        // "@X1F" gives 1 * 16 + 15 = 31, the attribute 0x1F.
        int attribute = high * 16 + low;
        if (attribute == saveCode) {
            text.saveColour();
        } else if (attribute == restoreCode) {
            text.restoreColour();
        } else {
            text.setColour(colourOfAttribute(static_cast<std::uint8_t>(attribute)));
        }
        return colourCodeSize;
    }
};

}  // namespace

const CodeSet& pcBoardCodes() {
    static const PcBoardCodes codes;
    return codes;
}

}  // namespace tally
