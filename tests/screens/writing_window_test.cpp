#include "screens/writing_window.h"

#include <gtest/gtest.h>

#include "screens/status_window.h"
#include "support/fake_console.h"

namespace tally {
namespace {

struct WritingWindowTest : ::testing::Test, testing::FakeConsole {
    ColourScheme scheme = selectColourScheme(false);

    std::string cells(int row, int first, int last) {
        return testing::cellCodes(console.screen(), row, first, last);
    }
};

TEST_F(WritingWindowTest, OverTheStatusScreenWithAShadowOfTheCharactersBeneath) {
    StatusWindow status(console, scheme, 1);
    status.open();
    Screen before = console.screen();
    drawWritingWindow(console, scheme, "BULL\\BULL.BBS/.SCR");

    EXPECT_EQ(cells(10, 17, 34), "\xd5" + std::string(17, '\xcd'));
    EXPECT_EQ(cells(10, 35, 43), " Writing ");
    EXPECT_EQ(console.screen().cell(10, 35).colour, scheme.windowTitle);
    EXPECT_EQ(cells(10, 44, 63), std::string(19, '\xcd') + "\xb8");
    EXPECT_EQ(cells(11, 17, 63), "\xb3" + std::string(45, ' ') + "\xb3");
    EXPECT_EQ(cells(14, 17, 63), "\xd4" + std::string(45, '\xcd') + "\xbe");
    EXPECT_EQ(console.screen().cell(13, 40).colour, scheme.windowFrame);
    EXPECT_EQ(cells(12, 31, 48), "BULL\\BULL.BBS/.SCR");
    EXPECT_EQ(console.screen().cell(12, 31).colour, scheme.windowText);

    // The shadow keeps each character and takes the shadow's colours.
    for (int column = 19; column <= 65; ++column) {
        EXPECT_EQ(console.screen().cell(15, column).code, before.cell(15, column).code) << column;
        EXPECT_EQ(console.screen().cell(15, column).colour, scheme.shadow) << column;
    }
    for (int row = 11; row <= 14; ++row) {
        for (int column : {64, 65}) {
            EXPECT_EQ(console.screen().cell(row, column).code, before.cell(row, column).code);
            EXPECT_EQ(console.screen().cell(row, column).colour, scheme.shadow);
        }
    }
    EXPECT_EQ(console.screen().cell(16, 19).colour, before.cell(16, 19).colour) << "untouched";
}

TEST_F(WritingWindowTest, ALongFileNameTextShowsItsLastFortyCharacters) {
    console.clearScreen();
    std::string files =
        "C:\\A\\VERY\\LONG\\BULLETIN\\PATH\\" + std::string("ABCDEFGH") + ".BBS/.SCR";
    files = std::string(50 - files.size(), 'X') + files;
    ASSERT_EQ(files.size(), 50u);
    drawWritingWindow(console, scheme, files);
    EXPECT_EQ(cells(12, 18, 60), "..." + files.substr(10));
    EXPECT_EQ(cells(12, 17, 17), "\xb3");
    EXPECT_EQ(cells(12, 61, 61), " ");
}

}  // namespace
}  // namespace tally
