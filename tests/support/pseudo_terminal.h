// A new pseudo-terminal for a test: the terminal end that the program under
// test writes to, and the controller end that the test reads. Both close
// when it goes.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace tally::testing {

struct PseudoTerminal {
    int controller = posix_openpt(O_RDWR | O_NOCTTY);
    int terminal = -1;
    PseudoTerminal() {
        if (controller >= 0 && grantpt(controller) == 0 && unlockpt(controller) == 0) {
            terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
        }
    }
    ~PseudoTerminal() {
        if (terminal >= 0) close(terminal);
        if (controller >= 0) close(controller);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
};

}  // namespace tally::testing
