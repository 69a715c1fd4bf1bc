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

// What text looks like before the first colour code: light grey on black.
inline constexpr ColourPair pageColours{7, 0};

// The colour of a code "@BF@" at the start of `text`, if it is one.
bool colourCode(std::string_view text, ColourPair& colour);
// The colour of the bulletin's first code: its background is the page's.
ColourPair firstColour(std::string_view bulletin, ColourPair none);

// The words of the bulletin's title line (its first line with a letter or a
// digit), without the frame and with single blanks between them; code page
// 437 bytes.
std::string bulletinTitle(std::string_view bulletin);
// The first item of the title line, up to a gap of two blanks: the BBS name
// in a bulletin of this program.
std::string bulletinBbsName(std::string_view bulletin);

}  // namespace tally
