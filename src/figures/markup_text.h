// Texts of the feed and the chart: code page 437 as XML's UTF-8 text, and
// a figure as the bulletin writes it, without the blanks before it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tally {

// Every code has a glyph, none a control character: only the markup's
// own characters are escaped, for content and attributes alike.
std::string xmlText(std::string_view cp437);
std::string plainFigure(std::int64_t value);

}  // namespace tally
