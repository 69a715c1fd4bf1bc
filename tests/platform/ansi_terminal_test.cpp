#include "platform/ansi_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "support/pseudo_terminal.h"

namespace tally {
namespace {

// Whether anything was drawn since the last look. Data is waited for at
// length; its absence a little, so that a slow machine cannot fail the test.
bool drewSomething(int controller, int waitMillis) {
    pollfd ready{controller, POLLIN, 0};
    if (poll(&ready, 1, waitMillis) <= 0) return false;
    char bytes[65536];
    while (poll(&ready, 1, 0) > 0 && read(controller, bytes, sizeof bytes) > 0) {
    }
    return true;
}

TEST(AnsiTerminal, DrawsAFrameAtMost33MillisecondsAfterTheLastUnlessUrgent) {
    testing::PseudoTerminal pty;
    ASSERT_GE(pty.terminal, 0);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(ioctl(pty.terminal, TIOCSWINSZ, &size), 0);
    std::int64_t now = 5000;
    AnsiTerminal terminal(pty.terminal, false, [&now] { return now; });
    terminal.cursorPlaced();

    struct Step {
        std::int64_t at;
        bool urgent;
        bool drawn;
    };
    const Step steps[] = {
        {5000, false, true},   // the first frame at once
        {5010, false, false},  // too soon
        {5020, true, true},    // urgent: always, and the next is due 33 ms after it
        {5052, false, false}, {5053, false, true}, {5085, false, false}, {5086, false, true},
    };
    Screen screen;
    char shown = 'a';
    for (const Step& step : steps) {
        now = step.at;
        screen.moveCursor(1, 1);
        screen.putRun(std::string(1, shown++));  // every frame has a change to draw
        terminal.frame(screen, step.urgent);
        EXPECT_EQ(drewSomething(pty.controller, step.drawn ? 5000 : 50), step.drawn) << step.at;
    }
}

}  // namespace
}  // namespace tally
