// The bulletins as the program wrote them before templates, kept as the
// reference the shipped templates are held to: one line as runs of text,
// each in a colour, placed at columns, rendered as the colour bulletin
// (.SCR, a colour code where the colour changes) and as the plain one
// (.BBS, the same text without them). Bytes are code page 437.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codes/display_codes.h"

namespace tally {

class BulletinLine {
  public:
    // `text` in `colour` from `column` on (0 is the left edge). The columns
    // before it that the line has not reached yet are blanks in the colour
    // before; a line already past `column` goes on where it is.
    BulletinLine& put(int column, ColourCode colour, std::string_view text);
    // Both bulletins clear the caller's screen before this line.
    BulletinLine& clearingScreen();

    int width() const { return width_; }
    std::string scr() const;
    std::string bbs() const;

  private:
    struct Run {
        ColourCode colour;
        std::string text;
    };

    std::vector<Run> runs_;
    int width_ = 0;
    bool clearsScreen_ = false;
};

}  // namespace tally
