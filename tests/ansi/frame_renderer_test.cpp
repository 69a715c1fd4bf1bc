#include "ansi/frame_renderer.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "support/fake_devices.h"
#include "support/terminal_grid.h"

namespace tally {
namespace {

TEST(Cp437, EveryCodeHasAGlyphAndNoneIsAControlByte) {
    for (int code = 0; code < 256; ++code) {
        std::string_view glyph = cp437Glyph(static_cast<std::uint8_t>(code));
        ASSERT_FALSE(glyph.empty()) << code;
        for (char byte : glyph) {
            EXPECT_FALSE(static_cast<unsigned char>(byte) < 32 || byte == 127) << code;
        }
    }
    EXPECT_EQ(cp437ToUtf8("\x01\x1b\x7f\xb0\xc9\xcd\xdb\xe4"), "☺←⌂░╔═█Σ");
}

TEST(Sgr, CgaColoursMapToAnsiColoursAndBlink) {
    struct Case {
        ColourPair colour;
        bool monochrome;
        const char* sgr;
    };
    const Case cases[] = {
        {terminalColours, false, "\x1b[0m"}, {{1, 3}, false, "\x1b[0;34;46m"},  // blue on cyan
        {{4, 7}, false, "\x1b[0;31;47m"},                                       // red on light grey
        {{8, 0}, false, "\x1b[0;90;40m"},                                       // dark grey
        {{14, 1}, false, "\x1b[0;93;44m"},                                      // yellow on blue
        {{31, 0}, false, "\x1b[0;5;97;40m"},  // blinking bright white
        {{7, 0}, true, "\x1b[0m"},           {{15, 0}, true, "\x1b[0;1m"},
        {{0, 7}, true, "\x1b[0;7m"},         {{31, 0}, true, "\x1b[0;5;1m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sgrSequence(c.colour, c.monochrome), c.sgr)
            << c.colour.foreground << " on " << c.colour.background;
    }
}

Screen screenWith(int row, int column, std::string_view text, ColourPair colour) {
    Screen screen;
    screen.clear();
    screen.setColour(colour);
    screen.moveCursor(row, column);
    for (char c : text) screen.putChar(static_cast<std::uint8_t>(c));
    return screen;
}

// Every row and every cell's colour as the terminal shows them after the frames.
void expectShown(const testing::TerminalGrid& grid, const Screen& screen) {
    std::vector<std::string> rows = testing::screenRows(screen);
    for (int row = 1; row <= Screen::rows; ++row) {
        ASSERT_EQ(grid.row(row), rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
        for (int column = 1; column <= Screen::columns; ++column) {
            ASSERT_EQ(grid.rendition(row, column),
                      sgrSequence(screen.cell(row, column).colour, false))
                << row << "," << column;
        }
    }
    EXPECT_EQ(grid.cursorVisible(), screen.cursorVisible());
}

TEST(RenderFrame, TheFirstFrameDrawsTheWholeScreenAndTheNextOnesWhatChanged) {
    testing::TerminalGrid grid;
    grid.apply("\x1b[0;5;31;42mleft over from before\x1b[20;3Hmore");
    Screen first = screenWith(1, 1, "A", {7, 0});
    first.setColour({15, 1});
    first.moveCursor(25, 71);
    for (char c : std::string("\xc9\xcd\xbb\xb0\xdb\x01\x7f 1Z")) {
        first.putChar(static_cast<std::uint8_t>(c));
    }
    grid.apply(renderFrame(nullptr, first, false));
    expectShown(grid, first);

    Screen second = first;
    second.setColour({31, 4});
    second.moveCursor(12, 80);
    second.putChar('x');
    second.moveCursor(13, 1);
    second.putChar('y');
    second.setCursorVisible(false);
    grid.apply(renderFrame(&first, second, false));
    expectShown(grid, second);
}

TEST(RenderFrame, UnchangedFrameSendsNothing) {
    Screen screen = screenWith(3, 3, "abc", {7, 0});
    EXPECT_EQ(renderFrame(&screen, screen, false), "");
}

TEST(RenderFrame, OnlyChangedCellsAreSentWithOneColourChange) {
    Screen before = screenWith(10, 22, "", {15, 1});
    Screen after = before;
    after.setColour({15, 1});
    after.moveCursor(10, 22);
    for (char c : std::string("\xdb\xdb\xdb")) after.putChar(static_cast<std::uint8_t>(c));
    after.setCursorVisible(false);
    std::string out = renderFrame(&before, after, false);
    EXPECT_EQ(out, "\x1b[?25l\x1b[10;22H\x1b[0;97;44m███\x1b[10;25H");
}

TEST(RenderFrame, CursorPastTheEndIsShownInColumnEighty) {
    Screen before = screenWith(24, 1, "", {7, 0});
    Screen after = before;
    after.moveCursor(24, 80);
    after.putChar('x');
    std::string out = renderFrame(&before, after, false);
    EXPECT_TRUE(out.ends_with("\x1b[24;80H\x1b[?25h")) << out;
}

// On a terminal of 24 rows: rows 1-23 where they are, row 24 left out, and
// the bottom line on row 24, in the first frame and in the changes after it.
TEST(RenderFrame, OnTwentyFourRowsTheBottomLineTakesRowTwentyFour) {
    Screen first = screenWith(23, 1, "row 23", {15, 1});
    first.moveCursor(24, 1);
    for (char c : std::string("backdrop")) first.putChar(static_cast<std::uint8_t>(c));
    first.moveCursor(25, 1);
    for (char c : std::string("ESC-Abort")) first.putChar(static_cast<std::uint8_t>(c));
    testing::TerminalGrid grid;
    grid.apply(renderFrame(nullptr, first, false, RowFit::BottomLineFolded));
    EXPECT_EQ(grid.row(23).substr(0, 6), "row 23");
    EXPECT_EQ(grid.row(24).substr(0, 9), "ESC-Abort");
    EXPECT_EQ(grid.rendition(24, 1), sgrSequence({15, 1}, false));
    EXPECT_EQ(grid.row(25), std::string(80, ' ')) << "nothing below the terminal's last row";

    Screen second = first;
    second.moveCursor(24, 1);
    second.putChar('B');
    second.moveCursor(25, 80);
    second.putChar('!');
    std::string changes = renderFrame(&first, second, false, RowFit::BottomLineFolded);
    grid.apply(changes);
    EXPECT_EQ(grid.row(24), "ESC-Abort" + std::string(70, ' ') + "!");
    EXPECT_TRUE(changes.ends_with("\x1b[24;80H\x1b[?25h")) << "the cursor of row 25 on row 24";
}

TEST(RenderText, ColourIsSentOnlyOnTransitions) {
    ColourPair shown = terminalColours;
    EXPECT_EQ(renderText("ab", terminalColours, shown, false), "ab");
    EXPECT_EQ(renderText(">> ", {31, 0}, shown, false), "\x1b[0;5;97;40m>> ");
    EXPECT_EQ(renderText("x", {31, 0}, shown, false), "x");
    EXPECT_EQ(renderText("\x1b", {31, 0}, shown, false), "←");
}

}  // namespace
}  // namespace tally
