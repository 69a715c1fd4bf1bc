#include "bulletin/bulletin_lines.h"

#include <algorithm>
#include <array>
#include <string>

#include "bulletin/format_number.h"
#include "core/conversions.h"
#include "core/product.h"

namespace tally {

namespace {

constexpr int rightEdge = 78;
constexpr std::string_view doubleVertical = "\xba";
constexpr std::string_view grandTotal = "GRAND TOTAL";

std::string doubleRule() {
    return repeatChar(rightEdge - 1, '\xcd');
}

BulletinLine& closed(BulletinLine& line) {
    return line.put(rightEdge, colours::frame, doubleVertical);
}

// Exactly the column's width: a number right-aligned, a text cut and padded.
std::string fieldText(const Column& column, const FieldValue& value) {
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) {
        return formatNumber(*number, column.width);
    }
    std::string text(std::get<std::string_view>(value).substr(0, column.width));
    text.resize(static_cast<std::size_t>(column.width), ' ');
    return text;
}

void putField(BulletinLine& line, const Column& column, const FieldValue& value) {
    line.put(column.first, column.colour, fieldText(column, value));
}

// A number's heading ends where its numbers end, unless it is wider than them.
int headingStart(const Column& column, std::string_view heading) {
    if (column.form == FieldForm::Text) return column.first;
    return std::max(column.first, column.first + column.width - static_cast<int>(heading.size()));
}

}  // namespace

BulletinLine topBorder() {
    return BulletinLine().clearingScreen().put(0, colours::frame, "\xc9" + doubleRule() + "\xbb");
}

BulletinLine titleLine(std::string_view bbsName, std::string_view title) {
    int free = 75 - static_cast<int>(versionText.size() + bbsName.size() + title.size());
    int afterTitle = free / 2;
    int afterName = free - afterTitle;
    int titleStart = 2 + static_cast<int>(bbsName.size()) + afterName;
    int versionStart = titleStart + static_cast<int>(title.size()) + afterTitle;
    BulletinLine line;
    line.put(0, colours::frame, doubleVertical)
        .put(2, colours::white, bbsName)
        .put(titleStart, colours::lightCyan, title)
        .put(versionStart, colours::white, versionText);
    return closed(line);
}

BulletinLine thinRule() {
    return BulletinLine().put(0, colours::frame,
                              "\xc7" + repeatChar(rightEdge - 1, '\xc4') + "\xb6");
}

BulletinLine headingLine(std::span<const Column> columns, int which) {
    BulletinLine line;
    line.put(0, colours::frame, doubleVertical).put(1, colours::cyan, "");
    for (const Column& column : columns) {
        std::string_view heading = which == 1 ? column.heading1 : column.heading2;
        if (!heading.empty()) line.put(headingStart(column, heading), colours::cyan, heading);
    }
    return closed(line);
}

BulletinLine emptyLine() {
    BulletinLine line;
    line.put(0, colours::frame, doubleVertical);
    return closed(line);
}

namespace {

// A text under the rows' first field, in one colour.
BulletinLine textLine(ColourCode colour, std::string_view text) {
    BulletinLine line;
    line.put(0, colours::frame, doubleVertical).put(1, colour, "").put(6, colour, text);
    return closed(line);
}

}  // namespace

BulletinLine sinceLine(std::string_view text) {
    return textLine(colours::cyan, text);
}

BulletinLine noteLine(std::string_view text) {
    return textLine(colours::frame, text);
}

BulletinLine tableRow(std::span<const Column> columns, std::span<const FieldValue> values) {
    BulletinLine line;
    line.put(0, colours::frame, doubleVertical);
    for (std::size_t i = 0; i < columns.size(); ++i) putField(line, columns[i], values[i]);
    return closed(line);
}

BulletinLine underlining() {
    BulletinLine line;
    line.put(0, colours::frame, doubleVertical);
    for (const Column& column : overviewNumberColumns) {
        line.put(column.first + 1, colours::cyan, repeatChar(column.width - 1, '-'));
    }
    return closed(line);
}

BulletinLine grandTotalRow(std::span<const FieldValue> totals) {
    BulletinLine line;
    line.put(0, colours::frame, doubleVertical);
    putField(line, grandTotalLabel, grandTotal);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        putField(line, overviewNumberColumns[i], totals[i]);
    }
    return closed(line);
}

BulletinLine bottomBorder() {
    return BulletinLine().put(0, colours::frame, "\xc8" + doubleRule() + "\xbc");
}

}  // namespace tally
