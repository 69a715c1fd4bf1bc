/*
 * Opens status windows on a console over fake devices and reads the resulting cells back, codes
 * and colours, from the console's screen model. A window is built from the console, a colour
 * scheme and a node number; it must be opened before progress or a file name is shown, since
 * opening draws the frame those calls fill in. Several tests open more than one window on the same
 * console, and each opening starts again with an empty bar.
 */
#include "console/status_window.h"

#include <gtest/gtest.h>

#include <cmath>

#include "console/product.h"
#include "driver/run_sequence.h"
#include "support/fake_devices.h"

namespace tally {
namespace {

using testing::FakeClock;
using testing::FakeKeyboard;
using testing::FakeTerminal;

struct StatusWindowTest : ::testing::Test {
    FakeTerminal terminal;
    FakeClock clock;
    FakeKeyboard keyboard{clock};
    // Members are initialised in the order they are declared, so the terminal, the clock and the
    // keyboard, which itself takes the clock, must stay above the console.
    Console console{terminal, keyboard, clock};
    ColourScheme scheme = selectColourScheme(false);

    // Both ends count: columns 22 to 56 give 35 codes.
    std::string cells(int row, int first, int last) {
        return testing::cellCodes(console.screen(), row, first, last);
    }
    // True when every cell of the range has this colour.
    bool coloured(int row, int first, int last, ColourPair colour) {
        for (int column = first; column <= last; ++column) {
            if (console.screen().cell(row, column).colour != colour) return false;
        }
        return true;
    }
};

TEST_F(StatusWindowTest, TheFinishedScreenCellByCell) {
    StatusWindow window(console, scheme, 1);
    window.openStatusWindow(12, "Files");

    EXPECT_EQ(cells(1, 1, 80), "\xda" + std::string(78, '\xc4') + "\xbf");
    // The inner width is 78: a blank, the version text, the filler, the maker's notice and a
    // blank. The filler is 76 less both texts, so the row keeps its width when either text changes
    // length.
    std::string header = " " + std::string(versionText) +
                         std::string(76 - versionText.size() - makerNotice.size(), ' ') +
                         std::string(makerNotice) + " ";
    EXPECT_EQ(cells(2, 1, 80), "\xb3" + header + "\xb3");
    // Columns 3 to 23 are 21 cells, so a version text of another length fails here even though the
    // header above adapts to it.
    EXPECT_EQ(cells(2, 3, 23), versionText);
    EXPECT_EQ(cells(2, 79 - static_cast<int>(makerNotice.size()), 78), makerNotice);
    EXPECT_EQ(cells(3, 1, 80), "\xc0" + std::string(78, '\xc4') + "\xd9");
    for (int row = 1; row <= 3; ++row) EXPECT_TRUE(coloured(row, 1, 80, scheme.titleBox)) << row;

    for (int row : {4, 7, 17, 24}) {
        EXPECT_EQ(cells(row, 1, 80), std::string(80, '\xb0')) << row;
        EXPECT_TRUE(coloured(row, 1, 80, scheme.backdrop)) << row;
    }
    // The frame spans columns 19 to 61. The 16-cell title starts at (80 - 16) / 2 = 32, which
    // leaves 12 line cells on its left and 13 on its right.
    EXPECT_EQ(cells(8, 19, 31), "\xd5" + std::string(12, '\xcd'));
    EXPECT_EQ(cells(8, 32, 47), " Scanning Files ");
    EXPECT_TRUE(coloured(8, 32, 47, scheme.windowTitle));
    EXPECT_EQ(cells(8, 48, 61), std::string(13, '\xcd') + "\xb8");
    EXPECT_EQ(cells(9, 19, 61), "\xb3" + std::string(41, ' ') + "\xb3");
    EXPECT_TRUE(coloured(9, 19, 61, scheme.windowFrame));
    EXPECT_EQ(cells(15, 19, 61), "\xd4" + std::string(41, '\xcd') + "\xbe");
    EXPECT_EQ(cells(10, 22, 56), std::string(35, '\xb0'));
    // The empty bar uses the same code 0xB0 as the backdrop and the shadow, so the colour is what
    // tells them apart.
    EXPECT_TRUE(coloured(10, 22, 56, scheme.windowText));
    EXPECT_EQ(cells(10, 21, 21), " ");
    EXPECT_EQ(cells(13, 26, 41), "Last processed: ");
    EXPECT_TRUE(coloured(13, 26, 41, scheme.windowText));
    // The shadow lies two columns right of the window and one row below it: columns 62 and 63 from
    // row 9 on, then row 16 from column 21 to 63. Columns 19 and 20 of row 16 therefore keep the
    // backdrop.
    for (int row = 9; row <= 15; ++row) {
        EXPECT_EQ(cells(row, 62, 63), "\xb0\xb0") << row;
        EXPECT_TRUE(coloured(row, 62, 63, scheme.shadow)) << row;
    }
    EXPECT_EQ(cells(16, 21, 63), std::string(43, '\xb0'));
    EXPECT_TRUE(coloured(16, 21, 63, scheme.shadow));
    EXPECT_TRUE(coloured(16, 19, 20, scheme.backdrop));

    // The label ends in column 80, so it starts at 81 less its length.
    int labelStart = 81 - static_cast<int>(makerLabel.size());
    EXPECT_EQ(cells(25, 1, 9), "ESC-Abort");
    EXPECT_TRUE(coloured(25, 1, 3, scheme.keyLabel));
    EXPECT_TRUE(coloured(25, 4, 80, scheme.statusLine));
    EXPECT_EQ(cells(25, labelStart, 80), makerLabel);
    EXPECT_FALSE(console.screen().cursorVisible());
}

// The number keeps its sign position, so 1 gives "Node: 1" and -3 gives "Node:-3". The cases run
// down to the lowest 16-bit value, which gives the longest text.
TEST_F(StatusWindowTest, TheNodeTextIsCentredBetweenTheKeyAndTheLabel) {
    struct Case {
        std::int16_t node;
        std::string text;
    };
    const Case cases[] = {
        {1, "Node: 1"}, {12, "Node: 12"}, {0, "Node: 0"}, {-3, "Node:-3"}, {-32768, "Node:-32768"}};
    int labelLength = static_cast<int>(makerLabel.size());
    for (const Case& c : cases) {
        StatusWindow window(console, scheme, c.node);
        window.openStatusWindow(12, "Files");
        // "ESC-Abort" takes 9 of the 80 columns, which leaves 71 for the node text, the label and
        // the space shared between the two sides.
        double offset = (71.0 - static_cast<double>(c.text.size()) - labelLength) / 2;
        // nearbyint rounds ties to the even neighbour in the default rounding mode: an offset of
        // 18.5 gives column 27 and one of 19.5 gives column 29. Rounding halves up would miss the
        // first by one.
        int column = 9 + static_cast<int>(std::nearbyint(offset));
        EXPECT_EQ(cells(25, column, column + static_cast<int>(c.text.size()) - 1), c.text);
        EXPECT_EQ(cells(25, column - 1, column - 1), " ") << c.text;
    }
}

// This title has 17 cells, and (80 - 17) / 2 = 31.5 is cut to 31. The 16-cell title of the other
// folder-less tests starts at 32.
TEST_F(StatusWindowTest, TitleStartsWhereTheDivisionDropsTheRemainder) {
    StatusWindow window(console, scheme, 1);
    window.openStatusWindow(12, "Folder");
    EXPECT_EQ(cells(8, 31, 47), " Scanning Folder ");
}

// The length is done * 35 / total, cut to a whole number: 1 of 70 gives 0 blocks, 2 of 70 gives 1
// and 70 of 70 gives 35. With a total of 1 the bar goes from empty to full in one call.
TEST_F(StatusWindowTest, TheBarGrowsOnlyWhenItsLengthChanges) {
    StatusWindow window(console, scheme, 1);
    window.openStatusWindow(12, "Files");
    auto bar = [&] { return cells(10, 22, 56); };
    window.showProgress(1, 70);
    EXPECT_EQ(bar(), std::string(35, '\xb0'));
    window.showProgress(2, 70);
    EXPECT_EQ(bar(), "\xdb" + std::string(34, '\xb0'));
    window.showProgress(70, 70);
    EXPECT_EQ(bar(), std::string(35, '\xdb'));

    StatusWindow single(console, scheme, 1);
    single.openStatusWindow(12, "Files");
    single.showProgress(1, 1);
    EXPECT_EQ(bar(), std::string(35, '\xdb'));
}

TEST_F(StatusWindowTest, TheBarAlwaysShowsDoneTimesThirtyFiveOverTotalBlocks) {
    for (std::int32_t total : {1, 7, 34, 35, 36, 70, 1001, 2'147'483'647}) {
        StatusWindow window(console, scheme, 1);
        window.openStatusWindow(12, "Files");
        // Large totals are sampled about 5000 times, small ones at each value. The count is 64
        // bits wide because adding the step near 2,147,483,647, or multiplying by 35, would
        // overflow 32 bits.
        std::int64_t step = std::max<std::int64_t>(1, total / 5000);
        for (std::int64_t done = 1; done <= total; done += step) {
            window.showProgress(static_cast<std::int32_t>(done), total);
            // Counts full blocks (219, 0xDB) from the left and stops at the first other cell, so a
            // gap in the bar shows as a length that is too short.
            int blocks = 0;
            while (blocks < 35 && console.cellChar(10, 22 + blocks) == 219) ++blocks;
            ASSERT_EQ(blocks, done * 35 / total) << done << " of " << total;
        }
        // The samples start at 1 and may step over the total itself, so the full bar is asked for
        // separately.
        window.showProgress(total, total);
        EXPECT_EQ(cells(10, 22, 56), std::string(35, '\xdb')) << total;
    }
}

// A short name must wipe out a longer one before it. "LONGNAME.ZIP" fills columns 42 to 53;
// "A.ZIP" then leaves seven blanks in the field, and column 54 beyond it is blank too.
TEST_F(StatusWindowTest, TheNameFieldIsAlwaysTwelveCells) {
    StatusWindow window(console, scheme, 1);
    window.openStatusWindow(12, "Files");
    window.showLastProcessed("LONGNAME.ZIP");
    window.showLastProcessed("A.ZIP");
    EXPECT_EQ(cells(13, 42, 54), "A.ZIP        ");
}

}  // namespace
}  // namespace tally
