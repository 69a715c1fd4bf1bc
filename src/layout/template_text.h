// A template's UTF-8 as lines of code page 437: each character one byte,
// so that a byte's place in its line is its column. A line ends in LF or
// CR LF; a byte-order mark at the start is no character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout_template.h"

namespace tally {

// The lines of `utf8`; the first character that is not a glyph of code page
// 437, or is a control byte's, as a fault.
std::optional<TemplateFault> templateLines(std::string_view utf8, std::vector<std::string>& lines);

}  // namespace tally
