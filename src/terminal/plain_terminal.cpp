/*
 * Gathers text as UTF-8, ignoring colours, until the line's end sends it out in one piece.
 */
#include "terminal/plain_terminal.h"

#include "core/cp437.h"
#include "terminal/standard_descriptors.h"

namespace tally {

void PlainTerminal::text(std::string_view cp437, ColourPair) {
    line_ += cp437ToUtf8(cp437);
}

void PlainTerminal::endLine() {
    line_ += '\n';
    writeOut(fd_, line_);
    line_.clear();
}

}  // namespace tally
