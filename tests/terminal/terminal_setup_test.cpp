/*
 * Checks the two questions asked before anything is drawn, whether to do without colours and
 * whether the output can be drawn on at all, and then what opening the terminal makes of the
 * second answer. The variables are passed in as maps, so the environment of the test run plays no
 * part.
 */
#include "terminal/terminal_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/pseudo_terminal.h"

namespace tally {
namespace {

TEST(TerminalSetup, MonochromeFromNoColorOrATermWithoutColours) {
    struct Case {
        std::map<std::string, std::string> variables;
        bool monochrome;
    };
    // An empty NO_COLOR counts as not set. Without it the name in TERM decides.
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

TEST(TerminalSetup, OnlyATerminalWithAUsefulTermIsDrawnOn) {
    testing::PseudoTerminal pty;
    ASSERT_GE(pty.terminal, 0);
    // The pipe's write end is an open descriptor that is no terminal, so a good TERM alone must
    // not be enough.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    struct Case {
        int fd;
        std::map<std::string, std::string> variables;
        bool capable;
    };
    // vt100 can be drawn on although the test above finds it monochrome: the two answers are
    // independent.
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
        // A plain terminal assumes nobody watches; a drawn one does, and is
        // left with its attributes reset and the cursor shown.
        OpenedTerminal opened = openTerminal(c.fd, c.variables);
        EXPECT_EQ(opened.terminal->hasViewer(), c.capable) << term;
        EXPECT_EQ(opened.leavingBytes, c.capable ? "\x1b[0m\x1b[?25h" : "") << term;
    }
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace tally
