// The worked example of the bulletin layout, as a board and as the two files
// it must give (code page 437 bytes, CR LF after every line).
#pragma once

#include <string>

#include "board/host_board.h"

namespace tally::testing {

board::Board workedExampleBoard();
// The same board a week later (worked-example-later.board): entries added,
// removed, moved and with more downloads.
board::Board workedExampleLaterBoard();
// A bulletin of the tests' data folder, from its readable form.
std::string bulletinFixture(const std::string& name);
std::string workedExampleBbs();
std::string workedExampleScr();
// Its top list by downloads, ten rows.
std::string workedExampleTopBbs();
std::string workedExampleTopScr();
// The path of a file of the tests' data folder.
std::string dataFile(const std::string& name);
// The path of a shipped template, templates/NAME.tmpl.
std::string shippedTemplate(const std::string& name);

}  // namespace tally::testing
