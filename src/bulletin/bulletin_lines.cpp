#include "bulletin/bulletin_lines.h"

#include <array>

#include "bulletin/format_figure.h"
#include "bulletin/line_parts.h"
#include "core/conversions.h"
#include "core/product.h"

namespace tally {

namespace {

using namespace line_parts;

const std::string doubleRule = std::string(77, '\xcd');

constexpr std::string_view grandTotal = "GRAND TOTAL";
// The column headers, in the order they stand: two lines of five items.
constexpr std::array<std::string_view, 10> headerItems = {
    "Filearea/",
    "Description",
    "Total",
    "Files",
    "Total",
    "K-bytes",
    "Average",
    "K-bytes",
    "\xe4"
    "Down-",
    "loads",
};
constexpr std::array<int, 4> figureWidths = {7, 14, 11, 9};

std::string padded(std::string_view item, int width) {
    return blanks(width - static_cast<int>(item.size())) + text(item);
}

// The header items of one line after the first, right-aligned in the figure columns.
std::string headerFigures(std::size_t firstItem) {
    std::string line;
    for (std::size_t i = 0; i < figureWidths.size(); ++i) {
        line += padded(headerItems[firstItem + 2 * i], figureWidths[i]);
    }
    return line;
}

BulletinLine headerLine(const std::string& label, std::size_t firstFigureItem) {
    return headingLine(label + headerFigures(firstFigureItem) + " ");
}

// The four figures as the colour bulletin shows them, and plain.
BulletinLine figureColumns(const RowFigures& figures) {
    std::string files = formatFigure(figures.files, figureWidths[0]);
    std::string size = formatFigure(figures.sizeTotal, figureWidths[1]);
    std::string average = formatFigure(figures.average, figureWidths[2]);
    std::string downloads = formatFigure(figures.downloads, figureWidths[3]);
    return {text(white) + files + text(lightCyan) + size + text(lightGreen) + average +
                text(green) + downloads + " " + text(frameColour) + doubleVertical,
            files + size + average + downloads + " " + doubleVertical};
}

}  // namespace

BulletinLine topBorder() {
    std::string line = "\xc9" + doubleRule + "\xbb";
    return {text(clearScreen) + text(frameColour) + line, text(clearScreen) + line};
}

BulletinLine titleLine(std::string_view bbsName, std::string_view title) {
    int free = 75 - static_cast<int>(versionText.size() + bbsName.size() + title.size());
    int afterTitle = free / 2;
    int afterName = free - afterTitle;
    std::string scr = text(frameColour) + doubleVertical + " " + text(white) + text(bbsName) +
                      blanks(afterName) + text(lightCyan) + text(title) + blanks(afterTitle) +
                      text(white) + text(versionText) + " " + text(frameColour) + doubleVertical;
    std::string bbs = doubleVertical + (" " + text(bbsName)) + blanks(afterName) + text(title) +
                      blanks(afterTitle) + text(versionText) + " " + doubleVertical;
    return {scr, bbs};
}

BulletinLine thinRule() {
    std::string line = "\xc7" + std::string(77, '\xc4') + "\xb6";
    return {text(frameColour) + line, line};
}

BulletinLine headerLine1() {
    std::string_view item = headerItems[0];
    return headerLine(" " + text(item) + blanks(30 - static_cast<int>(item.size()) + 4), 2);
}

BulletinLine headerLine2() {
    std::string_view item = headerItems[1];
    return headerLine(blanks(5) + text(item) + blanks(30 - static_cast<int>(item.size())), 3);
}

BulletinLine emptyLine() {
    std::string line = doubleVertical + blanks(77) + doubleVertical;
    return {text(frameColour) + line, line};
}

BulletinLine areaRow(int area, std::string_view name, const RowFigures& figures) {
    std::string number = formatFigure(area, 3);
    BulletinLine columns = figureColumns(figures);
    return {text(frameColour) + doubleVertical + text(lightCyan) + number + "  " + text(yellow) +
                text(name) + columns.scr,
            doubleVertical + number + "  " + text(name) + columns.bbs};
}

BulletinLine underlining() {
    std::string dashes = repeatChar(6, '-') + " " + repeatChar(13, '-') + " " +
                         repeatChar(10, '-') + " " + repeatChar(8, '-') + " ";
    return {text(frameColour) + doubleVertical + blanks(36) + text(cyan) + dashes +
                text(frameColour) + doubleVertical,
            doubleVertical + blanks(36) + dashes + doubleVertical};
}

BulletinLine grandTotalRow(const RowFigures& figures) {
    std::string label = text(grandTotal) + blanks(30 - static_cast<int>(grandTotal.size()));
    BulletinLine columns = figureColumns(figures);
    return {text(frameColour) + doubleVertical + blanks(5) + text(lightCyan) + label + columns.scr,
            doubleVertical + blanks(5) + label + columns.bbs};
}

BulletinLine bottomBorder() {
    std::string line = "\xc8" + doubleRule + "\xbc";
    return {text(frameColour) + line, line};
}

}  // namespace tally
