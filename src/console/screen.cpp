#include "console/screen.h"

#include <algorithm>

#include "core/run_stop.h"

namespace tally {

void Screen::clear() {
    codes_.fill(32);
    colours_.fill(colour_);
    row_ = 1;
    column_ = 1;
}

void Screen::outOfRange() {
    throw RunStop::failure(Failure::IllegalFunctionCall);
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
    auto scroll = [](auto& cells, auto blank) {
        auto rowStart = [&cells](int row) { return cells.begin() + index(row, 1); };
        std::copy(rowStart(2), rowStart(lastScrollingRow + 1), rowStart(1));
        std::fill(rowStart(lastScrollingRow), rowStart(lastScrollingRow + 1), blank);
    };
    scroll(codes_, std::uint8_t{32});
    scroll(colours_, colour_);
}

std::uint8_t Screen::cellChar(int row, int column) const {
    if (row < 1 || row > rows || column < 1 || column > columns) outOfRange();
    std::uint8_t code = codes_[index(row, column)];
    return code == 0 ? 32 : code;
}

}  // namespace tally
