// The names a template may use, one row each: where it is known (the run's
// values anywhere, an area's or a list row's inside their sections), what
// it holds, the most cells a text of the host can take, and what a run must
// be asked for to fill it. The names are the figures' JSON keys.
#pragma once

#include <array>
#include <string_view>

namespace tally {

enum class NameScope { Run, Areas, Files };
enum class ValueKind { Number, Text, Time };

// What a run must be asked for to fill a name.
enum class NameNeed { None, List, HistoryList, NewList, History };

struct NeedText {
    NameNeed need;
    std::string_view option;
};

inline constexpr std::array<NeedText, 4> needTexts = {{
    {NameNeed::List, "--top"},
    {NameNeed::HistoryList, "--top=new or --top=gained"},
    {NameNeed::NewList, "--top=new"},
    {NameNeed::History, "--history"},
}};

// The option a need is met by.
std::string_view needOption(NameNeed need);

inline constexpr int unboundedCells = 1'000'000;

struct TemplateName {
    std::string_view name;
    NameScope scope;
    ValueKind kind;
    NameNeed need;
    int slot;       // its place among its scope's values
    int mostCells;  // of a text: the most its host field holds
};

// The run's values, in the order of their slots.
enum class RunValue {
    Bbs,
    Bulletin,
    Conference,
    Generated,
    CatalogueEntries,
    Version,
    Title,
    Rows,
    More,
    TotalFiles,
    TotalKbytes,
    TotalAverageKbytes,
    TotalDownloads,
    SinceBaseline,
    SinceFrom,
    Count
};
enum class AreaValue { Area, Name, Files, Kbytes, AverageKbytes, Downloads, Count };
enum class FileValue {
    Position,
    Name,
    Area,
    AreaName,
    Kbytes,
    Downloads,
    Gained,
    FirstSeen,
    Count
};

// The sections that repeat over rows.
inline constexpr std::string_view areasSection = "areas";
inline constexpr std::string_view filesSection = "files";

// The row of `name` as a section of `scope` sees it (a row's names first),
// or null for a name it does not know.
const TemplateName* templateName(std::string_view name, NameScope scope);
// The scope that knows `name` if another than the run's does; Run for none.
NameScope scopeKnowing(std::string_view name);

}  // namespace tally
