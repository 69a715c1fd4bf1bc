// A bulletin as it shows, whatever codes it was written in: its characters
// (code page 437), its line ends and clear screens, and the colour changes
// between them. Every dialect is read into one and written from one, so
// that a bulletin goes from any dialect to any other through the same cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "codes/display_codes.h"

namespace tally {

// One part of a coloured text.
struct BulletinToken {
    enum class Kind : std::uint8_t { ClearScreen, Colour, LineEnd, Character };
    Kind kind;
    ColourPair colour;   // of a Colour
    char character = 0;  // of a Character, code page 437
};

// In order; a colour change holds for the characters after it, and before
// the first the characters are light grey on black.
struct ColouredText {
    std::vector<BulletinToken> tokens;
};

// Far more characters, line ends and clear screens than any bulletin has:
// as many as a file tallyview reads may have bytes. A code that repeats a
// character makes more of a few bytes; a text beyond this is not a bulletin.
inline constexpr std::size_t textPartsLimit = 4 * 1024 * 1024;

// The colour of the first character: the page a bulletin stands on, where
// it stands on a screen or a web page wider than it is.
ColourPair pageColour(const ColouredText& text);

// What a reader of any dialect makes: a colour change for each code, a run
// of codes that makes one colour being one, and each character in the
// colour shown.
class TextBuilder {
  public:
    explicit TextBuilder(ColourPair shown) : shown_(shown) {}

    ColourPair colour() const { return shown_; }
    void setColour(ColourPair colour);
    // A colour kept, and brought back: nothing changes where none was kept.
    void saveColour() { saved_ = shown_; }
    void restoreColour() { setColour(saved_.value_or(shown_)); }
    void character(char c);
    void lineEnd() { addPart({BulletinToken::Kind::LineEnd, {}}); }
    void clearScreen() { addPart({BulletinToken::Kind::ClearScreen, {}}); }
    // More parts came than a bulletin has; they were not taken.
    bool full() const { return overflowed_; }
    // The text read, without the codes after its last character, line end or
    // clear screen where `withCodesAtEnd` is false: they colour nothing, as
    // the one back to a reader's normal colours.
    ColouredText take(bool withCodesAtEnd = false);

  private:
    void addPart(BulletinToken token) {
        overflowed_ = overflowed_ || parts_ == textPartsLimit;
        if (overflowed_) return;
        text_.tokens.push_back(token);
        ++parts_;
    }

    ColouredText text_;
    std::size_t parts_ = 0;
    bool overflowed_ = false;
    ColourPair shown_;
    bool changed_ = false;  // a colour change is made
    std::optional<ColourPair> saved_;
};

}  // namespace tally
