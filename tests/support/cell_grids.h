// Coloured texts as cells, for the tests of the dialects: a text painted
// into a notation that compares cell by cell, random texts of cells, and
// what each dialect is documented to carry of a text.
#pragma once

#include <random>
#include <string>

#include "dialects/dialects.h"

namespace tally::testing {

// A text read that must be a bulletin.
inline ColouredText readText(Dialect dialect, std::string_view bytes) {
    return readDialect(dialect, bytes).value();
}

// Three bytes a part: "C  " a clear screen, "/  " a line end, and "c", the
// character and its attribute byte for each cell: two texts that show the
// same cells paint the same.
inline std::string painted(const ColouredText& text) {
    std::string cells;
    ColourPair colour = pageColours;
    for (const BulletinToken& token : text.tokens) {
        if (token.kind == BulletinToken::Kind::Colour) colour = token.colour;
        if (token.kind == BulletinToken::Kind::ClearScreen) cells += "C  ";
        if (token.kind == BulletinToken::Kind::LineEnd) cells += "/  ";
        if (token.kind == BulletinToken::Kind::Character) {
            cells += 'c';
            cells += token.character;
            cells += static_cast<char>(attributeOf(colour));
        }
    }
    return cells;
}

struct GridCell {
    char character;
    std::uint8_t attribute;
};

// Builds a text the way the host's bulletins are written: a colour code at
// the start of every line and wherever the colour changes.
class GridText {
  public:
    void clearScreen() { text_.tokens.push_back({BulletinToken::Kind::ClearScreen, {}}); }
    void cell(GridCell cell) {
        if (lineStart_ || cell.attribute != attribute_) {
            text_.tokens.push_back(
                {BulletinToken::Kind::Colour, colourOfAttribute(cell.attribute)});
        }
        text_.tokens.push_back({BulletinToken::Kind::Character, {}, cell.character});
        attribute_ = cell.attribute;
        lineStart_ = false;
    }
    void lineEnd() {
        text_.tokens.push_back({BulletinToken::Kind::LineEnd, {}});
        lineStart_ = true;
    }
    const ColouredText& text() const { return text_; }

  private:
    ColouredText text_;
    std::uint8_t attribute_ = 0;
    bool lineStart_ = true;
};

// The text of cells as `painted` writes them.
inline ColouredText textOfCells(std::string_view cells) {
    GridText grid;
    for (std::size_t at = 0; at + 3 <= cells.size(); at += 3) {
        if (cells[at] == 'C') grid.clearScreen();
        if (cells[at] == '/') grid.lineEnd();
        if (cells[at] == 'c') grid.cell({cells[at + 1], static_cast<std::uint8_t>(cells[at + 2])});
    }
    return grid.text();
}

// Random lines of at most 80 cells, their characters often the ones that
// begin or end a code in some dialect, their colours in runs.
inline ColouredText randomGrid(std::mt19937& random) {
    constexpr std::string_view tricky = "@@||XxCLS0123456789AFaf\x01\x16\x19\x1b\x1a\r\x07\t\f\b ";
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    GridText grid;
    if (pick(0, 1) == 0) grid.clearScreen();
    int lines = pick(0, 12);
    auto attribute = static_cast<std::uint8_t>(pick(0, 255));
    for (int line = 0; line < lines; ++line) {
        if (line > 0 && pick(0, 9) == 0) grid.clearScreen();
        int cells = pick(0, 4) == 0 ? 80 : pick(0, 80);
        for (int i = 0; i < cells; ++i) {
            if (pick(0, 5) == 0) attribute = static_cast<std::uint8_t>(pick(0, 255));
            char c = pick(0, 2) == 0 ? tricky[static_cast<std::size_t>(pick(0, tricky.size() - 1))]
                                     : static_cast<char>(pick(0, 255));
            grid.cell({c, attribute});
        }
        grid.lineEnd();
    }
    return grid.text();
}

// What a dialect carries of a text, as the user's guide says: the bytes its
// readers would act on as "?", code 0 as a blank in UTF-8, PCBoard's two
// attributes that are no colours as blanks that look the same, no clear
// screen in pipe codes or a screen image, a row of the screen image ended by
// its cells of code 0 in black on black and a line longer than a row going
// on in the next, and the last line ended.
inline std::string carried(Dialect dialect, const std::string& cells) {
    auto isControl = [](char c) {
        return c == '\a' || c == '\b' || c == '\t' || c == '\n' || c == '\f' || c == '\r' ||
               c == '\x1a' || c == '\x1b';
    };
    const std::string rowEnd("c\0\0", 3);
    std::string out;
    std::size_t rowCells = 0;
    auto endLine = [&] {
        if (dialect == Dialect::Bin) {
            while (out.ends_with(rowEnd)) out.resize(out.size() - rowEnd.size());
        }
        out += "/  ";
        rowCells = 0;
    };
    for (std::size_t at = 0; at + 3 <= cells.size(); at += 3) {
        char kind = cells[at];
        char c = cells[at + 1];
        auto attribute = static_cast<std::uint8_t>(cells[at + 2]);
        if (kind == '/') endLine();
        if (kind == 'C' && dialect != Dialect::Pipe && dialect != Dialect::Bin) out += "C  ";
        if (kind != 'c') continue;
        if (dialect == Dialect::Bin && rowCells == 80) endLine();
        bool controlsAsText = dialect != Dialect::Utf8Ansi && dialect != Dialect::Bin;
        if (controlsAsText && isControl(c)) c = '?';
        if (dialect == Dialect::Utf8Ansi && c == '\0') c = ' ';
        if (dialect == Dialect::PcBoard && (attribute == 0x00 || attribute == 0xff)) {
            c = ' ';
            attribute = attribute == 0x00 ? 0x07 : 0xf0;
        }
        out += 'c';
        out += c;
        out += static_cast<char>(attribute);
        ++rowCells;
    }
    if (rowCells > 0 || (!out.empty() && out[out.size() - 3] == 'c')) endLine();
    return out;
}

}  // namespace tally::testing
