#include "screens/writing_window.h"

#include <gtest/gtest.h>

#include "screens/status_window.h"
#include "support/fake_console.h"
#include "support/screen_picture.h"

namespace tally {
namespace {

struct WritingWindowTest : ::testing::Test, testing::FakeConsole {
    ColourScheme scheme = selectColourScheme(false);
};

// Over the status screen, with a shadow of the characters beneath; a long
// text of files shows its last forty characters.
TEST_F(WritingWindowTest, OverTheStatusScreenAsItsPicture) {
    StatusWindow status(console, scheme, 1);
    status.open();
    drawWritingWindow(console, scheme, "BULL\\BULL.BBS/.SCR");
    testing::expectScreenPicture(console.screen(), "writing");

    std::string files = "C:\\A\\VERY\\LONG\\BULLETIN\\PATH\\ABCDEFGH.BBS/.SCR";
    drawWritingWindow(console, scheme, std::string(50 - files.size(), 'X') + files);
    testing::expectScreenPicture(console.screen(), "writing-long-name");
}

}  // namespace
}  // namespace tally
