// A bulletin as other BBS software and ANSI viewers read it: the code page
// 437 bytes unchanged, the colour codes as ANSI SGR sequences the way DOS
// ANSI drivers draw them (a bright foreground as bold, a background of 8 to
// 15 as blink, each over its base colour), "@CLS@" as ESC [2J, CR LF line
// ends, and after an end-of-file byte the SAUCE record that ANSI art files
// carry.
#pragma once

#include <string>
#include <string_view>

#include "dialects/coloured_text.h"

namespace tally {

inline constexpr std::size_t sauceRecordSize = 128;

// `date` is the record's date, CCYYMMDD.
std::string ansiFile(const ColouredText& bulletin, std::string_view date);

}  // namespace tally
