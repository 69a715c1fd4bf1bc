// The codes of the host and of PCBoard: each begins with "@", and "@CLS@"
// clears the screen in both; they differ in their colour codes.
#pragma once

#include "codes/display_codes.h"
#include "dialects/code_set.h"

namespace tally {

class AtSignCodes : public CodeSet {
  public:
    ColourPair normal() const override { return pageColours; }
    ColourPair writeClear(ColourPair shown, std::string& out) const override {
        out += clearScreenCode;
        return shown;
    }
    bool beginsCode(char c) const override { return c == '@'; }

    std::size_t readCode(std::string_view rest, TextBuilder& text) const final {
        if (!rest.starts_with(clearScreenCode)) return readColour(rest, text);
        text.clearScreen();
        return clearScreenCode.size();
    }

  protected:
    // The colour code at the start of `rest`, done to `text`: its length, or 0.
    virtual std::size_t readColour(std::string_view rest, TextBuilder& text) const = 0;
};

}  // namespace tally
