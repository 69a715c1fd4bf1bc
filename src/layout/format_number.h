// Numbers of the bulletin: a whole number in a field of cells, its digits
// grouped by thousands where the field leaves room for the separators.
#pragma once

#include <cstdint>
#include <string>

namespace tally {

// The sign and digits of `value`, grouped by `separator` (none for 0). The
// k-th separator from the right goes in only where `width` is over 4k, the
// least that holds a number with k of them; a width of 0 limits none.
// Thousands, millions and billions are grouped; beyond, the digits run on.
std::string groupedDigits(std::int64_t value, int width, char separator);
// At most `width` characters: the grouped digits, or where they are wider,
// the bare digits, or where even those are wider, `width` characters "#":
// cutting digits off would show a plainly wrong number.
std::string fittedDigits(std::int64_t value, int width, char separator);
// Exactly `width` characters: the fitted digits grouped by ".", right-aligned.
std::string formatNumber(std::int64_t value, int width);

}  // namespace tally
