// The host's display codes in a bulletin, for the program that writes them
// and for every way of showing one: "@CLS@" clears the screen and "@BF@"
// (hexadecimal digits, upper case when written) sets background B and
// foreground F of the PC's 16-colour palette, a background of 8 or more
// being the blink bit over background B - 8.
#pragma once

#include <string_view>

#include "core/colour_pair.h"

namespace tally {

inline constexpr std::string_view clearScreenCode = "@CLS@";

// The code "@BF@" of a background and foreground, as the bulletin holds it.
class ColourCode {
  public:
    constexpr ColourCode(int background, int foreground)
        : bytes_{'@', digit(background), digit(foreground), '@'} {}
    constexpr operator std::string_view() const { return {bytes_, sizeof bytes_}; }

  private:
    static constexpr char digit(int value) {
        return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
    }

    char bytes_[4];
};

// What text looks like before the first colour code: light grey on black.
inline constexpr ColourPair pageColours{7, 0};

// The value of a hexadecimal digit in either case; -1 for another character.
int hexDigitValue(char c);

// The colour of a code "@BF@" at the start of `text`, if it is one.
bool readColourCode(std::string_view text, ColourPair& colour);

}  // namespace tally
