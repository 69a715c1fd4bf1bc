/*
 * Replays terminal output on a grid: sequences move the position, clear the cells or change the
 * rendition, and each glyph is stored with the rendition in force. This state lasts from one apply
 * to the next, but each call must hold whole sequences and glyphs. Unknown sequences and other
 * control bytes below 32 throw, so unexpected output fails the test.
 */
#include "support/terminal_grid.h"

#include <cstdio>
#include <stdexcept>

namespace tally::testing {

TerminalGrid::TerminalGrid() = default;

void TerminalGrid::apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] == '\x1b') {
            std::size_t end = bytes.find_first_of("HJmhl", i);
            if (end == std::string_view::npos) throw std::runtime_error("unfinished sequence");
            escape(bytes.substr(i, end - i + 1));
            i = end + 1;
            continue;
        }
        auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 32) throw std::runtime_error("control byte " + std::to_string(lead));
        // The lead byte gives the glyph's length: 0xe2 lies between 0xe0 and 0xf0, so three bytes
        // go into one cell.
        std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        put(std::string(bytes.substr(i, length)));
        i += length;
    }
}

void TerminalGrid::escape(std::string_view sequence) {
    if (sequence == "\x1b[?25l" || sequence == "\x1b[?25h") {
        cursorVisible_ = sequence.back() == 'h';
    } else if (sequence == "\x1b[2J") {
        // Blanks take the rendition in force, and the position stays where it was.
        cells_.fill(Cell{" ", rendition_});
    } else if (sequence == "\x1b[H") {
        row_ = column_ = 1;
    } else if (sequence.back() == 'H') {
        if (std::sscanf(std::string(sequence).c_str(), "\x1b[%d;%dH", &row_, &column_) != 2) {
            throw std::runtime_error("bad cursor sequence");
        }
    } else if (sequence.back() == 'm') {
        // Each SGR sequence replaces the last one whole; nothing is merged.
        rendition_ = std::string(sequence);
    } else {
        throw std::runtime_error("unknown sequence");
    }
}

void TerminalGrid::put(std::string glyph) {
    if (row_ < 1 || row_ > 25 || column_ < 1 || column_ > 80) {
        throw std::runtime_error("glyph outside the screen");
    }
    // Rows lie one after another, so row 2, column 1 is index 80.
    cells_[static_cast<std::size_t>((row_ - 1) * 80 + column_ - 1)] = {std::move(glyph),
                                                                       rendition_};
    ++column_;  // past 80 it must be placed again before the next glyph
}

std::string TerminalGrid::row(int row) const {
    std::string text;
    for (int column = 1; column <= 80; ++column) {
        text += cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1)].glyph;
    }
    return text;
}

const std::string& TerminalGrid::rendition(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * 80 + column - 1)].rendition;
}

}  // namespace tally::testing
