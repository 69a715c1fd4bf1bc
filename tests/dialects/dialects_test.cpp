#include "dialects/dialects.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/cell_grids.h"
#include "support/host_text.h"

namespace tally {
namespace {

using testing::carried;
using testing::GridText;
using testing::hostText;
using testing::painted;
using testing::readText;

// Bright white on blue, then the two colours that a careless converter
// whitens (dark grey, light blue), then blinking yellow on black, and
// blinking light grey on blue: neither bright is blink, nor blink bright.
ColouredText fiveColours() {
    GridText grid;
    grid.clearScreen();
    grid.cell({'A', 0x1f});
    grid.cell({'B', 0x08});
    grid.cell({'C', 0x09});
    grid.cell({'D', 0x8e});
    grid.cell({'E', 0x97});
    grid.lineEnd();
    return grid.text();
}

TEST(Dialects, EachWritesItsOwnCodes) {
    struct Case {
        Dialect dialect;
        std::string bytes;
    };
    const std::string ansi =
        "\x1b[2J\x1b[H\x1b[0;1;37;44mA\x1b[0;1;30;40mB\x1b[0;1;34;40mC\x1b[0;1;5;33;40mD"
        "\x1b[0;5;37;44mE\r\n\x1b[0m";
    const Case cases[] = {
        {Dialect::Host, "@CLS@@1F@A@08@B@09@C@8E@D@97@E\r\n@07@"},
        {Dialect::Ansi, ansi},
        {Dialect::Utf8Ansi, ansi},
        {Dialect::PcBoard, "@CLS@@X1FA@X08B@X09C@X8ED@X97E\r\n@X07"},
        // No clear screen; only the part of the colour that changes.
        {Dialect::Pipe, "|15|17A|08|16B|09C|14|24D|07|25E\r\n|16"},
        // Backgrounds by ANSI number (4 blue); from bright only N goes back,
        // to light grey on black.
        {Dialect::CtrlA,
         "\x01L\x01N\x01H\x01"
         "4A\x01K\x01"
         "0B\x01"
         "BC\x01I\x01YD\x01N\x01I\x01"
         "4E\r\n\x01N"},
        {Dialect::Avatar,
         "\x0c\x16\x01\x1f"
         "A\x16\x01\x08"
         "B\x16\x01\x09"
         "C\x16\x01\x0e\x16\x02"
         "D\x16\x01\x17\x16\x02"
         "E\r\n\x16\x01\x03"},
        {Dialect::Bin, std::string("A\x1f"
                                   "B\x08"
                                   "C\x09"
                                   "D\x8e"
                                   "E\x97",
                                   10) +
                           std::string(150, '\0')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeDialect(c.dialect, fiveColours()), c.bytes) << dialectRow(c.dialect).name;
    }
}

TEST(Dialects, EachReadsItsCodesAndShowsTheOthersAsText) {
    struct Case {
        Dialect dialect;
        std::string bytes;
        std::string_view asHostCodes;  // the same cells
    };
    const Case cases[] = {
        {Dialect::Ansi, "\x1b[1;30mA\x1b[22;34mB\x1b[5;44mC\x1b[0mD", "@08@A@01@B@91@C@07@D"},
        {Dialect::Ansi, "\x1b[2J\x1b[HA\x1b[2JB", "@CLS@A@CLS@B"},
        {Dialect::Ansi, "\x1b[7mA\x1b[31", "\x1b[7mA\x1b[31"},  // reverse, and a sequence cut short
        {Dialect::Ansi, "\x1b[1;31mA\x1b[39mB\x1b[44;49mC", "@0C@A@0F@B@0F@C"},
        {Dialect::Ansi, "A\x1aSAUCE00 the record", "A"},
        {Dialect::Utf8Ansi, "\xe2\x98\xba\xc3\xa9\xff\xe2\x82\xac\x1a", "\x01\x82\xff?\x1a"},
        {Dialect::PcBoard, "@X1FA@X00@X4EB@XFFC@X1fa", "@1F@A@4E@B@1F@C@1F@a"},
        {Dialect::PcBoard, "@XZZ@X1@CLS@@USER@", "@XZZ@X1@CLS@@USER@"},
        {Dialect::Pipe, "|10A|24B|31C|32D|9E|07|16F", "@0A@A@8A@B@FA@C|32D|9E@07@F"},
        {Dialect::CtrlA,
         "\x01H\x01KA\x01"
         "1B\x01NC\x01"
         "AD\x01ZE\x01L",
         "@08@A@48@B@07@C\x01"
         "D\x01ZE@CLS@"},
        {Dialect::Avatar,
         "\x16\x01\x9f"
         "A\x16\x02"
         "B\x0c"
         "C\x19x\x03\x16\x03"
         "D",
         "@1F@A@9F@B@CLS@@03@Cxxx\x16\x03"
         "D"},
        {Dialect::Avatar, "E", "@03@E"},  // its normal colour is cyan
        {Dialect::Bin,
         std::string("A\x1f"
                     "B\x08",
                     4) +
             std::string(156, '\0') + "C",
         "@1F@A@08@B\r\n@07@C\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(painted(readText(c.dialect, c.bytes)), painted(hostText(c.asHostCodes)))
            << dialectRow(c.dialect).name << ": " << c.bytes;
    }
}

// Every one of the 256 attributes on a character of its own, 16 a line.
ColouredText everyAttribute() {
    GridText grid;
    for (int attribute = 0; attribute < 256; ++attribute) {
        grid.cell({'X', static_cast<std::uint8_t>(attribute)});
        if (attribute % 16 == 15) grid.lineEnd();
    }
    return grid.text();
}

TEST(Dialects, EveryAttributeComesBackAsItWent) {
    std::string cells = painted(everyAttribute());
    for (const DialectRow& row : dialectRows) {
        std::string back =
            painted(readText(row.dialect, writeDialect(row.dialect, everyAttribute())));
        if (row.dialect == Dialect::PcBoard) {
            EXPECT_EQ(back, carried(row.dialect, cells)) << "but black on black and 0xFF";
            EXPECT_NE(back, cells);
        } else {
            EXPECT_EQ(back, cells) << row.name;
        }
    }
}

TEST(Dialects, RandomTextsComeBackFromEachDialectAndThroughEveryPair) {
    std::mt19937 random(20270103);
    for (int round = 0; round < 150; ++round) {
        ColouredText grid = testing::randomGrid(random);
        std::string cells = painted(grid);
        for (const DialectRow& first : dialectRows) {
            ColouredText once = readText(first.dialect, writeDialect(first.dialect, grid));
            ASSERT_EQ(painted(once), carried(first.dialect, cells))
                << first.name << " round " << round;
            for (const DialectRow& second : dialectRows) {
                ColouredText twice = readText(second.dialect, writeDialect(second.dialect, once));
                ASSERT_EQ(painted(twice), carried(second.dialect, carried(first.dialect, cells)))
                    << first.name << " then " << second.name << " round " << round;
            }
        }
    }
}

TEST(Dialects, TextThatLooksLikeACodeStaysText) {
    GridText grid;
    for (char c : std::string_view("@1F@ @X1F @CLS@ |12|1 \x01"
                                   "A \x16\x19|"))
        grid.cell({c, 0x1e});
    grid.lineEnd();
    for (const DialectRow& row : dialectRows) {
        std::string back = painted(readText(row.dialect, writeDialect(row.dialect, grid.text())));
        EXPECT_EQ(back, painted(grid.text())) << row.name;
    }
}

// A few bytes of AVT/0 repeat a character 255 times: a text past any
// bulletin is refused, one of as many parts as a file may have bytes is not.
TEST(Dialects, ATextPastAnyBulletinIsNoBulletin) {
    std::string repeats;
    for (std::size_t parts = 0; parts <= textPartsLimit; parts += 255) repeats += "\x19x\xff";
    EXPECT_EQ(readDialect(Dialect::Avatar, repeats), std::nullopt);
    std::string most(textPartsLimit, 'x');
    EXPECT_EQ(readText(Dialect::Pipe, most).tokens.size(), textPartsLimit);
    EXPECT_EQ(readDialect(Dialect::Pipe, most + "\n"), std::nullopt);
    EXPECT_EQ(readDialect(Dialect::Bin, std::string(textPartsLimit * 2, 'x')), std::nullopt)
        << "a row's line end is a part too";
}

TEST(Dialects, AreNamedAndToldByTheirExtensions) {
    EXPECT_EQ(dialectNamed("ctrl-a"), Dialect::CtrlA);
    EXPECT_EQ(dialectNamed("html"), std::nullopt);
    struct Case {
        std::string_view path;
        Dialect dialect;
    };
    const Case cases[] = {
        {"NEW.ANS", Dialect::Ansi},   {"art/new.pcb", Dialect::PcBoard}, {"NEW.Bin", Dialect::Bin},
        {"NEW.AVT", Dialect::Avatar}, {"NEW.SCR", Dialect::Host},        {"NEW.BBS", Dialect::Host},
        {"NEW.TXT", Dialect::Host},   {"my.ans/NEW", Dialect::Host},     {"ANS", Dialect::Host},
    };
    for (const Case& c : cases) EXPECT_EQ(dialectOfFile(c.path), c.dialect) << c.path;
}

}  // namespace
}  // namespace tally
