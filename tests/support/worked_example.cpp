#include "support/worked_example.h"

#include <vector>

#include "support/cp437_text.h"

namespace tally::testing {

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += cp437(line) + "\r\n";
    return text;
}

void addEntries(board::Board& board, int count, std::int16_t area, std::int32_t size,
                std::int16_t downloads) {
    board::Entry entry;
    entry.area = area;
    entry.size = size;
    entry.downloads = downloads;
    entry.fileName = "FILE.ZIP";
    board.entries.insert(board.entries.end(), static_cast<std::size_t>(count), entry);
}

}  // namespace

board::Board workedExampleBoard() {
    board::Board board;
    board.bbsName = "Harbour Light BBS";
    board.areaNames = {"Utilities", "Empty Area", "Games"};
    board.fileAreaCount = 3;
    addEntries(board, 11, 1, 288, 65);
    addEntries(board, 1, 1, 288, 74);
    addEntries(board, 1499, 3, 823, 30);
    addEntries(board, 1, 3, 890, 708);
    return board;
}

std::string workedExampleBbs() {
    return joinLines({
        "@CLS@╔═════════════════════════════════════════════════════════════════════════════╗",
        "║ Harbour Light BBS        FILE DATABASE OVERVIEW       TallyMan version 3.20 ║",
        "╟─────────────────────────────────────────────────────────────────────────────╢",
        "║ Filearea/                           Total         Total    Average   ΣDown- ║",
        "║     Description                     Files       K-bytes    K-bytes    loads ║",
        "║                                                                             ║",
        "║  1  Utilities                          12         3.456        288      789 ║",
        "║  3  Games                           1.500     1.234.567        823   45.678 ║",
        "║                                    ------ ------------- ---------- -------- ║",
        "║     GRAND TOTAL                     1.512     1.238.023        818   46.467 ║",
        "╚═════════════════════════════════════════════════════════════════════════════╝",
    });
}

std::string workedExampleScr() {
    return joinLines({
        "@CLS@@04@╔═════════════════════════════════════════════════════════════════════════════╗",
        "@04@║ @0F@Harbour Light BBS        @0B@FILE DATABASE OVERVIEW       @0F@TallyMan version "
        "3.20 @04@║",
        "@04@╟─────────────────────────────────────────────────────────────────────────────╢",
        "@04@║@03@ Filearea/                           Total         Total    Average   ΣDown- "
        "@04@║",
        "@04@║@03@     Description                     Files       K-bytes    K-bytes    loads "
        "@04@║",
        "@04@║                                                                             ║",
        "@04@║@0B@  1  @0E@Utilities                     @0F@     12@0B@         3.456@0A@        "
        "288@02@      789 @04@║",
        "@04@║@0B@  3  @0E@Games                         @0F@  1.500@0B@     1.234.567@0A@        "
        "823@02@   45.678 @04@║",
        "@04@║                                    @03@------ ------------- ---------- -------- "
        "@04@║",
        "@04@║     @0B@GRAND TOTAL                   @0F@  1.512@0B@     1.238.023@0A@        "
        "818@02@   46.467 @04@║",
        "@04@╚═════════════════════════════════════════════════════════════════════════════╝",
    });
}

}  // namespace tally::testing
