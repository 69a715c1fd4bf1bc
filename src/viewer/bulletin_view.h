// A bulletin as a caller sees it: code page 437 as UTF-8, "@CLS@" as a clear
// screen and each "@BF@" colour code as terminal colours (background B,
// foreground F, hexadecimal). Without colour, the codes are left out.
#pragma once

#include <string>
#include <string_view>

namespace tally {

std::string renderBulletin(std::string_view bulletin, bool colour);

}  // namespace tally
