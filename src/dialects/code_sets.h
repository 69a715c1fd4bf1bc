// The codes of each dialect written as text, one set each (code_set.h).
#pragma once

#include "dialects/code_set.h"

namespace tally {

// The host's own: "@CLS@" and "@BF@".
const CodeSet& hostCodes();
// ANSI SGR sequences over code page 437 bytes, and over their glyphs in UTF-8.
const CodeSet& ansiCodes();
const CodeSet& utf8AnsiCodes();
// "@Xbf" and "@CLS@".
const CodeSet& pcBoardCodes();
// "|NN" in decimal.
const CodeSet& pipeCodes();
// Ctrl-A and a letter.
const CodeSet& ctrlACodes();
// AVT/0.
const CodeSet& avatarCodes();

}  // namespace tally
