#include "codes/display_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace tally {
namespace {

TEST(ColourCode, IsWrittenAsTheReaderReadsIt) {
    EXPECT_EQ(std::string_view(ColourCode(0, 4)), "@04@");
    EXPECT_EQ(std::string_view(ColourCode(0, 11)), "@0B@");
    for (int background = 0; background < 16; ++background) {
        for (int foreground = 0; foreground < 16; ++foreground) {
            ColourPair read;
            ASSERT_TRUE(readColourCode(ColourCode(background, foreground), read));
            EXPECT_EQ(read, ColourPair(foreground + (background >= 8 ? 16 : 0), background & 7));
        }
    }
}

}  // namespace
}  // namespace tally
