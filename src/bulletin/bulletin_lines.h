// The lines of a bulletin: the frame, the title, and the headings and rows
// of a table whose columns src/bulletin/line_columns.h gives. Every line is
// 79 columns wide, unless a BBS name too long for the title line widens it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "bulletin/bulletin_line.h"
#include "bulletin/line_columns.h"

namespace tally {

// What one field of a row shows: a number or a text, as its column's form is.
using FieldValue = std::variant<std::int64_t, std::string_view>;

inline constexpr std::string_view overviewTitle = "FILE DATABASE OVERVIEW";

BulletinLine topBorder();
// The BBS name, the title and the version banner, spread over the line.
BulletinLine titleLine(std::string_view bbsName, std::string_view title = overviewTitle);
BulletinLine thinRule();
// The first (1) or second (2) line of the columns' headings.
BulletinLine headingLine(std::span<const Column> columns, int which);
BulletinLine emptyLine();
// The line under the headings that says since when a list reckons.
BulletinLine sinceLine(std::string_view text);
// A line of a list that says something of its rows, in the frame's colours.
BulletinLine noteLine(std::string_view text);
// One row of a table: a value for each column.
BulletinLine tableRow(std::span<const Column> columns, std::span<const FieldValue> values);
// The dashes under the overview's figure columns.
BulletinLine underlining();
// "GRAND TOTAL" and a value for each of overviewNumberColumns.
BulletinLine grandTotalRow(std::span<const FieldValue> totals);
BulletinLine bottomBorder();

}  // namespace tally
