#include "codes/display_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace tally {
namespace {

// The parts of a bulletin in a short notation: C clear, {F,B} a colour, /
// a line end, any other character itself.
std::string partsOf(std::string_view bulletin) {
    std::string parts;
    BulletinReader reader(bulletin);
    for (BulletinToken token; reader.next(token);) {
        switch (token.kind) {
            case BulletinToken::Kind::ClearScreen:
                parts += "C";
                break;
            case BulletinToken::Kind::Colour:
                parts += "{" + std::to_string(token.colour.foreground) + "," +
                         std::to_string(token.colour.background) + "}";
                break;
            case BulletinToken::Kind::LineEnd:
                parts += "/";
                break;
            case BulletinToken::Kind::Character:
                parts += token.character;
                break;
        }
    }
    return parts;
}

TEST(BulletinReader, ReadsCodesLineEndsAndCharacters) {
    struct Case {
        std::string_view bulletin;
        std::string parts;
    };
    const Case cases[] = {
        {"@CLS@@04@ab\r\n", "C{4,0}ab/"},
        {"@1e@x@8F@y", "{14,1}x{31,0}y"},  // lower case digits; blink over background 0
        {"a\nb\r\n\rc", "a/b/\rc"},        // LF alone ends a line, CR alone does not
        {"@G0@@0F", "@G0@@0F"},            // not codes
        {"@CLS@1F@", "C1F@"},              // a code's last @ begins nothing
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(partsOf(c.bulletin), c.parts) << c.bulletin;
}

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
