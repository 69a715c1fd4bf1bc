/*
 * Words a top list's title and hands each row to tableRow as six values.
 */
#include "bulletin/top_list_lines.h"

#include <array>

namespace tally {

std::string topListTitle(TopKind by, int rows) {
    std::string count = "TOP " + std::to_string(rows);
    return count + (by == TopKind::Downloads ? " MOST DOWNLOADED" : " LARGEST FILES");
}

BulletinLine topRow(const TopRow& row) {
    // The same order as the entries of topListColumns, so the size stands fifth, under "K-bytes".
    std::array<FieldValue, 6> values = {
        std::int64_t{row.position},
        row.fileName,
        std::int64_t{row.area},
        row.areaName,
        row.size,
        row.downloads,
    };
    return tableRow(topListColumns, values);
}

}  // namespace tally
