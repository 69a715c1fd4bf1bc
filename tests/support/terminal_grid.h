// A small terminal for tests of the renderer: it applies the bytes sent to
// an 80 x 25 ANSI terminal (cursor placing, clearing, SGR, UTF-8 glyphs) and
// keeps what each cell shows and in which rendition.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tally::testing {

class TerminalGrid {
  public:
    TerminalGrid();

    void apply(std::string_view bytes);

    // Row `row` (1-25) as UTF-8 text.
    std::string row(int row) const;
    // The SGR sequence in force when the cell was last written.
    const std::string& rendition(int row, int column) const;
    bool cursorVisible() const { return cursorVisible_; }

  private:
    struct Cell {
        std::string glyph = " ";
        std::string rendition = "\x1b[0m";
    };
    void escape(std::string_view sequence);
    void put(std::string glyph);

    std::array<Cell, 25 * 80> cells_;
    int row_ = 1;
    int column_ = 1;
    std::string rendition_ = "\x1b[0m";
    bool cursorVisible_ = true;
};

}  // namespace tally::testing
