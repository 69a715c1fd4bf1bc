// What a bulletin says of itself, for the page's title and the ANSI file's
// record: its title line and the BBS name on it.
#pragma once

#include <string>

#include "dialects/coloured_text.h"

namespace tally {

// The words of the bulletin's title line (its first line with a letter or a
// digit), without the frame and with single blanks between them; code page
// 437 bytes.
std::string bulletinTitle(const ColouredText& bulletin);
// The first item of the title line, up to a gap of two blanks: the BBS name
// in a bulletin of this program.
std::string bulletinBbsName(const ColouredText& bulletin);

}  // namespace tally
