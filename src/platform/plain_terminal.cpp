/*
 * Gathers converted text in line_ and writes it only at lineEnd(), one whole line at a time.
 */
#include "platform/plain_terminal.h"

#include "platform/cp437.h"
#include "platform/output_fd.h"

namespace tally {

void PlainTerminal::text(std::string_view cp437, ColourPair) {
    line_ += cp437ToUtf8(cp437);
}

void PlainTerminal::lineEnd() {
    line_ += '\n';
    writeOut(fd_, line_);
    line_.clear();
}

}  // namespace tally
