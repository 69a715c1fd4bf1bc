#include "support/worked_example.h"

#include <vector>

#include "board/board_description.h"
#include "support/cp437_text.h"

namespace tally::testing {

namespace {

const std::string dataFolder = TALLYMAN_TEST_DATA;

// A bulletin from its readable form: UTF-8 lines in code page 437, CR LF after each.
std::string bulletinFile(const std::string& name) {
    std::string text = fileContents(dataFolder + "/" + name);
    std::string bytes;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        bytes += cp437(text.substr(start, end - start)) + "\r\n";
        start = end + 1;
    }
    return bytes;
}

board::Board boardOf(const std::string& description) {
    std::vector<board::Generated> none;
    board::Board board = board::readDescription(dataFolder + "/" + description, none);
    // The host files all in one folder, the bulletin written beside them.
    board.catalogueDir = "";
    board.bulletinDirs = {board::Text()};
    return board;
}

}  // namespace

board::Board workedExampleBoard() {
    return boardOf("worked-example.board");
}

board::Board workedExampleLaterBoard() {
    return boardOf("worked-example-later.board");
}

std::string bulletinFixture(const std::string& name) {
    return bulletinFile(name);
}

std::string workedExampleBbs() {
    return bulletinFile("worked-example.bbs.txt");
}

std::string workedExampleScr() {
    return bulletinFile("worked-example.scr.txt");
}

std::string workedExampleTopBbs() {
    return bulletinFile("worked-example-top.bbs.txt");
}

std::string workedExampleTopScr() {
    return bulletinFile("worked-example-top.scr.txt");
}

std::string dataFile(const std::string& name) {
    return dataFolder + "/" + name;
}

std::string shippedTemplate(const std::string& name) {
    return dataFolder + "/../../templates/" + name + ".tmpl";
}

}  // namespace tally::testing
