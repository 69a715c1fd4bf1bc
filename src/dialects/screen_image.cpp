/*
 * Converts coloured text to rows of character and attribute pairs and back. Writing follows the
 * tokens with a current colour and lets RowWriter wrap and fill the rows; reading trims each row's
 * filler and ends a line there. A line longer than a row therefore comes back as several lines.
 */
#include "dialects/screen_image.h"

namespace tally {

namespace {

constexpr std::size_t cellSize = 2;
// The length is given because a view made from the literal alone would stop at its first zero and
// be empty.
constexpr std::string_view rowEnd{"\0\0", cellSize};

class RowWriter {
  public:
    void character(char c, ColourPair colour) {
        // The row is closed only when an 81st character comes, so a line of exactly 80 is ended by
        // its own line end and leaves no empty row behind it.
        if (cells_ == screenColumns) endRow();
        out_ += c;
        out_ += static_cast<char>(attributeOf(colour));
        ++cells_;
        rowOpen_ = true;
    }
    void endRow() {
        for (; cells_ < screenColumns; ++cells_) out_ += rowEnd;
        cells_ = 0;
        rowOpen_ = false;
    }
    std::string finish() {
        // Text that ended with a line end has no open row, and closing one here would add an empty
        // row.
        if (rowOpen_) endRow();
        return std::move(out_);
    }

  private:
    std::string out_;
    std::size_t cells_ = 0;
    bool rowOpen_ = false;
};

}  // namespace

std::string screenImage(const ColouredText& text) {
    RowWriter rows;
    ColourPair colour = pageColours;
    for (const BulletinToken& token : text.tokens) {
        if (token.kind == BulletinToken::Kind::Colour) colour = token.colour;
        if (token.kind == BulletinToken::Kind::Character) rows.character(token.character, colour);
        if (token.kind == BulletinToken::Kind::LineEnd) rows.endRow();
    }
    return rows.finish();
}

std::optional<ColouredText> readScreenImage(std::string_view image) {
    TextBuilder text(pageColours);
    constexpr std::size_t rowSize = screenColumns * cellSize;
    for (std::size_t start = 0; start < image.size() && !text.full(); start += rowSize) {
        std::string_view row = image.substr(start, rowSize);
        // The last cell of an image of an odd size has no attribute: it is in
        // the normal colours.
        std::size_t cells = (row.size() + 1) / cellSize;
        while (cells > 0 && row.substr((cells - 1) * cellSize, cellSize) == rowEnd) --cells;
        // Only trailing filler was trimmed: a zero cell before other cells is still read as a
        // character.
        for (std::size_t cell = 0; cell < cells; ++cell) {
            std::size_t at = cell * cellSize;
            auto attribute = at + 1 < row.size() ? static_cast<std::uint8_t>(row[at + 1])
                                                 : attributeOf(pageColours);
            text.setColour(colourOfAttribute(attribute));
            text.character(row[at]);
        }
        text.lineEnd();
    }
    if (text.full()) return std::nullopt;
    return text.take();
}

}  // namespace tally
