/*
 * Runs a session on a pseudo-terminal to show when it changes the terminal's modes: not at
 * construction, but when the keys are taken, until a stop or the session's end. The signal watch
 * is made first and outlives the session, so signals can still be raised after it.
 */
#include "terminal/terminal_session.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include "support/pseudo_terminal.h"

namespace tally {
namespace {

// A failed tcgetattr gives false too, the same answer as a terminal in line mode.
bool keysOneAtATime(int fd) {
    termios modes{};
    return tcgetattr(fd, &modes) == 0 && (modes.c_lflag & (ICANON | ECHO)) == 0;
}

// Ctrl-Z in process: the first half of the stop is the listener's call, the
// continue a real SIGCONT through the signal watch.
TEST(TerminalSession, GivesTheTerminalBackForAStopAndTakesItAgainOnTheContinue) {
    testing::PseudoTerminal pty;
    ASSERT_GE(pty.terminal, 0);
    SignalWatch signals;
    {
        TerminalSession session(signals, "<leaving>", pty.terminal, pty.terminal);
        ASSERT_TRUE(session.hasKeyboard());
        EXPECT_FALSE(keysOneAtATime(pty.terminal)) << "no mode changed before the keys are taken";
        session.takeKeys();
        EXPECT_TRUE(keysOneAtATime(pty.terminal));

        session.beforeStop();
        EXPECT_FALSE(keysOneAtATime(pty.terminal));
        EXPECT_EQ(pty.writtenSince(), "<leaving>");

        EXPECT_EQ(signals.takeRedraw(), Redraw::None);
        // raise returns after the handler has run, so the modes can be checked without waiting.
        ASSERT_EQ(raise(SIGCONT), 0);
        EXPECT_TRUE(keysOneAtATime(pty.terminal));
        EXPECT_EQ(signals.takeRedraw(), Redraw::Whole);
        ASSERT_EQ(raise(SIGWINCH), 0);
        ASSERT_EQ(raise(SIGCONT), 0);
        EXPECT_EQ(signals.takeRedraw(), Redraw::Resized) << "a resize outweighs a continue";
        EXPECT_EQ(signals.takeRedraw(), Redraw::None);
    }
    EXPECT_FALSE(keysOneAtATime(pty.terminal)) << "as found after the session";
    // The bytes of the stop were taken above; these are written anew by the session's end.
    EXPECT_EQ(pty.writtenSince(), "<leaving>");
    ASSERT_EQ(raise(SIGCONT), 0);
    EXPECT_FALSE(keysOneAtATime(pty.terminal)) << "nobody listens once the session is gone";
}

}  // namespace
}  // namespace tally
