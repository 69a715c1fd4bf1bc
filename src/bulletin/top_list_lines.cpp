#include "bulletin/top_list_lines.h"

#include <array>

#include "bulletin/format_figure.h"
#include "bulletin/line_parts.h"
#include "core/conversions.h"

namespace tally {

namespace {

using namespace line_parts;

// A heading and the column it starts in (the left edge is column 1).
struct Heading {
    std::string_view text;
    int column;
};

constexpr std::array<Heading, 5> headings1 = {{
    {"Pos", 2},
    {"File", 7},
    {"Filearea/", 20},
    {"Size", 65},
    {"Down-", 73},
}};
constexpr std::array<Heading, 4> headings2 = {{
    {"name", 7},
    {"Description", 25},
    {"K-bytes", 62},
    {"loads", 73},
}};

// The 77 columns between the edges, each heading at its column.
template <std::size_t count>
std::string placed(const std::array<Heading, count>& headings) {
    std::string inner;
    for (const Heading& heading : headings) {
        inner += blanks(heading.column - 2 - static_cast<int>(inner.size()));
        inner += heading.text;
    }
    return inner + blanks(77 - static_cast<int>(inner.size()));
}

std::string padded(std::string_view text, std::size_t width) {
    std::string padded(text.substr(0, width));
    padded.resize(width, ' ');
    return padded;
}

}  // namespace

std::string topListTitle(TopKind by, int rows) {
    std::string count = "TOP " + std::to_string(rows);
    return count + (by == TopKind::Downloads ? " MOST DOWNLOADED" : " LARGEST FILES");
}

BulletinLine topHeaderLine1() {
    return headingLine(placed(headings1));
}

BulletinLine topHeaderLine2() {
    return headingLine(placed(headings2));
}

BulletinLine topRow(const TopRow& row) {
    std::string position = formatFigure(row.position, 3);
    std::string name = padded(row.fileName, 12);
    std::string areaName = padded(row.areaName, 30);
    std::string area = formatFigure(row.area, 3);
    std::string size = formatFigure(row.size, 14);
    std::string downloads = formatFigure(row.downloads, 9);
    return {text(frameColour) + doubleVertical + text(lightCyan) + position + "  " + text(white) +
                name + " " + text(lightCyan) + area + "  " + text(yellow) + areaName +
                text(lightCyan) + size + text(green) + downloads + " " + text(frameColour) +
                doubleVertical,
            doubleVertical + position + "  " + name + " " + area + "  " + areaName + size +
                downloads + " " + doubleVertical};
}

}  // namespace tally
