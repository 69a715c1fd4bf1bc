// A coloured text written in a dialect's codes, and read from them. Both
// are the same for every dialect of codes in text; the codes are the
// dialect's (code_set.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialects/code_set.h"
#include "dialects/coloured_text.h"

namespace tally {

// Each colour code only where the colour shown changes, every line ended
// with CR LF, and the reader left in its normal colours.
std::string writeCodes(const CodeSet& codes, const ColouredText& text);
// A code it does not know is read as the characters it is. None for a text
// of more parts than a bulletin has (textPartsLimit).
std::optional<ColouredText> readCodes(const CodeSet& codes, std::string_view bytes);

}  // namespace tally
