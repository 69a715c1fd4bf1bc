// A framed window of the full-screen displays and its shadow: the frame's
// place on the screen, from which its inside and the shadow's two strips
// follow, two columns to the right and one row down.
#pragma once

#include <optional>
#include <string_view>

#include "console/console.h"

namespace tally {

struct WindowBox {
    int top;
    int left;
    int innerWidth;
    int innerRows;

    int bottom() const { return top + innerRows + 1; }
    int right() const { return left + innerWidth + 1; }
};

// The double-lined top and bottom edges, single-lined sides, blank inside.
void drawWindowFrame(Console& console, const WindowBox& box, ColourPair frame);
// The title in the middle of the screen's width, on the top edge.
void drawWindowTitle(Console& console, const WindowBox& box, ColourPair colour,
                     std::string_view title);
// The shadow in its colours: of `fill`, or, without one, of the characters
// already there.
void drawWindowShadow(Console& console, const WindowBox& box, ColourPair shadow,
                      std::optional<char> fill);

}  // namespace tally
