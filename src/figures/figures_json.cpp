#include <chrono>
#include <cstdio>

#include "core/cp437.h"
#include "figures/run_figures.h"

namespace tally {

namespace {

// Raised only when a key goes or changes its meaning; new keys keep it.
constexpr std::int64_t schemaVersion = 1;

std::string jsonString(std::string_view cp437) {
    std::string quoted = "\"";
    for (char c : cp437ToUtf8(cp437)) {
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

std::string areaObject(const OverviewRow& row) {
    return Members("      ")
        .add("area", row.area)
        .add("name", jsonString(row.name))
        .add("files", row.figures.files)
        .add("kbytes", row.figures.sizeTotal)
        .add("average_kbytes", row.figures.average)
        .add("downloads", row.figures.downloads)
        .object();
}

std::string topObject(const TopRow& row) {
    return Members("        ")
        .add("position", row.position)
        .add("name", jsonString(row.fileName))
        .add("area", row.area)
        .add("area_name", jsonString(row.areaName))
        .add("kbytes", row.size)
        .add("downloads", row.downloads)
        .object();
}

std::string topList(const RunFigures& figures) {
    return Members("    ")
        .add("by", *figures.topBy == TopKind::Downloads ? "\"downloads\"" : "\"size\"")
        .add("files", array(figures.top, "      ", topObject))
        .object();
}

// The counted files that no row shows: area 0, areas past the last, and
// areas the selection leaves out. With the rows they add up to the total.
std::string outsideRows(const RunFigures& figures) {
    RowFigures outside = figures.total;
    for (const OverviewRow& row : figures.areas) {
        outside.files -= row.figures.files;
        outside.sizeTotal -= row.figures.sizeTotal;
        outside.downloads -= row.figures.downloads;
    }
    return Members("    ")
        .add("files", outside.files)
        .add("kbytes", outside.sizeTotal)
        .add("downloads", outside.downloads)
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
    total.add("files", figures.total.files)
        .add("kbytes", figures.total.sizeTotal)
        .add("average_kbytes", figures.total.average)
        .add("downloads", figures.total.downloads);
    Members run("  ");
    run.add("schema_version", schemaVersion)
        .add("bbs", jsonString(figures.bbsName))
        .add("bulletin", jsonString(figures.bulletin))
        .add("conference", figures.conference)
        .add("generated", "\"" + utcTimestamp(figures.generatedAt) + "\"")
        .add("catalogue_entries", figures.catalogueEntries)
        .add("areas", array(figures.areas, "    ", areaObject))
        .add("outside_rows", outsideRows(figures))
        .add("total", total.object());
    if (figures.topBy) run.add("top", topList(figures));
    return run.object() + "\n";
}

}  // namespace tally
