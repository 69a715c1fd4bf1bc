// A new pseudo-terminal for a test: the terminal end that the program under
// test writes to, and the controller end that the test reads. Both close
// when it goes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>
#include <string_view>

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

    bool resize(int rows, int columns) const {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(columns);
        return ioctl(terminal, TIOCSWINSZ, &size) == 0;
    }

    // What the program wrote since the last call. A marker written after it
    // comes out after it, so the test reads up to the marker and need not
    // guess how long to wait for nothing.
    std::string writtenSince() const {
        constexpr std::string_view marker = "<written>";
        if (write(terminal, marker.data(), marker.size()) != static_cast<ssize_t>(marker.size())) {
            return "no marker";
        }
        std::string out;
        char bytes[4096];
        pollfd ready{controller, POLLIN, 0};
        while (!out.ends_with(marker) && poll(&ready, 1, 5000) > 0) {
            ssize_t count = read(controller, bytes, sizeof bytes);
            if (count <= 0) break;
            out.append(bytes, static_cast<std::size_t>(count));
        }
        if (!out.ends_with(marker)) return "no marker";
        out.resize(out.size() - marker.size());
        return out;
    }
};

}  // namespace tally::testing
