// Descriptors 0, 1 and 2 as the program relies on them. A launcher that
// closes one would otherwise have the next file opened take its number, so
// that the keyboard check reads the catalogue or the version line lands in
// a bulletin.
#pragma once

namespace tally {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Run
// first, before anything is opened.
void openClosedStandardDescriptors();

}  // namespace tally
