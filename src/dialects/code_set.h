// One dialect's codes: how a colour, a clear screen and a character are
// written, and how a code is read. The writer and the reader around them are
// the same for every dialect written as text (code_text.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/colour_pair.h"
#include "dialects/coloured_text.h"

namespace tally {

class CodeSet {
  public:
    virtual ~CodeSet() = default;

    // The colours its reader shows before any code, and is left in at the end.
    virtual ColourPair normal() const = 0;
    // The codes that bring its reader from `shown` (none: not yet said) to
    // `wanted`.
    virtual void writeColour(std::optional<ColourPair> shown, ColourPair wanted,
                             std::string& out) const = 0;
    // The clear screen, if the dialect has one; returns the colour its reader
    // shows after it.
    virtual ColourPair writeClear(ColourPair shown, std::string& out) const = 0;
    // A character as the dialect says it: a control its readers would act on
    // as "?".
    virtual void writeCharacter(char c, std::string& out) const;
    // Whether a code can begin with the character `c` written as text.
    virtual bool beginsCode(char) const { return false; }
    // A code that changes nothing, written after a character that would
    // otherwise begin a code with what follows it.
    virtual void writeBreak(ColourPair shown, std::string& out) const {
        writeColour(std::nullopt, shown, out);
    }

    // What ends the text: the codes back to the reader's normal colours.
    virtual void writeEnd(ColourPair shown, std::string& out) const {
        if (shown != normal()) writeColour(shown, normal(), out);
    }

    // The code at the start of `rest`, done to `text`: its length, or 0.
    virtual std::size_t readCode(std::string_view rest, TextBuilder& text) const = 0;
    // The character at the start of `rest`, added to `text`: its length.
    virtual std::size_t readCharacter(std::string_view rest, TextBuilder& text) const {
        text.character(rest[0]);
        return 1;
    }
    // Whether the end-of-file byte ends the text, as DOS readers take it.
    virtual bool endsAtSub() const { return true; }
    // Whether the codes after the last character are kept as read.
    virtual bool keepsCodesAtEnd() const { return false; }
};

// The bytes that readers of ANSI, and of the codes written for ANSI
// terminals, act on: BEL, BS, TAB, LF, FF, CR, SUB (the end of the file for
// DOS) and ESC.
bool isTerminalControl(char c);

}  // namespace tally
