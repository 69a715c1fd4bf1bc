// Figures of the bulletin: a whole number right-aligned in a fixed width,
// its digits grouped by thousands with ".".
#pragma once

#include <cstdint>
#include <string>

namespace tally {

// Exactly `width` characters; a grouped figure wider than that loses its
// leftmost characters. A negative figure has its sign directly before its
// digits.
std::string FormatFigure(std::int64_t value, int width);

}  // namespace tally
