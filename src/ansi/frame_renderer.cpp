#include "ansi/frame_renderer.h"

#include <array>

#include "core/cp437.h"

namespace tally {

namespace {

std::string cursorTo(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

class FrameWriter {
  public:
    FrameWriter(bool monochrome, std::string& out) : monochrome_(monochrome), out_(out) {}

    void cell(int row, int column, const Cell& cell) {
        if (row != row_ || column != column_) out_ += cursorTo(row, column);
        if (!colourKnown_ || cell.colour != colour_) {
            out_ += sgrSequence(cell.colour, monochrome_);
            colour_ = cell.colour;
            colourKnown_ = true;
        }
        out_ += cp437Glyph(cell.code);
        row_ = row;
        // After column 80 the terminal's cursor waits to wrap: place it anew.
        column_ = column == Screen::columns ? 0 : column + 1;
    }

  private:
    bool monochrome_;
    std::string& out_;
    int row_ = 0;
    int column_ = 0;
    ColourPair colour_;
    bool colourKnown_ = false;
};

}  // namespace

std::string sgrSequence(ColourPair colour, bool monochrome) {
    if (colour.isTerminalDefault()) return "\x1b[0m";
    std::string sgr = "\x1b[0";
    if (colour.blinks()) sgr += ";5";
    int foreground = colour.baseForeground();
    if (monochrome) {
        if (colour.background == 7) {
            sgr += ";7";
        } else if (foreground >= 8) {
            sgr += ";1";
        }
    } else {
        int base = foreground >= 8 ? 90 : 30;
        sgr += ";" + std::to_string(base + ansiColourNumber(foreground));
        sgr += ";" + std::to_string(40 + ansiColourNumber(colour.background));
    }
    return sgr + "m";
}

int terminalRow(int modelRow, RowFit fit) {
    if (fit == RowFit::BottomLineFolded && modelRow == Screen::rows) return Screen::rows - 1;
    return modelRow;
}

std::string cursorToRow(int row) {
    return cursorTo(row, 1);
}

std::string renderFrame(const Screen* last, const Screen& current, bool monochrome, RowFit fit) {
    if (last != nullptr && *last == current) return {};
    std::string out = "\x1b[?25l";
    if (last == nullptr) out += "\x1b[0m\x1b[H\x1b[2J";
    FrameWriter writer(monochrome, out);
    for (int row = 1; row <= Screen::rows; ++row) {
        if (fit == RowFit::BottomLineFolded && row == Screen::lastScrollingRow) continue;
        for (int column = 1; column <= Screen::columns; ++column) {
            const Cell& cell = current.cell(row, column);
            if (last == nullptr || last->cell(row, column) != cell) {
                writer.cell(terminalRow(row, fit), column, cell);
            }
        }
    }
    int column =
        current.cursorColumn() > Screen::columns ? Screen::columns : current.cursorColumn();
    out += cursorTo(terminalRow(current.cursorRow(), fit), column);
    if (current.cursorVisible()) out += "\x1b[?25h";
    return out;
}

std::string renderText(std::string_view cp437, ColourPair colour, ColourPair& shown,
                       bool monochrome) {
    std::string out;
    if (cp437.empty()) return out;
    if (colour != shown) {
        out += sgrSequence(colour, monochrome);
        shown = colour;
    }
    out += cp437ToUtf8(cp437);
    return out;
}

}  // namespace tally
