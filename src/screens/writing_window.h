// The small window that names the bulletin files while they are written,
// drawn over the status screen with a shadow made of the characters already
// there, repainted in the shadow colours.
#pragma once

#include <string_view>

#include "console/console.h"
#include "screens/colour_scheme.h"

namespace tally {

// `files` is the bulletin directory, the bulletin's name and ".BBS/.SCR".
void drawWritingWindow(Console& console, const ColourScheme& scheme, std::string_view files);

}  // namespace tally
