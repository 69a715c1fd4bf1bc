// Numbers of the bulletin: a whole number right-aligned in a fixed width,
// its digits grouped by thousands with ".".
#pragma once

#include <cstdint>
#include <string>

namespace tally {

// Exactly `width` characters. A grouped number wider than that is shown
// without its separators, and where even its bare digits are wider, as
// `width` characters "#". A negative number has its sign directly before its
// digits.
std::string formatNumber(std::int64_t value, int width);

}  // namespace tally
