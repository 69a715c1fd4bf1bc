/*
 * Draws the status window on a fake console and compares the resulting screen cells with stored
 * pictures or exact text. Each window is opened first and then fed through scanned(), the way a
 * catalogue scan reports its progress. Windows in one test share the fixture's console, so a newly
 * opened one draws over what the last one left.
 */
#include "screens/status_window.h"

#include <gtest/gtest.h>

#include "support/fake_console.h"
#include "support/screen_picture.h"

namespace tally {
namespace {

struct StatusWindowTest : ::testing::Test, testing::FakeConsole {
    ColourScheme scheme = selectColourScheme(false);

    // Both end columns are included, so 22 to 56 gives the 35 cells of the bar.
    std::string cells(int row, int first, int last) {
        return testing::cellCodes(console.screen(), row, first, last);
    }
};

TEST_F(StatusWindowTest, TheScreenInEachStateAsItsPicture) {
    StatusWindow window(console, scheme, 1);
    window.open();
    testing::expectScreenPicture(console.screen(), "status-open");
    EXPECT_FALSE(console.screen().cursorVisible());
    EXPECT_EQ(terminal.urgentFrames, 1) << "shown at once";
    // 40 of 70 fills 20 of the 35 blocks.
    window.scanned(40, 70, "DOOM19S.ZIP ");
    testing::expectScreenPicture(console.screen(), "status-scanning");

    StatusWindow monochrome(console, selectColourScheme(true), 1);
    monochrome.open();
    testing::expectScreenPicture(console.screen(), "status-open-monochrome");
}

// The starting column is 9 plus half of what 52 cells leave over. "Node: 1" has 7 characters,
// leaving 45, so 22.5 becomes 22 and the column is 31. A minus sign takes the place of the space
// before the number.
TEST_F(StatusWindowTest, TheNodeTextIsCentredBetweenTheKeyAndTheLabel) {
    struct Case {
        std::int16_t node;
        std::string text;
        int column;
    };
    // Half of the room rounded to even: 22.5 gives 22, 21.5 gives 22, 20.5 gives 20.
    const Case cases[] = {{1, "Node: 1", 31},         {0, "Node: 0", 31},
                          {-3, "Node:-3", 31},        {12, "Node: 12", 31},
                          {123, "Node: 123", 31},     {1234, "Node: 1234", 30},
                          {-32768, "Node:-32768", 29}};
    for (const Case& c : cases) {
        StatusWindow window(console, scheme, c.node);
        window.open();
        EXPECT_EQ(cells(25, c.column, c.column + static_cast<int>(c.text.size()) - 1), c.text);
        // A blank just before the text shows that it does not start further left.
        EXPECT_EQ(cells(25, c.column - 1, c.column - 1), " ") << c.text;
    }
}

TEST_F(StatusWindowTest, TheBarGrowsOnlyWhenItsLengthChanges) {
    StatusWindow window(console, scheme, 1);
    window.open();
    auto bar = [&] { return cells(10, 22, 56); };
    // 1 of 70 is half a block, which draws nothing; 2 of 70 is the first whole one.
    window.scanned(1, 70, "");
    EXPECT_EQ(bar(), std::string(35, '\xb0'));
    window.scanned(2, 70, "");
    EXPECT_EQ(bar(), "\xdb" + std::string(34, '\xb0'));
    window.scanned(70, 70, "");
    EXPECT_EQ(bar(), std::string(35, '\xdb'));

    // A scan with a single report, such as one of an empty catalogue, must still end with a full
    // bar.
    StatusWindow single(console, scheme, 1);
    single.open();
    single.scanned(1, 1, "");
    EXPECT_EQ(bar(), std::string(35, '\xdb'));
}

TEST_F(StatusWindowTest, TheBarShowsTheWholeBlocksDone) {
    struct Case {
        std::int32_t done;
        std::int32_t total;
        int blocks;
    };
    // Blocks are done × 35 / total, rounded down, so the bar is full only at the very end: 35 of
    // 36 gives 34.03 and 34 blocks. 61,356,675 × 35 is 2,147,483,625, just below the total, while
    // one more entry gives 2,147,483,660 and the first block. That product no longer fits in 32
    // bits.
    const Case cases[] = {
        {1, 7, 5},
        {6, 7, 30},
        {34, 35, 34},
        {35, 36, 34},
        {1, 36, 0},
        {1000, 1001, 34},
        {61'356'675, 2'147'483'647, 0},
        {61'356'676, 2'147'483'647, 1},
        {2'147'483'646, 2'147'483'647, 34},
    };
    for (const Case& c : cases) {
        // A new window for each case starts with an empty bar, so no case depends on the one
        // before.
        StatusWindow window(console, scheme, 1);
        window.open();
        window.scanned(c.done, c.total, "");
        EXPECT_EQ(cells(10, 22, 56),
                  std::string(static_cast<std::size_t>(c.blocks), '\xdb') +
                      std::string(static_cast<std::size_t>(35 - c.blocks), '\xb0'))
            << c.done << " of " << c.total;
    }
}

TEST_F(StatusWindowTest, TheNameFieldShowsTheLastCountedNameInTwelveCells) {
    StatusWindow window(console, scheme, 1);
    window.open();
    window.scanned(1, 3, "LONGNAME.ZIP");
    window.scanned(2, 3, "A.ZIP       ");
    // Thirteen cells are read, one more than the name takes, to show that the cell after it stays
    // blank. The padding in the shorter name is what wipes out the rest of "LONGNAME.ZIP".
    EXPECT_EQ(cells(13, 42, 54), "A.ZIP        ");
    window.scanned(3, 3, "");
    EXPECT_EQ(cells(13, 42, 54), "A.ZIP        ") << "no entry read: the field stays";
}

}  // namespace
}  // namespace tally
