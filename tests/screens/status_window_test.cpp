#include "screens/status_window.h"

#include <gtest/gtest.h>

#include "core/product.h"
#include "support/fake_console.h"

namespace tally {
namespace {

struct StatusWindowTest : ::testing::Test, testing::FakeConsole {
    ColourScheme scheme = selectColourScheme(false);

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
    window.open();

    EXPECT_EQ(cells(1, 1, 80), "\xda" + std::string(78, '\xc4') + "\xbf");
    // The version from column 3, the maker's notice up to column 78.
    auto versionEnd = static_cast<int>(2 + versionText.size());
    auto noticeStart = static_cast<int>(79 - makerNotice.size());
    EXPECT_EQ(cells(2, 1, 2), "\xb3 ");
    EXPECT_EQ(cells(2, 3, versionEnd), versionText);
    EXPECT_EQ(cells(2, versionEnd + 1, noticeStart - 1),
              std::string(static_cast<std::size_t>(noticeStart - versionEnd - 1), ' '));
    EXPECT_EQ(cells(2, noticeStart, 78), makerNotice);
    EXPECT_EQ(cells(2, 79, 80), " \xb3");
    EXPECT_EQ(cells(3, 1, 80), "\xc0" + std::string(78, '\xc4') + "\xd9");
    for (int row = 1; row <= 3; ++row) EXPECT_TRUE(coloured(row, 1, 80, {1, 3})) << row;

    for (int row : {4, 7, 17, 24}) {
        EXPECT_EQ(cells(row, 1, 80), std::string(80, '\xb0')) << row;
        EXPECT_TRUE(coloured(row, 1, 80, {7, 0})) << row;
    }
    EXPECT_EQ(cells(8, 19, 31), "\xd5" + std::string(12, '\xcd'));
    EXPECT_EQ(cells(8, 32, 47), " Scanning Files ");
    EXPECT_TRUE(coloured(8, 32, 47, {15, 2}));
    EXPECT_EQ(cells(8, 48, 61), std::string(13, '\xcd') + "\xb8");
    EXPECT_EQ(cells(9, 19, 61), "\xb3" + std::string(41, ' ') + "\xb3");
    EXPECT_TRUE(coloured(9, 19, 61, {10, 1}));
    EXPECT_EQ(cells(15, 19, 61), "\xd4" + std::string(41, '\xcd') + "\xbe");
    EXPECT_EQ(cells(10, 22, 56), std::string(35, '\xb0'));
    EXPECT_TRUE(coloured(10, 22, 56, {15, 1}));
    EXPECT_EQ(cells(10, 21, 21), " ");
    EXPECT_EQ(cells(13, 26, 41), "Last processed: ");
    EXPECT_TRUE(coloured(13, 26, 41, {15, 1}));
    for (int row = 9; row <= 15; ++row) {
        EXPECT_EQ(cells(row, 62, 63), "\xb0\xb0") << row;
        EXPECT_TRUE(coloured(row, 62, 63, {8, 0})) << row;
    }
    EXPECT_EQ(cells(16, 21, 63), std::string(43, '\xb0'));
    EXPECT_TRUE(coloured(16, 21, 63, {8, 0}));
    EXPECT_TRUE(coloured(16, 19, 20, {7, 0}));

    EXPECT_EQ(cells(25, 1, 9), "ESC-Abort");
    EXPECT_TRUE(coloured(25, 1, 3, {4, 7}));
    EXPECT_TRUE(coloured(25, 4, 80, {0, 7}));
    EXPECT_EQ(cells(25, static_cast<int>(81 - makerLabel.size()), 80), makerLabel);
    EXPECT_FALSE(console.screen().cursorVisible());
    EXPECT_EQ(terminal.urgentFrames, 1) << "shown at once";
}

TEST_F(StatusWindowTest, AMonochromeDisplayGetsAttributesItCanShow) {
    StatusWindow window(console, selectColourScheme(true), 1);
    window.open();
    EXPECT_TRUE(coloured(2, 1, 80, {0, 7})) << "title box reversed";
    EXPECT_TRUE(coloured(9, 19, 61, {15, 0})) << "window frame bright";
    EXPECT_TRUE(coloured(16, 21, 63, {7, 0})) << "shadow as the backdrop";
    EXPECT_TRUE(coloured(25, 1, 3, {7, 0})) << "key label stands out of the status line";
    EXPECT_TRUE(coloured(25, 4, 80, {0, 7}));
}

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
        EXPECT_EQ(cells(25, c.column - 1, c.column - 1), " ") << c.text;
    }
}

TEST_F(StatusWindowTest, TheBarGrowsOnlyWhenItsLengthChanges) {
    StatusWindow window(console, scheme, 1);
    window.open();
    auto bar = [&] { return cells(10, 22, 56); };
    window.scanned(1, 70, "");
    EXPECT_EQ(bar(), std::string(35, '\xb0'));
    window.scanned(2, 70, "");
    EXPECT_EQ(bar(), "\xdb" + std::string(34, '\xb0'));
    window.scanned(70, 70, "");
    EXPECT_EQ(bar(), std::string(35, '\xdb'));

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
    EXPECT_EQ(cells(13, 42, 54), "A.ZIP        ");
    window.scanned(3, 3, "");
    EXPECT_EQ(cells(13, 42, 54), "A.ZIP        ") << "no entry read: the field stays";
}

}  // namespace
}  // namespace tally
