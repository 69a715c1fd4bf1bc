// The lines of the bulletin, each built twice: for the colour bulletin
// (.SCR, with the host's colour codes) and for the plain one (.BBS). Bytes
// are code page 437; every line is 79 columns wide.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tally {

struct BulletinLine {
    std::string scr;
    std::string bbs;
};

struct RowFigures {
    std::int64_t files;
    std::int64_t sizeTotal;
    std::int64_t average;
    std::int64_t downloads;
};

BulletinLine topBorder();
inline constexpr std::string_view overviewTitle = "FILE DATABASE OVERVIEW";

// The BBS name, the title and the version banner, spread over the line.
BulletinLine titleLine(std::string_view bbsName, std::string_view title = overviewTitle);
BulletinLine thinRule();
BulletinLine headerLine1();
BulletinLine headerLine2();
BulletinLine emptyLine();
// `name` is the area's name padded to 30 characters.
BulletinLine areaRow(int area, std::string_view name, const RowFigures& figures);
BulletinLine underlining();
BulletinLine grandTotalRow(const RowFigures& figures);
BulletinLine bottomBorder();

}  // namespace tally
