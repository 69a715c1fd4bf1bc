#include "viewer/bulletin_view.h"

#include <gtest/gtest.h>

#include "support/host_text.h"
#include "support/worked_example.h"

namespace tally {
namespace {

TEST(BulletinView, PlainTextOfTheWorkedExampleIsItsPlainBulletinInUtf8) {
    std::string expected = renderBulletin(testing::hostText(testing::workedExampleBbs()), false);
    EXPECT_EQ(renderBulletin(testing::hostText(testing::workedExampleScr()), false), expected);
    EXPECT_TRUE(expected.starts_with("╔═════")) << "the clear-screen code is left out";
    EXPECT_NE(
        expected.find(
            "║  3  Games                           1.500     1.234.567        823   45.678 ║\n"),
        std::string::npos);
    EXPECT_EQ(expected.find('\r'), std::string::npos);
    EXPECT_EQ(expected.find('\x1b'), std::string::npos);
}

TEST(BulletinView, ColourCodesBecomeTerminalColours) {
    EXPECT_EQ(renderBulletin(testing::hostText("@CLS@@04@x@1E@y\r\n"), true),
              "\x1b[0;31;40m\x1b[H\x1b[2J\x1b[0;31;40mx\x1b[0;93;44my\x1b[K\x1b[0m\n\x1b[0m")
        << "the screen cleared in the bulletin's black, each line painted to the edge";
    EXPECT_EQ(renderBulletin(testing::hostText("@8F@!"), true), "\x1b[0;5;97;40m!\x1b[0m")
        << "blink bit";
    EXPECT_EQ(renderBulletin(testing::hostText("@XY@ @0"), true), "@XY@ @0\x1b[0m") << "not codes";
}

TEST(BulletinView, LinesEndedWithLfAloneAreLinesToo) {
    EXPECT_EQ(renderBulletin(testing::hostText("one\ntwo\r\nthree"), false), "one\ntwo\nthree");
    EXPECT_EQ(renderBulletin(testing::hostText("@0E@a\nb"), true),
              "\x1b[0;93;40ma\x1b[K\x1b[0m\nb\x1b[0m");
}

}  // namespace
}  // namespace tally
