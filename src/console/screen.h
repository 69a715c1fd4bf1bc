// Screen is the console's 25 x 80 cell model: characters (code page 437
// bytes), their colours, the cursor and the current colour. It is a plain
// value and knows nothing of terminals; the renderer compares two of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/colour_pair.h"

namespace tally {

struct Cell {
    std::uint8_t code = 32;
    ColourPair colour = terminalColours;

    bool operator==(const Cell&) const = default;
};

class Screen {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;
    static constexpr int lastScrollingRow = 24;

    // Blanks every row, row 25 included, in the current colour; cursor to 1,1.
    void clear();
    void setColour(ColourPair colour) {
        if (colour == colour_) return;
        colour_ = colour;
        colourRun_.fill(colour);
    }
    // Rows 1-25, columns 1-80; anything else is failure 5.
    void moveCursor(int row, int column) {
        if (row < 1 || row > rows || column < 1 || column > columns) outOfRange();
        row_ = row;
        column_ = column;
    }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // Cells left on the cursor's row: 0 in the past-the-end column 81.
    int room() const { return columns - column_ + 1; }
    // Column 1 of the next row; rows 24 and 25 scroll rows 1-24 instead.
    void lineEnd();
    // Puts one character at the cursor, which must not be past the end.
    void putChar(std::uint8_t code) {
        int at = index(row_, column_);
        codes_[at] = code;
        colours_[at] = colour_;
        ++column_;
    }
    // Puts characters that fit in the room left on the row.
    void putRun(std::string_view run) {
        int at = index(row_, column_);
        std::memcpy(&codes_[at], run.data(), run.size());
        std::memcpy(&colours_[at], colourRun_.data(), run.size() * sizeof(ColourPair));
        column_ += static_cast<int>(run.size());
    }

    // The character shown in a cell; a cell holding 0 reads as a blank.
    std::uint8_t cellChar(int row, int column) const;
    Cell cell(int row, int column) const {
        int at = index(row, column);
        return Cell{codes_[at], colours_[at]};
    }

    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }  // 81 after a write that filled column 80
    bool cursorVisible() const { return cursorVisible_; }
    ColourPair colour() const { return colour_; }

    bool operator==(const Screen&) const = default;

  private:
    static int index(int row, int column) { return (row - 1) * columns + (column - 1); }
    template <typename T>
    static constexpr std::array<T, rows * columns> filledWith(T value) {
        std::array<T, rows * columns> all{};
        all.fill(value);
        return all;
    }
    void scrollUp();
    [[noreturn]] static void outOfRange();

    // Codes and colours apart: a run of text is one copy and one fill.
    std::array<std::uint8_t, rows* columns> codes_ = filledWith<std::uint8_t>(32);
    std::array<ColourPair, rows * columns> colours_{};
    int row_ = 1;
    int column_ = 1;
    bool cursorVisible_ = true;
    ColourPair colour_ = terminalColours;
    std::array<ColourPair, columns> colourRun_{};  // a row's worth of colour_, for putRun
};

}  // namespace tally
