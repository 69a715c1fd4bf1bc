#include "layout/template_names.h"

#include "core/product.h"

namespace tally {

namespace {

constexpr int run(RunValue value) {
    return static_cast<int>(value);
}
constexpr int area(AreaValue value) {
    return static_cast<int>(value);
}
constexpr int file(FileValue value) {
    return static_cast<int>(value);
}

using enum NameScope;
using enum ValueKind;
using enum NameNeed;

constexpr int bbsNameCells = 30;
constexpr int areaNameCells = 30;
constexpr int fileNameCells = 12;
constexpr int bulletinNameCells = 8;
constexpr int titleCells = 22;  // "TOP 99 MOST DOWNLOADED"
constexpr int versionCells = static_cast<int>(versionText.size());

constexpr std::array<TemplateName, 29> names = {{
    {"bbs", Run, Text, None, run(RunValue::Bbs), bbsNameCells},
    {"bulletin", Run, Text, None, run(RunValue::Bulletin), bulletinNameCells},
    {"conference", Run, Number, None, run(RunValue::Conference), 0},
    {"generated", Run, Time, None, run(RunValue::Generated), 0},
    {"catalogue_entries", Run, Number, None, run(RunValue::CatalogueEntries), 0},
    {"version", Run, Text, None, run(RunValue::Version), versionCells},
    {"title", Run, Text, None, run(RunValue::Title), titleCells},
    {"rows", Run, Number, None, run(RunValue::Rows), 0},
    {"more", Run, Number, None, run(RunValue::More), 0},
    {"total.files", Run, Number, None, run(RunValue::TotalFiles), 0},
    {"total.kbytes", Run, Number, None, run(RunValue::TotalKbytes), 0},
    {"total.average_kbytes", Run, Number, None, run(RunValue::TotalAverageKbytes), 0},
    {"total.downloads", Run, Number, None, run(RunValue::TotalDownloads), 0},
    {"since.baseline", Run, Time, History, run(RunValue::SinceBaseline), 0},
    {"since.from", Run, Time, History, run(RunValue::SinceFrom), 0},
    {"area", Areas, Number, None, area(AreaValue::Area), 0},
    {"name", Areas, Text, None, area(AreaValue::Name), areaNameCells},
    {"files", Areas, Number, None, area(AreaValue::Files), 0},
    {"kbytes", Areas, Number, None, area(AreaValue::Kbytes), 0},
    {"average_kbytes", Areas, Number, None, area(AreaValue::AverageKbytes), 0},
    {"downloads", Areas, Number, None, area(AreaValue::Downloads), 0},
    {"position", Files, Number, None, file(FileValue::Position), 0},
    {"name", Files, Text, None, file(FileValue::Name), fileNameCells},
    {"area", Files, Number, None, file(FileValue::Area), 0},
    {"area_name", Files, Text, None, file(FileValue::AreaName), areaNameCells},
    {"kbytes", Files, Number, None, file(FileValue::Kbytes), 0},
    {"downloads", Files, Number, None, file(FileValue::Downloads), 0},
    {"gained", Files, Number, HistoryList, file(FileValue::Gained), 0},
    {"first_seen", Files, Time, NewList, file(FileValue::FirstSeen), 0},
}};

const TemplateName* named(std::string_view name, NameScope scope) {
    for (const TemplateName& row : names) {
        if (row.name == name && row.scope == scope) return &row;
    }
    return nullptr;
}

}  // namespace

std::string_view needOption(NameNeed need) {
    for (const NeedText& text : needTexts) {
        if (text.need == need) return text.option;
    }
    return {};
}

const TemplateName* templateName(std::string_view name, NameScope scope) {
    if (scope != Run) {
        if (const TemplateName* row = named(name, scope)) return row;
    }
    return named(name, Run);
}

NameScope scopeKnowing(std::string_view name) {
    for (NameScope scope : {Areas, Files}) {
        if (named(name, scope) != nullptr) return scope;
    }
    return Run;
}

}  // namespace tally
