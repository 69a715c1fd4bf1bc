// The bytes that bring a terminal from one frame of the cell model to the
// next: only changed cells are sent, colours only where they change. Pure
// functions of their arguments, so they are tested without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "core/colour_pair.h"

namespace tally {

// Select Graphic Rendition for a colour pair. Monochrome terminals get
// attributes instead of colours: reverse for a light background, bold for a
// bright foreground.
std::string sgrSequence(ColourPair colour, bool monochrome);

// How the model's 25 rows sit on the terminal: all of them, or, on a
// terminal of 24 rows, rows 1-23 as they are and the bottom line (row 25)
// on row 24. Row 24 of the status screen is only backdrop.
enum class RowFit : std::uint8_t { AllRows, BottomLineFolded };

// The terminal's row of a row of the model.
int terminalRow(int modelRow, RowFit fit);

// From `last` (nullptr: an unknown terminal, cleared first) to `current`;
// ends with the cursor placed and shown or hidden as the model says.
std::string renderFrame(const Screen* last, const Screen& current, bool monochrome,
                        RowFit fit = RowFit::AllRows);
// The cursor to column 1 of the terminal's `row`.
std::string cursorToRow(int row);

// One piece of sequential text: the colour if it differs from `shown`
// (which is updated), then the glyphs.
std::string renderText(std::string_view cp437, ColourPair colour, ColourPair& shown,
                       bool monochrome);

}  // namespace tally
