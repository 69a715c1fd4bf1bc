// A bulletin as one standalone HTML5 page that shows it as a caller sees it:
// code page 437 as UTF-8, the colour codes as the PC's 16 colours, 80
// monospace columns whose box-drawing lines join from row to row, and under
// them when the bulletin was written. No external file, font or script.
#pragma once

#include <string>
#include <string_view>

#include "dialects/coloured_text.h"

namespace tally {

// `writtenAt`, when given, is when the bulletin was written, as RFC 3339
// ("2026-12-24T09:39:15+01:00"): a page rebuilt each night shows its age.
std::string htmlPage(const ColouredText& bulletin, std::string_view writtenAt = {});

}  // namespace tally
