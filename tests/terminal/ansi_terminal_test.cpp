#include "terminal/ansi_terminal.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "support/fake_devices.h"
#include "support/pseudo_terminal.h"

namespace tally {
namespace {

TEST(AnsiTerminal, DrawsAFrameAtMost33MillisecondsAfterTheLastUnlessUrgent) {
    testing::PseudoTerminal pty;
    ASSERT_GE(pty.terminal, 0);
    ASSERT_TRUE(pty.resize(25, 80));
    std::int64_t now = 5000;
    AnsiTerminal terminal(pty.terminal, false, [&now] { return now; });
    ASSERT_TRUE(terminal.enterScreen());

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
        terminal.show(screen, step.urgent);
        EXPECT_EQ(!pty.writtenSince().empty(), step.drawn) << step.at;
    }
}

// The real terminal behind a console whose signals the test delivers.
struct ConsoleOnPty {
    testing::PseudoTerminal pty;
    std::int64_t now = 0;
    AnsiTerminal terminal{pty.terminal, false, [this] { return now; }};
    testing::FakeClock clock;
    testing::FakeKeyboard keyboard{clock};
    testing::FakeSignals signals;
    Console console{terminal, keyboard, clock, signals};

    // The screen entered on a terminal of 80 x 25, `text` drawn on it.
    void drawScreenWith(std::string_view text) {
        ASSERT_TRUE(pty.resize(25, 80));
        console.clearScreen();
        console.putTextAt(3, 5, {15, 1}, text);
        console.refresh();
    }
};

TEST(AnsiTerminal, AResizeHidesTheScreenUntilItFitsAgainAndThenDrawsItWhole) {
    ConsoleOnPty run;
    run.drawScreenWith("before");
    EXPECT_NE(run.pty.writtenSince().find("before"), std::string::npos);

    ASSERT_TRUE(run.pty.resize(20, 60));
    run.signals.deliverRedraw(Redraw::Resized);
    run.console.putTextAt(4, 5, {15, 1}, "while small");
    run.console.refresh();
    EXPECT_EQ(run.pty.writtenSince(), "") << "nothing drawn on a terminal too small";

    ASSERT_TRUE(run.pty.resize(30, 100));
    run.signals.deliverRedraw(Redraw::Resized);
    run.console.step();
    std::string drawn = run.pty.writtenSince();
    EXPECT_NE(drawn.find("\x1b[2J"), std::string::npos) << "cleared first";
    EXPECT_NE(drawn.find("before"), std::string::npos);
    EXPECT_NE(drawn.find("while small"), std::string::npos);
}

TEST(AnsiTerminal, AContinueAfterCtrlZDrawsTheWholeScreenAgain) {
    ConsoleOnPty run;
    run.drawScreenWith("title");
    run.pty.writtenSince();

    run.console.refresh();
    EXPECT_EQ(run.pty.writtenSince().find("title"), std::string::npos) << "only changes";

    run.signals.deliverRedraw(Redraw::Whole);
    run.console.step();
    std::string drawn = run.pty.writtenSince();
    EXPECT_NE(drawn.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(drawn.find("title"), std::string::npos);
}

TEST(AnsiTerminal, TwentyFourRowsDrawTheScreenWithTheBottomLineOnRowTwentyFour) {
    ConsoleOnPty run;
    ASSERT_TRUE(run.pty.resize(24, 80));
    run.console.clearScreen();
    run.console.putTextAt(25, 1, {15, 1}, "bottom line");
    run.console.refresh();
    EXPECT_NE(run.pty.writtenSince().find("\x1b[24;1H\x1b[0;97;44mbottom line"), std::string::npos);

    ASSERT_TRUE(run.pty.resize(23, 80));
    run.signals.deliverRedraw(Redraw::Resized);
    run.console.putTextAt(3, 1, {15, 1}, "while small");
    run.console.refresh();
    EXPECT_EQ(run.pty.writtenSince(), "") << "23 rows are too few";
}

// The closing line goes where the cursor of the last frame is, once the
// screen was drawn to its end; a terminal that went on with lines prints none.
TEST(AnsiTerminal, TheClosingLineFollowsTheLastFrameOnly) {
    ConsoleOnPty run;
    run.drawScreenWith("status");
    run.console.setColour(7, 0);
    run.console.clearScreen();
    run.console.refresh();
    run.pty.writtenSince();
    run.console.closingLine("BULL.SCR and BULL.BBS written in ./: 3 files in 1 area");
    EXPECT_EQ(run.pty.writtenSince(),
              "\x1b[1;1H\x1b[0m\x1b[2KBULL.SCR and BULL.BBS written in ./: 3 files in 1 area\r\n");

    ConsoleOnPty small;
    ASSERT_TRUE(small.pty.resize(20, 80));
    small.console.clearScreen();
    small.console.refresh();
    small.pty.writtenSince();
    small.console.closingLine("not printed");
    EXPECT_EQ(small.pty.writtenSince(), "");
}

// Too small when the screen is entered: whole lines for the rest of the
// run, even once the terminal has grown, and never a line left open by a
// placed cursor.
TEST(AnsiTerminal, TooSmallForTheScreenShowsOnlyTheLinesThatEnd) {
    ConsoleOnPty run;
    ASSERT_TRUE(run.pty.resize(23, 80));
    run.console.setColour(14, 1);
    run.console.putText("open");
    run.console.clearScreen();
    run.console.putLine("whole");
    run.console.putText("dropped");
    run.console.moveCursor(5, 1);
    ASSERT_TRUE(run.pty.resize(25, 80));
    run.signals.deliverRedraw(Redraw::Resized);
    run.console.putTextAt(6, 1, {15, 1}, "at a place");
    run.console.putLine("again");

    std::string shown = run.pty.writtenSince();
    EXPECT_EQ(shown,
              "\x1b[0;93;44mopen\x1b[0m"
              "\x1b[0;93;44mwhole\x1b[0m\r\n"
              "\x1b[0m"  // the held line's colour, though its text is dropped
              "\x1b[0;97;44magain\x1b[0m\r\n");
}

}  // namespace
}  // namespace tally
