/*
 * Paints a window in separate passes of text through the console. The title overwrites part of the
 * top edge, so it must follow the frame; the shadow lies outside the frame. Without a fill, the
 * shadow reads back the cells beneath, so these must be drawn first.
 */
#include "screens/window_box.h"

#include <string>

#include "core/conversions.h"

namespace tally {

namespace {

// The characters of the cells first to last of a row, or as many of `fill`.
std::string shadowText(Console& console, int row, int first, int last, std::optional<char> fill) {
    if (fill) return repeatChar(last - first + 1, *fill);
    std::string text;
    for (int column = first; column <= last; ++column) {
        text += static_cast<char>(console.cellChar(row, column));
    }
    return text;
}

}  // namespace

void drawWindowFrame(Console& console, const WindowBox& box, ColourPair frame) {
    console.putTextAt(box.top, box.left, frame,
                      "\xd5" + repeatChar(box.innerWidth, '\xcd') + "\xb8");
    for (int row = box.top + 1; row < box.bottom(); ++row) {
        console.putTextAt(row, box.left, frame, "\xb3" + blanks(box.innerWidth) + "\xb3");
    }
    console.putTextAt(box.bottom(), box.left, frame,
                      "\xd4" + repeatChar(box.innerWidth, '\xcd') + "\xbe");
}

void drawWindowTitle(Console& console, const WindowBox& box, ColourPair colour,
                     std::string_view title) {
    // Nine characters start at column (80 - 9) / 2 = 35; box.left plays no part.
    console.putTextAt(box.top, (80 - static_cast<int>(title.size())) / 2, colour, title);
}

void drawWindowShadow(Console& console, const WindowBox& box, ColourPair shadow,
                      std::optional<char> fill) {
    int first = box.right() + 1;
    int last = box.right() + 2;
    // With top 10, left 17, width 45 and 3 rows, this strip covers columns 64 to 65 on rows 11 to
    // 14, and the lower one row 15, columns 19 to 65.
    for (int row = box.top + 1; row <= box.bottom(); ++row) {
        console.putTextAt(row, first, shadow, shadowText(console, row, first, last, fill));
    }
    int below = box.bottom() + 1;
    console.putTextAt(below, box.left + 2, shadow,
                      shadowText(console, below, box.left + 2, last, fill));
}

}  // namespace tally
