#include <array>
#include <chrono>
#include <cstdio>

#include "core/cp437.h"
#include "figures/run_figures.h"

namespace tally {

namespace {

// Raised only when a key goes or changes its meaning; new keys keep it.
constexpr std::int64_t schemaVersion = 1;

std::string utf8JsonString(std::string_view utf8) {
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string jsonString(std::string_view cp437) {
    return utf8JsonString(cp437ToUtf8(cp437));
}

// "key": value, for the members of one object.
class Members {
  public:
    explicit Members(std::string indent) : indent_(std::move(indent)) {}

    Members& add(std::string_view key, std::string value) {
        text_ += (text_.empty() ? "" : ",\n") + indent_ + "\"" + std::string(key) + "\": " + value;
        return *this;
    }
    Members& add(std::string_view key, std::int64_t value) {
        return add(key, std::to_string(value));
    }
    // The object, closed at the indent of its opening brace.
    std::string object() const { return "{\n" + text_ + "\n" + indent_.substr(2) + "}"; }

  private:
    std::string indent_;
    std::string text_;
};

template <typename Item, typename ToObject>
std::string array(const std::vector<Item>& items, const std::string& indent, ToObject toObject) {
    if (items.empty()) return "[]";
    std::string text = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += indent + toObject(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return text + indent.substr(2) + "]";
}

// One member for each column, keyed by the column's name, as the row's line shows it.
Members& addFields(Members& members, std::span<const Column> columns,
                   std::span<const FieldValue> values) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (const std::int64_t* figure = std::get_if<std::int64_t>(&values[i])) {
            members.add(columns[i].name, *figure);
        } else {
            members.add(columns[i].name, jsonString(std::get<std::string_view>(values[i])));
        }
    }
    return members;
}

Members& addChanges(Members& members, const ChangeFigures& changes) {
    return members.add("new_files", changes.newFiles)
        .add("downloads_gained", changes.downloadsGained);
}

ChangeFigures changesOf(const RunFigures& figures, int area) {
    auto found = figures.since->areas.find(area);
    return found == figures.since->areas.end() ? ChangeFigures{} : found->second;
}

std::string areaObject(const RunFigures& figures, const OverviewRow& row) {
    Members members("      ");
    addFields(members, overviewColumns, overviewFields(row));
    if (figures.since) addChanges(members, changesOf(figures, row.area));
    return members.object();
}

std::string topObject(const ListKindRow& kind, const ListRow& row) {
    Members members("        ");
    addFields(members, topListColumns, listFields(row, topListColumns));
    if (kind.source == ListSource::History) members.add("gained", row.gained);
    if (row.firstSeen) members.add("first_seen", "\"" + utcTimestamp(*row.firstSeen) + "\"");
    return members.object();
}

std::string topList(const RunFigures& figures) {
    const ListKindRow& kind = *figures.list;
    auto object = [&kind](const ListRow& row) { return topObject(kind, row); };
    return Members("    ")
        .add("by", utf8JsonString(kind.jsonName))
        .add("files", array(figures.top, "      ", object))
        .object();
}

std::string sinceObject(const RunFigures& figures) {
    const SinceFigures& since = *figures.since;
    Members members("    ");
    members.add("baseline", since.baselineTime ? "\"" + utcTimestamp(*since.baselineTime) + "\""
                                               : std::string("null"));
    members.add("days", std::int64_t{since.days});
    return addChanges(members, since.total).object();
}

// The counted files that no row shows: area 0, areas past the last, and
// areas the selection leaves out. With the rows they add up to the total.
std::string outsideRows(const RunFigures& figures) {
    Totals outside = figures.total;
    for (const OverviewRow& row : figures.areas) {
        outside.files -= row.totals.files;
        outside.kbytes -= row.totals.kbytes;
        outside.downloads -= row.totals.downloads;
    }
    // An average of what no row shows means nothing: the sums only.
    std::array<FieldValue, 4> values = totalsFields(outside);
    Members members("    ");
    for (std::size_t i : {0, 1, 3}) {
        addFields(members, overviewNumberColumns.subspan(i, 1), std::span(values).subspan(i, 1));
    }
    if (figures.since) {
        ChangeFigures outsideChanges = figures.since->total;
        for (const OverviewRow& row : figures.areas) {
            ChangeFigures area = changesOf(figures, row.area);
            outsideChanges.newFiles -= area.newFiles;
            outsideChanges.downloadsGained -= area.downloadsGained;
        }
        addChanges(members, outsideChanges);
    }
    return members.object();
}

std::string totalsObject(const TotalsAt& run) {
    return Members("      ")
        .add("time", "\"" + utcTimestamp(run.time) + "\"")
        .add("files", run.totals.files)
        .add("kbytes", run.totals.kbytes)
        .add("downloads", run.totals.downloads)
        .add("bulletin", utf8JsonString(run.bulletin))
        .object();
}

}  // namespace

std::string utcTimestamp(std::int64_t unixSeconds) {
    using namespace std::chrono;
    sys_seconds time{seconds{unixSeconds}};
    sys_days day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss clock{time - day};
    char text[64];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", int{date.year()},
        unsigned{date.month()}, unsigned{date.day()}, static_cast<long>(clock.hours().count()),
        static_cast<long>(clock.minutes().count()), static_cast<long>(clock.seconds().count()));
    return text;
}

std::string figuresJson(const RunFigures& figures) {
    Members total("    ");
    addFields(total, overviewNumberColumns, totalsFields(figures.total));
    Members run("  ");
    run.add("schema_version", schemaVersion)
        .add("bbs", jsonString(figures.bbsName))
        .add("bulletin", jsonString(figures.bulletin))
        .add("conference", figures.conference)
        .add("generated", "\"" + utcTimestamp(figures.generatedAt) + "\"")
        .add("catalogue_entries", figures.catalogueEntries)
        .add("areas",
             array(figures.areas, "    ",
                   [&figures](const OverviewRow& row) { return areaObject(figures, row); }))
        .add("outside_rows", outsideRows(figures))
        .add("total", total.object());
    if (figures.since) run.add("since", sinceObject(figures));
    if (figures.history) run.add("history", array(*figures.history, "    ", totalsObject));
    if (figures.list != nullptr) run.add("top", topList(figures));
    return run.object() + "\n";
}

}  // namespace tally
