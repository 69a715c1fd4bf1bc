// A bulletin as the PC's text screen holds it, the way ".BIN" viewers read
// it: a character and an attribute byte for each cell, 80 cells (160 bytes)
// a row. A row ends in cells of code 0 in black on black, which is how a
// line shorter than the row is told; a line longer than 80 cells goes on in
// the next row, as on the screen. A screen image has no clear screen: it is
// drawn on a cleared one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialects/coloured_text.h"

namespace tally {

inline constexpr std::size_t screenColumns = 80;

std::string screenImage(const ColouredText& text);
// None for an image of more cells and rows than a bulletin has.
std::optional<ColouredText> readScreenImage(std::string_view image);

}  // namespace tally
