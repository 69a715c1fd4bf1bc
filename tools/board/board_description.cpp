/*
 * Reads a board's description line by line into a Board. The first word of a line picks the field,
 * and the remaining words are its values. Later lines can build on earlier ones: lists grow as
 * higher numbers turn up, entries are appended in file order, and the area count follows the names
 * unless a line states it. Requests for generated entries are handed to the caller and not carried
 * out here.
 */
#include "board/board_description.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tally::board {

namespace {

// The blanks before the text are skipped, those inside and after it kept. A keyword with nothing
// behind it gives an empty text.
std::string rest(std::istringstream& line) {
    std::string text;
    std::getline(line >> std::ws, text);
    return text;
}

void readLine(const std::string& text, Board& board, std::vector<Generated>& generated,
              bool& areaCountGiven) {
    std::istringstream line(text);
    std::string keyword;
    // A # begins a comment only at the start of the line's first word; further on it belongs to
    // the text.
    if (!(line >> keyword) || keyword[0] == '#') return;
    if (keyword == "bbs-name") {
        board.bbsName = rest(line);
    } else if (keyword == "catalogue-dir") {
        board.catalogueDir = rest(line);
    } else if (keyword == "node") {
        // Read as an int, because >> into a std::uint8_t would take one character: the digit 1
        // would give 49.
        int node;
        line >> node;
        board.nodeNumber = static_cast<std::uint8_t>(node);
    } else if (keyword == "highest-conference") {
        line >> board.highestConference;
    } else if (keyword == "file-area-count") {
        line >> board.fileAreaCount;
        areaCountGiven = true;
    } else if (keyword == "bulletin-dir") {
        std::size_t conference;
        line >> conference;
        // Conferences count from 0: bulletin-dir 2 needs three slots, and those not named stay
        // empty.
        if (board.bulletinDirs.size() <= conference) board.bulletinDirs.resize(conference + 1);
        board.bulletinDirs[conference] = rest(line);
    } else if (keyword == "area") {
        std::size_t area;
        line >> area;
        // Areas count from 1, so area 3 needs three names and goes into slot 2.
        if (board.areaNames.size() < area) board.areaNames.resize(area);
        board.areaNames[area - 1] = rest(line);
        // A stated count wins in either order: this flag guards it from later area lines, and a
        // later file-area-count overwrites the derived one.
        if (!areaCountGiven)
            board.fileAreaCount = static_cast<std::int16_t>(board.areaNames.size());
    } else if (keyword == "entry" || keyword == "entries") {
        std::size_t count = 1;
        if (keyword == "entries") line >> count;
        Entry entry;
        std::string name, flag;
        line >> entry.area >> entry.size >> entry.downloads >> name >> flag;
        entry.fileName = name;
        // Without a fifth value the flag is empty and the entry keeps a lead field of 0.
        if (flag == "uncounted") entry.leadField = 1;
        board.entries.insert(board.entries.end(), count, entry);
    } else if (keyword == "generate") {
        Generated more;
        line >> more.count >> more.seed;
        generated.push_back(more);
    } else {
        throw std::runtime_error("unknown description line: " + text);
    }
}

}  // namespace

// Requests are added to `generated`, whose earlier content stays.
Board readDescription(const std::string& path, std::vector<Generated>& generated) {
    std::ifstream description(path);
    if (!description) throw std::runtime_error("cannot read " + path);
    Board board;
    // Replaces the default name of a Board, so a description without bbs-name gives an empty one.
    board.bbsName = "";
    bool areaCountGiven = false;
    for (std::string text; std::getline(description, text);) {
        readLine(text, board, generated, areaCountGiven);
    }
    return board;
}

}  // namespace tally::board
