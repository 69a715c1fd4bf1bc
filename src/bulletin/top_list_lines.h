// The lines of a top list that differ from the overview's: its title and
// its rows, whose columns are topListColumns. The frame is the overview's.
#pragma once

#include <cstdint>
#include <string>

#include "bulletin/bulletin_lines.h"
#include "host/top_files.h"

namespace tally {

// "TOP n MOST DOWNLOADED" or "TOP n LARGEST FILES".
std::string topListTitle(TopKind by, int rows);

struct TopRow {
    int position;
    std::string fileName;  // as the entry holds it: at most 12 characters
    int area;
    std::string areaName;  // as the area's record holds it
    std::int64_t size;
    std::int64_t downloads;
};

BulletinLine topRow(const TopRow& row);

}  // namespace tally
