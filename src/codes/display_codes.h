// The host's display codes in a bulletin, for the program that writes them
// and for every way of showing one: "@CLS@" clears the screen and "@BF@"
// (hexadecimal digits, upper case when written) sets background B and
// foreground F of the PC's 16-colour palette, a background of 8 or more
// being the blink bit over background B - 8.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The colour of a code "@BF@" at the start of `text`, if it is one.
bool readColourCode(std::string_view text, ColourPair& colour);
// The colour of the bulletin's first code: its background is the page's.
ColourPair firstColour(std::string_view bulletin, ColourPair none);

// One part of a bulletin as it is read.
struct BulletinToken {
    enum class Kind : std::uint8_t { ClearScreen, Colour, LineEnd, Character };
    Kind kind;
    ColourPair colour;   // of a Colour
    char character = 0;  // of a Character, code page 437
};

// The parts of a bulletin in order. A line ends with CR LF or, in a
// hand-edited bulletin, LF alone; any other byte that begins no code is a
// character.
class BulletinReader {
  public:
    explicit BulletinReader(std::string_view bulletin) : rest_(bulletin) {}

    // The next part; false at the end.
    bool next(BulletinToken& token);

  private:
    std::string_view rest_;
};

}  // namespace tally
