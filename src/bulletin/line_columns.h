// Where each field of the shipped templates' rows stands (templates/), one
// table per kind of row: its first column (0 is the left edge, 78 the right
// one), its width, its colour, whether it holds a number (right-aligned,
// src/layout/format_number.h) or a text (cut to the width and padded), and
// its headings on the two lines above the rows. A column's name is the key
// of its field in the figures' JSON and its name in a template;
// tools/column_tables.cpp prints the tables for the test scripts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "codes/display_codes.h"

namespace tally {

namespace colours {

// Every colour on black.
inline constexpr ColourCode frame{0, 4};
inline constexpr ColourCode white{0, 15};
inline constexpr ColourCode lightCyan{0, 11};
inline constexpr ColourCode cyan{0, 3};
inline constexpr ColourCode yellow{0, 14};
inline constexpr ColourCode lightGreen{0, 10};
inline constexpr ColourCode green{0, 2};

}  // namespace colours

enum class FieldForm { Number, Text };

// What one field of a row shows: a number or a text, as its column's form is.
using FieldValue = std::variant<std::int64_t, std::string_view>;

struct Column {
    std::string_view name;
    int first;
    int width;
    ColourCode colour;
    FieldForm form;
    std::string_view heading1;
    std::string_view heading2;
};

// The overview's area rows; the GRAND TOTAL row has the last four.
inline constexpr std::array<Column, 6> overviewColumns = {{
    {"area", 1, 3, colours::lightCyan, FieldForm::Number, " Filearea/", ""},
    {"name", 6, 30, colours::yellow, FieldForm::Text, "", "Description"},
    {"files", 36, 7, colours::white, FieldForm::Number, "Total", "Files"},
    {"kbytes", 43, 14, colours::lightCyan, FieldForm::Number, "Total", "K-bytes"},
    {"average_kbytes", 57, 11, colours::lightGreen, FieldForm::Number, "Average", "K-bytes"},
    {"downloads", 68, 9, colours::green, FieldForm::Number,
     "\xe4"
     "Down-",
     "loads"},
}};

// The label of the GRAND TOTAL row, in the area names' column.
inline constexpr Column grandTotalLabel = {"label",         6,  30, colours::lightCyan,
                                           FieldForm::Text, "", ""};

inline constexpr std::span<const Column> overviewNumberColumns =
    std::span(overviewColumns).subspan(2);

// A top list's rows.
inline constexpr std::array<Column, 6> topListColumns = {{
    {"position", 1, 3, colours::lightCyan, FieldForm::Number, "Pos", ""},
    {"name", 6, 12, colours::white, FieldForm::Text, "File", "name"},
    {"area", 19, 3, colours::lightCyan, FieldForm::Number, "Filearea/", ""},
    {"area_name", 24, 30, colours::yellow, FieldForm::Text, "", "Description"},
    {"kbytes", 54, 14, colours::lightCyan, FieldForm::Number, "Size", "K-bytes"},
    {"downloads", 68, 9, colours::green, FieldForm::Number, "Down-", "loads"},
}};

// The new files' rows: the day each arrived, where the area's name is cut
// to make room.
inline constexpr std::array<Column, 7> newListColumns = {{
    topListColumns[0],
    topListColumns[1],
    topListColumns[2],
    {"area_name", 24, 20, colours::yellow, FieldForm::Text, "", "Description"},
    {"first_seen", 45, 10, colours::lightGreen, FieldForm::Text, "Arrived", ""},
    {"kbytes", 55, 13, colours::lightCyan, FieldForm::Number, "Size", "K-bytes"},
    topListColumns[5],
}};

// The hot files' rows: the downloads where the others have the size, then
// what they gained since the list's baseline.
inline constexpr std::array<Column, 6> hotListColumns = {{
    topListColumns[0],
    topListColumns[1],
    topListColumns[2],
    topListColumns[3],
    {"downloads", 54, 14, colours::lightCyan, FieldForm::Number, "Down-", "loads"},
    {"gained", 68, 9, colours::green, FieldForm::Number, "Gained", "since"},
}};

}  // namespace tally
