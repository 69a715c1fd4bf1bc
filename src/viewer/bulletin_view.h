// A bulletin as a caller sees it: code page 437 as UTF-8, a clear screen as
// one and each colour as terminal colours. Without colour, the text alone.
#pragma once

#include <string>

#include "dialects/coloured_text.h"

namespace tally {

std::string renderBulletin(const ColouredText& bulletin, bool colour);

}  // namespace tally
