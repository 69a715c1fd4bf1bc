#include "platform/terminal_setup.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tally {
namespace {

TEST(TerminalSetup, MonochromeFromNoColorOrATermWithoutColours) {
    struct Case {
        std::map<std::string, std::string> variables;
        bool monochrome;
    };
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

TEST(TerminalSetup, PipesAndDumbTerminalsArePlain) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_FALSE(isCapableTerminal(fds[1], {{"TERM", "xterm"}}));
    EXPECT_FALSE(openTerminal(fds[1], {{"TERM", "xterm"}})->hasViewer());
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace tally
