#include "support/reference_lines.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/conversions.h"
#include "core/product.h"
#include "figures/run_figures.h"
#include "layout/format_number.h"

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

namespace {

struct ListWords {
    std::string_view none;
    std::string_view more;
    std::string_view moreOne;
};

ListWords wordsOf(const ListKindRow& kind) {
    if (kind.kind == ListKind::New) {
        return {"No new files since ", " more new files", " more new file"};
    }
    return {"No downloads since ", " more files gained downloads", " more file gained downloads"};
}

std::vector<BulletinLine> head(std::string_view bbsName, std::string_view title,
                               std::span<const Column> columns, std::string_view since = {}) {
    return {topBorder(),
            titleLine(bbsName, title),
            thinRule(),
            headingLine(columns, 1),
            headingLine(columns, 2),
            since.empty() ? emptyLine() : sinceLine(since)};
}

std::vector<FieldValue> rowFields(const ListRow& row, std::span<const Column> columns,
                                  std::string& arrived) {
    std::vector<FieldValue> values = listFields(row, columns);
    arrived = row.firstSeen ? utcTimestamp(*row.firstSeen).substr(0, 10) : "";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name == "first_seen") values[i] = std::string_view(arrived);
    }
    return values;
}

}  // namespace

std::vector<BulletinLine> referenceOverview(std::string_view bbsName,
                                            const std::vector<OverviewRow>& rows,
                                            const Totals& totals) {
    std::vector<BulletinLine> lines = head(bbsName, overviewTitle, overviewColumns);
    for (const OverviewRow& row : rows) {
        lines.push_back(tableRow(overviewColumns, overviewFields(row)));
    }
    lines.push_back(underlining());
    lines.push_back(grandTotalRow(totalsFields(totals)));
    lines.push_back(bottomBorder());
    return lines;
}

std::vector<BulletinLine> referenceList(std::string_view bbsName, const ListKindRow& kind,
                                        std::string_view title, const std::vector<ListRow>& rows,
                                        const std::optional<ReferenceSince>& since) {
    std::string line;
    if (since)
        line = (since->baseline ? "Since " + *since->baseline : "History starts " + since->from);
    std::vector<BulletinLine> lines = head(bbsName, title, kind.columns, line);
    for (const ListRow& row : rows) {
        std::string arrived;
        lines.push_back(tableRow(kind.columns, rowFields(row, kind.columns, arrived)));
    }
    ListWords words = wordsOf(kind);
    if (since && rows.empty()) lines.push_back(noteLine(std::string(words.none) + since->from));
    if (since && since->more > 0) {
        lines.push_back(noteLine("and " + std::to_string(since->more) +
                                 std::string(since->more == 1 ? words.moreOne : words.more)));
    }
    lines.push_back(bottomBorder());
    return lines;
}

}  // namespace tally
