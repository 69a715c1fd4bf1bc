// The kinds of list a run can write in place of the overview, one row each:
// everything the program says of a kind and does with it differently. A new
// kind is a row here, its template in templates/ and the code that makes
// its rows.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/line_columns.h"
#include "host/list_row.h"
#include "host/top_files.h"

namespace tally {

enum class ListKind { Downloads, Size, New, Gained };

// Where a kind's rows come from: the scan keeps them as it reads, or the
// history makes them of the catalogue against its baseline afterwards.
enum class ListSource { Scan, History };

// What the "TOP n" of a list's title counts: the rows asked for, the rows
// it shows ("HOT FILES" alone for none), or nothing.
enum class TitleCount { Asked, Shown, None };

struct ListKindRow {
    ListKind kind;
    std::string_view option;  // its name in --top=NAME
    std::string_view title;   // after "TOP n "
    TitleCount titleCount;
    std::span<const Column> columns;  // of its shipped template's rows
    ListSource source;
    RankBy rankBy;   // the field a scan's list ranks by; unused for the history's
    bool firstSeen;  // it tells when each file arrived, so the history must say
    // The closing line: "top list of 3 files by downloads", "2 new files
    // since 2027-01-02 10:00": the words around the count, the count's
    // word for one and for more, and whether the time it reckons from ends it.
    std::string_view writtenBefore;
    std::string_view writtenOne;
    std::string_view writtenMany;
    std::string_view writtenAfter;
    bool writtenSince;
    std::string_view jsonName;  // the top list's "by" in the figures' JSON
};

// In the order of ListKind, and of --help.
inline constexpr std::array<ListKindRow, 4> listKinds = {{
    {ListKind::Downloads, "downloads", "MOST DOWNLOADED", TitleCount::Asked, topListColumns,
     ListSource::Scan, RankBy::Downloads, false, "top list of ", "file", "files", " by downloads",
     false, "downloads"},
    {ListKind::Size, "size", "LARGEST FILES", TitleCount::Asked, topListColumns, ListSource::Scan,
     RankBy::Size, false, "top list of ", "file", "files", " by size", false, "size"},
    {ListKind::New, "new", "NEW FILES", TitleCount::None, newListColumns, ListSource::History,
     RankBy::Downloads, true, "", "new file", "new files", " since ", true, "new"},
    {ListKind::Gained, "gained", "HOT FILES", TitleCount::Shown, hotListColumns,
     ListSource::History, RankBy::Downloads, false, "top list of ", "file", "files",
     " by downloads gained", false, "gained"},
}};

constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < listKinds.size(); ++i) {
        if (listKinds[i].kind != static_cast<ListKind>(i)) return false;
    }
    return true;
}
static_assert(inKindOrder(), "listKinds is indexed by ListKind");

const ListKindRow& listKind(ListKind kind);
// The kind that --top=NAME names, if any.
const ListKindRow* listKindNamed(std::string_view name);
// Whether the history must compare the catalogue with its baseline.
inline bool needsBaseline(const ListKindRow& kind) {
    return kind.source == ListSource::History;
}

// "TOP 10 MOST DOWNLOADED", "NEW FILES", "TOP 3 HOT FILES", "HOT FILES".
std::string listTitle(const ListKindRow& kind, int asked, int shown);

// What a row shows in the column named `column` of the figures; a text is
// a view of the row.
std::optional<FieldValue> listField(const ListRow& row, std::string_view column);
// A row's values in the order of `columns`.
std::vector<FieldValue> listFields(const ListRow& row, std::span<const Column> columns);

}  // namespace tally
