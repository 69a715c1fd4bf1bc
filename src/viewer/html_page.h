// A bulletin as one standalone HTML5 page that shows it as a caller sees it:
// code page 437 as UTF-8, the colour codes as the PC's 16 colours, 80
// monospace columns whose box-drawing lines join from row to row. No
// external file, font or script.
#pragma once

#include <string>
#include <string_view>

namespace tally {

std::string htmlPage(std::string_view bulletin);

}  // namespace tally
