// The eight colour roles that every coloured drawing takes its colours from.
#pragma once

#include "core/colour_pair.h"

namespace tally {

struct ColourScheme {
    ColourPair titleBox;
    ColourPair windowTitle;
    ColourPair windowFrame;
    ColourPair windowText;
    ColourPair statusLine;
    ColourPair backdrop;
    ColourPair shadow;
    ColourPair keyLabel;
};

// The scheme of a colour display, or the one for a display without colours.
ColourScheme selectColourScheme(bool monochrome);

}  // namespace tally
