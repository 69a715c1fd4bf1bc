/*
 * Checks how the environment and a file descriptor decide between a drawn terminal and a plain
 * one, and between colour and monochrome. Variables are passed in as maps, so the tests do not
 * depend on the environment they run in. A real pseudo-terminal stands on one side and a pipe on
 * the other, because the descriptor itself must be a terminal.
 */
#include "platform/terminal_setup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace tally {
namespace {

TEST(TerminalSetup, MonochromeFromNoColorOrATermWithoutColours) {
    struct Case {
        std::map<std::string, std::string> variables;
        bool monochrome;
    };
    // NO_COLOR counts only when it has a value, so the empty one leaves colour on. The endings
    // -mono and -m also mean monochrome.
    const Case cases[] = {
        {{{"TERM", "xterm-256color"}}, false},
        {{{"TERM", "xterm"}, {"NO_COLOR", ""}}, false},
        {{{"TERM", "xterm"}, {"NO_COLOR", "1"}}, true},
        {{{"TERM", "vt100"}}, true},
        {{{"TERM", "xterm-mono"}}, true},
        {{{"TERM", "linux-m"}}, true},
        {{{"TERM", "screen"}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(wantsMonochrome(c.variables), c.monochrome);
}

// The other end of a new pseudo-terminal, closed when it goes.
struct PseudoTerminal {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    int controller = posix_openpt(O_RDWR | O_NOCTTY);
    int terminal = -1;
    // If a step fails, terminal stays -1, which the test checks before using it.
    PseudoTerminal() {
        if (controller >= 0 && grantpt(controller) == 0 && unlockpt(controller) == 0) {
            terminal = open(ptsname(controller), O_RDWR | O_NOCTTY);
        }
    }
    ~PseudoTerminal() {
        if (terminal >= 0) close(terminal);
        if (controller >= 0) close(controller);
    }
};

TEST(TerminalSetup, OnlyATerminalWithAUsefulTermIsDrawnOn) {
    PseudoTerminal pty;
    ASSERT_GE(pty.terminal, 0);
    int fds[2];
    // The write end of the pipe is a descriptor that is no terminal, so it must be refused even
    // with a TERM that is otherwise accepted.
    ASSERT_EQ(pipe(fds), 0);
    struct Case {
        int fd;
        std::map<std::string, std::string> variables;
        bool capable;
    };
    const Case cases[] = {
        {pty.terminal, {{"TERM", "xterm"}}, true},
        {pty.terminal, {{"TERM", "vt100"}}, true},
        {pty.terminal, {{"TERM", "dumb"}}, false},
        {pty.terminal, {{"TERM", ""}}, false},
        {pty.terminal, {}, false},
        {fds[1], {{"TERM", "xterm"}}, false},
    };
    for (const Case& c : cases) {
        std::string term = c.variables.contains("TERM") ? c.variables.at("TERM") : "(unset)";
        EXPECT_EQ(isCapableTerminal(c.fd, c.variables), c.capable) << c.fd << " " << term;
        // A plain terminal assumes nobody watches; a drawn one does.
        EXPECT_EQ(openTerminal(c.fd, c.variables)->hasViewer(), c.capable) << term;
    }
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace tally
