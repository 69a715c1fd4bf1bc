// The bulletins' lines as the program built them before templates: the
// frame, the title, and the headings and rows of a table whose columns
// src/bulletin/line_columns.h gives. Every line is 79 columns wide, unless
// a BBS name too long for the title line widens it. The shipped templates
// must write these bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bulletin.h"
#include "bulletin/line_columns.h"
#include "bulletin/list_kinds.h"
#include "support/reference_line.h"

namespace tally {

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

// What a list of the history says besides its rows: the time of its
// baseline if it has one, and the time it reckons from ("YYYY-MM-DD HH:MM").
struct ReferenceSince {
    std::optional<std::string> baseline;
    std::string from;
    std::int64_t more = 0;
};

std::vector<BulletinLine> referenceOverview(std::string_view bbsName,
                                            const std::vector<OverviewRow>& rows,
                                            const Totals& totals);
// A list's lines; `since` for a list of the history. Arrivals are shown as
// UTC days.
std::vector<BulletinLine> referenceList(std::string_view bbsName, const ListKindRow& kind,
                                        std::string_view title, const std::vector<ListRow>& rows,
                                        const std::optional<ReferenceSince>& since);

}  // namespace tally
