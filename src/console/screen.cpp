#include "console/screen.h"

#include <algorithm>

#include "console/run_stop.h"

namespace tally {

void Screen::clear() {
    cells_.fill(Cell{32, colour_});
    row_ = 1;
    column_ = 1;
}

void Screen::moveCursor(int row, int column) {
    if (row < 1 || row > rows || column < 1 || column > columns) {
        throw RunStop::failure(IllegalFunctionCall);
    }
    row_ = row;
    column_ = column;
}

void Screen::lineEnd() {
    column_ = 1;
    if (row_ < lastScrollingRow) {
        ++row_;
        return;
    }
    scrollUp();
    row_ = lastScrollingRow;
}

void Screen::scrollUp() {
    auto rowStart = [this](int row) { return cells_.begin() + index(row, 1); };
    std::copy(rowStart(2), rowStart(lastScrollingRow + 1), rowStart(1));
    std::fill(rowStart(lastScrollingRow), rowStart(lastScrollingRow + 1), Cell{32, colour_});
}

void Screen::putChar(std::uint8_t code) {
    cells_[index(row_, column_)] = Cell{code, colour_};
    ++column_;
}

std::uint8_t Screen::cellChar(int row, int column) const {
    if (row < 1 || row > rows || column < 1 || column > columns) {
        throw RunStop::failure(IllegalFunctionCall);
    }
    std::uint8_t code = cell(row, column).code;
    return code == 0 ? 32 : code;
}

}  // namespace tally
