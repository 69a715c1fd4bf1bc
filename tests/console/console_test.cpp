/*
 * Drives a console over fake devices and checks its 25 by 80 screen model and what reaches the
 * fake terminal. Written text enters the model; until a clear or cursor move it also reaches the
 * terminal as plain lines, and afterwards as frames if the terminal draws. Ticks and signals
 * raised through the fakes wait until the console reaches a step boundary, which a call to step or
 * a write provides. Each test has a fresh fixture, so no state passes between tests.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "core/run_stop.h"
#include "support/fake_console.h"
#include "support/stop_of.h"

namespace tally {
namespace {

using testing::screenRows;
using testing::stopOf;

class ConsoleTest : public ::testing::Test, protected testing::FakeConsole {
  protected:
    // Screen rows count from 1 and the vector from 0, so number must lie in 1 to 25; nothing here
    // checks it.
    std::string row(int number) { return screenRows(console.screen())[number - 1]; }
};

// Filling column 80 leaves the cursor at column 81 on the same row. The wrap, and any scroll it
// brings, waits for the next character, which is what lets a full row 24 or 25 be drawn without
// moving the rest.
TEST_F(ConsoleTest, FullRowOnRowsTwentyFourAndTwentyFiveDoesNotScroll) {
    console.clearScreen();
    console.moveCursor(1, 1);
    console.putText("top");
    for (int bottomRow : {24, 25}) {
        console.moveCursor(bottomRow, 1);
        console.putText(std::string(80, 'x'));
        EXPECT_EQ(console.screen().cursorColumn(), 81);
        EXPECT_EQ(console.screen().cursorRow(), bottomRow);
    }
    // Moving away from column 81 must drop the waiting wrap; if it were carried out here, "top"
    // would leave row 1.
    console.moveCursor(5, 5);
    EXPECT_EQ(row(1).substr(0, 3), "top");
    EXPECT_EQ(row(24), std::string(80, 'x'));
    EXPECT_EQ(row(25), std::string(80, 'x'));
}

// The 80 characters fill row 24 and "y" forces the wrap. Rows 1 to 24 move up by one, so the x row
// ends in row 23, "y" takes column 1 of row 24, and the status text in row 25 stays where it was.
TEST_F(ConsoleTest, CharacterPastTheEndOfRowTwentyFourScrollsRowsOneToTwentyFourOnly) {
    console.clearScreen();
    console.putText("first");
    console.moveCursor(25, 1);
    console.putText("status");
    console.moveCursor(24, 1);
    console.putText(std::string(80, 'x'));
    console.putText("y");
    EXPECT_EQ(row(1).substr(0, 5), "     ");
    EXPECT_EQ(row(23), std::string(80, 'x'));
    EXPECT_EQ(row(24).substr(0, 2), "y ");
    EXPECT_EQ(row(25).substr(0, 6), "status");
    EXPECT_EQ(console.screen().cursorRow(), 24);
    EXPECT_EQ(console.screen().cursorColumn(), 2);
}

// A line end on row 25 scrolls the rows above it and puts the cursor on row 24, not 25, so text
// that follows does not overwrite the bottom line.
TEST_F(ConsoleTest, LineEndOnRowTwentyFiveScrollsAboveAndLeavesTheBottomLine) {
    console.clearScreen();
    console.putText("first");
    console.moveCursor(25, 1);
    console.putLine("bottom");
    EXPECT_EQ(row(25).substr(0, 6), "bottom");
    EXPECT_EQ(row(1).substr(0, 5), "     ");
    EXPECT_EQ(console.screen().cursorRow(), 24);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
}

TEST_F(ConsoleTest, FitTestMovesAnItemThatDoesNotFitToTheNextRow) {
    struct Case {
        int column;
        int expectedRow;
        int expectedColumn;
    };
    // Ten characters from column 75 would end at 84, so the item goes whole to row 4 and leaves
    // the cursor at 11. From column 71 they end exactly at 80 and stay, with the cursor at 81.
    for (Case c : {Case{75, 4, 11}, Case{71, 3, 81}, Case{1, 3, 11}}) {
        console.clearScreen();
        console.moveCursor(3, c.column);
        console.putText("0123456789");
        EXPECT_EQ(console.screen().cursorRow(), c.expectedRow) << c.column;
        EXPECT_EQ(console.screen().cursorColumn(), c.expectedColumn) << c.column;
    }
}

// The fit test also applies to an item that fits on no row: it leaves row 2 at column 10, fills
// row 3 with 80 characters and carries the other 20 to row 4.
TEST_F(ConsoleTest, ItemLongerThanARowStartsInColumnOneAndContinues) {
    console.clearScreen();
    console.moveCursor(2, 10);
    console.putText(std::string(100, 'a'));
    EXPECT_EQ(row(2).substr(0, 9), std::string(9, ' '));
    EXPECT_EQ(row(3), std::string(80, 'a'));
    EXPECT_EQ(row(4).substr(0, 21), std::string(20, 'a') + " ");
}

TEST_F(ConsoleTest, ClearScreenBlanksEveryRowInTheCurrentColourAndHomesTheCursor) {
    // Starts from the last cell, with the cursor past the end of row 25, so that both the blanking
    // and the homing have something to undo.
    console.moveCursor(25, 80);
    console.putText("z");
    console.setColour(14, 1);
    console.clearScreen();
    for (int r = 1; r <= 25; ++r) {
        for (int c = 1; c <= 80; ++c) {
            // ASSERT stops at the first wrong cell; with EXPECT a broken clear could report
            // thousands of failures.
            ASSERT_EQ(console.cellChar(r, c), 32);
            ASSERT_EQ(console.screen().cell(r, c).colour, (ColourPair{14, 1}));
        }
    }
    EXPECT_EQ(console.screen().cursorRow(), 1);
    EXPECT_EQ(console.screen().cursorColumn(), 1);
}

// The model keeps the code 0 that was written, while cellChar turns it into 32. Code that needs
// the stored value must read the cell itself.
TEST_F(ConsoleTest, CellHoldingCodeZeroReadsAsBlank) {
    console.clearScreen();
    console.putText(std::string(1, '\0'));
    EXPECT_EQ(console.cellChar(1, 1), 32);
    EXPECT_EQ(console.screen().cell(1, 1).code, 0);
}

TEST_F(ConsoleTest, PutNumberWritesSignPositionDigitsAndOneBlank) {
    console.clearScreen();
    console.putNumber(1070);
    console.putNumber(-7);
    // " 1070" and its blank take six cells, "-7" and its blank three; the tenth is still blank
    // from the clear. The minus uses the sign position, so no extra blank comes before it.
    EXPECT_EQ(row(1).substr(0, 10), " 1070 -7  ");
}

// The values lie just outside the limits: rows 1 to 25, columns up to 80, first colour up to 31,
// second up to 7. Column 81 is refused as a target although writing can leave the cursor there.
TEST_F(ConsoleTest, OutOfRangeArgumentsAreFailureFive) {
    auto expectIllegal = [](auto operation) {
        RunStop stop = stopOf(operation);
        EXPECT_EQ(stop.kind(), StopKind::Failure);
        EXPECT_EQ(stop.failure(), Failure::IllegalFunctionCall);
    };
    expectIllegal([&] { console.moveCursor(0, 1); });
    expectIllegal([&] { console.moveCursor(26, 1); });
    expectIllegal([&] { console.moveCursor(1, 81); });
    expectIllegal([&] { console.cellChar(1, 0); });
    expectIllegal([&] { console.setColour(32, 0); });
    expectIllegal([&] { console.setColour(7, 8); });
}

// The first text takes 14 columns and 70 more would end at 84, so the model breaks before the T's
// and the terminal gets two lines. The empty putLine then gives a line of its own, and none of
// this enters the screen.
TEST_F(ConsoleTest, SequentialTextReachesTheTerminalAsLinesAsTheModelBreaksThem) {
    console.putText("COMMAND LINE: ");
    console.putLine(std::string(70, 'T'));
    console.putLine("");
    ASSERT_EQ(terminal.lines.size(), 3u);
    EXPECT_EQ(terminal.lines[0], "COMMAND LINE: ");
    EXPECT_EQ(terminal.lines[1], std::string(70, 'T'));
    EXPECT_EQ(terminal.lines[2], "");
    EXPECT_FALSE(terminal.enteredScreen);
}

// The note has 102 characters. The terminal gets it as one line, while the model splits it into 80
// on row 2 and 22 on row 3, padded by 58 blanks. The unfinished "open" is ended first, so the note
// starts on a new row.
TEST_F(ConsoleTest, AWholeLineReachesTheTerminalUncutWhileTheModelWrapsIt) {
    std::string note = "(" + std::string(100, 'P') + ")";
    console.putText("open");
    console.putWholeLine(note);
    console.putLine("after");
    EXPECT_EQ(terminal.lines, (std::vector<std::string>{"open", note, "after"}));
    EXPECT_EQ(row(2), note.substr(0, 80));
    EXPECT_EQ(row(3), note.substr(80) + std::string(58, ' '));
    EXPECT_EQ(row(4).substr(0, 5), "after");
}

// Until setColour is called, text carries the terminal's default marker and no colour pair; the
// call affects later text and leaves "a" as it was.
TEST_F(ConsoleTest, TextBeforeAnySetColourUsesTheTerminalColours) {
    console.putText("a");
    console.setColour(31, 0);
    console.putText("b");
    ASSERT_EQ(terminal.lineColours.size(), 2u);
    EXPECT_TRUE(terminal.lineColours[0].isTerminalDefault());
    EXPECT_EQ(terminal.lineColours[1], (ColourPair{31, 0}));
}

TEST_F(ConsoleTest, ClearOrMoveStartsAbsoluteDrawingOfTheModel) {
    console.putLine("before");
    EXPECT_FALSE(terminal.lastFrame);
    console.clearScreen();
    console.moveCursor(10, 10);
    console.putText("here");
    console.refresh();
    // lastFrame is optional, so the test must stop here if no frame came, before the next line
    // dereferences it.
    ASSERT_TRUE(terminal.lastFrame);
    EXPECT_EQ(*terminal.lastFrame, console.screen());
    EXPECT_GE(terminal.urgentFrames, 1);
}

// The terminal answers once whether it draws the screen; each answer has
// its own verbs, and a redraw reaches only a terminal that draws.
TEST_F(ConsoleTest, TheScreenIsEnteredOnceAndDrawnOrShownAsTheLinesThatEnd) {
    for (bool draws : {true, false}) {
        // A new fake for each pass, since the answer about drawing is given once and a used
        // console would keep the first one.
        testing::FakeConsole fake;
        fake.terminal.draws = draws;
        // This redraw comes before the screen is entered, so it must not reach the terminal even
        // when draws is true; the later Resized is the one expected.
        fake.signals.deliverRedraw(Redraw::Whole);
        fake.console.putLine("before");
        fake.console.clearScreen();
        fake.console.putLine("whole");
        // This line is never ended, because the move leaves it. A terminal that does not draw
        // therefore shows "whole" and "after" but not "open".
        fake.console.putText("open");
        fake.console.moveCursor(5, 1);
        fake.signals.deliverRedraw(Redraw::Resized);
        fake.console.step();
        fake.console.putLine("after");
        fake.console.refresh();

        std::vector<std::string> lines = {"before"};
        if (!draws) lines.insert(lines.end(), {"whole", "after"});
        EXPECT_EQ(fake.terminal.lines, lines) << draws;
        EXPECT_EQ(fake.terminal.lastFrame.has_value(), draws) << draws;
        EXPECT_EQ(fake.terminal.redraws,
                  draws ? std::vector<Redraw>{Redraw::Resized} : std::vector<Redraw>{})
            << draws;
    }
}

// At 0.5 seconds nothing is due. By 2.1 seconds two ticks are, yet the next step runs the handler
// once and the step after it not at all: late ticks merge into one. After stopSecondTick, time
// passing has no effect.
TEST_F(ConsoleTest, TickRunsTheHandlerAtTheNextStepBoundaryOnlyOnceWhenLate) {
    int calls = 0;
    console.startSecondTick([&] { ++calls; });
    clock.advance(0.5);
    console.step();
    EXPECT_EQ(calls, 0);
    clock.advance(0.6);
    clock.advance(1.0);  // a second tick falls due before the first is taken
    console.step();
    console.step();
    EXPECT_EQ(calls, 1);
    console.stopSecondTick();
    clock.advance(2);
    console.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(ConsoleTest, PendingSignalEndsTheRunAtTheNextStepBoundary) {
    signals.deliver(15);
    // putText is itself a step boundary, so the signal leaves it as a RunStop without a separate
    // call to step.
    RunStop stop = stopOf([&] { console.putText("x"); });
    EXPECT_EQ(stop.kind(), StopKind::Signal);
    EXPECT_EQ(stop.signalNumber(), 15);
}

// Taking a signal uses it up. The closing report can then be written although a tick makes the
// console look for pending events again, and the tick handler still runs; a new signal throws
// again.
TEST_F(ConsoleTest, ASignalEndsTheRunOnceThoughTheTickStillRaisesAttention) {
    int ticks = 0;
    console.startSecondTick([&ticks] { ++ticks; });
    signals.deliver(2);
    EXPECT_THROW(console.step(), RunStop);
    // The tick of the second that is still running: the report must not end too.
    clock.advance(1);
    EXPECT_NO_THROW(console.putLine("Execution halted..."));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(terminal.lines.back(), "Execution halted...");
    signals.deliver(15);
    EXPECT_THROW(console.step(), RunStop) << "a second signal still counts";
}

}  // namespace
}  // namespace tally
