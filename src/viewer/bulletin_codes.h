// The host's display codes in a bulletin: "@CLS@" clears the screen and
// "@BF@" (hexadecimal digits) sets background B and foreground F of the PC's
// 16-colour palette, a background of 8 or more being the blink bit over
// background B - 8. Every way of showing a bulletin reads them here.
#pragma once

#include <string>
#include <string_view>

#include "console/colour_pair.h"

namespace tally {

inline constexpr std::string_view clearScreenCode = "@CLS@";
inline constexpr std::size_t colourCodeSize = 4;

// The colour of a code "@BF@" at the start of `text`, if it is one.
bool colourCode(std::string_view text, ColourPair& colour);

// The words of the bulletin's title line (its first line with a letter or a
// digit), without the frame and with single blanks between them.
std::string bulletinTitle(std::string_view bulletin);

}  // namespace tally
