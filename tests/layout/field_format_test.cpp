#include "layout/field_format.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

FieldFormat formatOf(std::string_view written, ValueKind kind) {
    FieldFormat format;
    std::optional<FormatFault> fault = readFieldFormat(written, kind, format);
    EXPECT_EQ(fault, std::nullopt) << written << ": " << (fault ? fault->what : "");
    return format;
}

TEST(FieldFormat, NumbersInTheirCells) {
    struct Case {
        std::string_view written;
        std::int64_t value;
        std::string_view cells;
    };
    const Case cases[] = {
        {"", 1234567, "1234567"},
        {",", 1234567, "1,234,567"},
        {".", 1234567, "1.234.567"},
        {"9.", 1234567, "1.234.567"},
        {"8.", 1234567, "1234.567"},  // the millions' separator has no room
        {"12,", -1234567, "  -1,234,567"},
        {"<9", 42, "42       "},
        {"*^7", 42, "**42***"},
        {"0>5", 7, "00007"},
        {"7.#", 1234567, "1234567"},  // too wide grouped: the bare digits
        {"7.#", 12345678, "#######"},
        {"7.", 12345678, "12345.678"},  // without "#" it outgrows its width
        {"3.#", 1000, "###"},
        {"<7.#", 1234, "1.234  "},
        {"#", 5, "5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumberField(c.value, formatOf(c.written, ValueKind::Number)), c.cells)
            << c.written;
    }
}

TEST(FieldFormat, TextsCutAndPadded) {
    struct Case {
        std::string_view written;
        std::string_view text;
        std::string_view cells;
    };
    const Case cases[] = {
        {"", "Games", "Games"},          {"8", "Games", "Games   "},
        {">8", "Games", "   Games"},     {"^8", "Games", " Games  "},
        {".3", "Games", "Gam"},          {"4.3", "Games", "Gam "},
        {"3", "Utilities", "Utilities"}, {"\xc4<6", "ab", "ab\xc4\xc4\xc4\xc4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTextField(c.text, formatOf(c.written, ValueKind::Text)), c.cells)
            << c.written;
    }
}

TEST(FieldFormat, TimesByTheirPattern) {
    LocalMoment moment{1'798'761'600, 13 * 3600};  // 2027-01-01 00:00 UTC, 13:00 at +1300
    struct Case {
        std::string_view written;
        std::optional<LocalMoment> moment;
        std::string_view cells;
    };
    const Case cases[] = {
        {"", moment, "2027-01-01 13:00"},
        {"%d.%m.%y %H:%M:%S", moment, "01.01.27 13:00:00"},
        {"%a %e %b %Y, %I %p", moment, "Fri  1 Jan 2027, 01 PM"},
        {"%A %B %j %z %%", moment, "Friday January 001 +1300 %"},
        {"%F %R %T", LocalMoment{0, -5 * 3600 - 1800}, "1969-12-31 18:30 18:30:00"},
        {"12%F", moment, "2027-01-01  "},
        {"10.4%F", moment, "2027      "},
        {"10%F", std::nullopt, "          "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTimeField(c.moment, formatOf(c.written, ValueKind::Time)), c.cells)
            << c.written;
    }
}

TEST(FieldFormat, FaultsSayWhereInTheFormat) {
    struct Case {
        std::string_view written;
        ValueKind kind;
        std::size_t at;
        std::string_view what;
    };
    const Case cases[] = {
        {"1000", ValueKind::Number, 0, "a width of at most 999 cells"},
        {"99999999999999999999", ValueKind::Text, 0, "a width of at most 999 cells"},
        {"5.1000", ValueKind::Text, 2, "a precision of at most 999 cells"},
        {"5.3", ValueKind::Number, 1, "a number has no precision"},
        {"5,", ValueKind::Text, 1, "only a number is grouped"},
        {"5#", ValueKind::Time, 1, "\"#\" is for a number"},
        {"5x", ValueKind::Number, 1, "\"x\" is not part of a format"},
        {"%Y", ValueKind::Number, 0, "\"%\" is not part of a format"},
        {"%Y-%Q", ValueKind::Time, 3, "an unknown conversion in the time's pattern"},
        {"%Y%", ValueKind::Time, 2, "an unknown conversion in the time's pattern"},
        {"5=", ValueKind::Text, 1, "\"=\" is not part of a format"},
    };
    for (const Case& c : cases) {
        FieldFormat format;
        std::optional<FormatFault> fault = readFieldFormat(c.written, c.kind, format);
        ASSERT_TRUE(fault.has_value()) << "no fault in " << c.written;
        EXPECT_EQ(fault->at, c.at) << c.written;
        EXPECT_EQ(fault->what, c.what) << c.written;
    }
}

TEST(FieldFormat, TheMostCellsAFieldCanTake) {
    struct Case {
        std::string_view written;
        ValueKind kind;
        int mostText;
        int cells;
    };
    const Case cases[] = {
        {"7.#", ValueKind::Number, 0, 7},
        {"7.", ValueKind::Number, 0, 23},  // a figure may outgrow its width
        {"", ValueKind::Text, 30, 30},     // the host's field holds no more
        {"40", ValueKind::Text, 30, 40},
        {".5", ValueKind::Text, 0, 5},
        {"", ValueKind::Text, 0, unboundedCells},
        {"", ValueKind::Time, 0, 16},
        {"%A, %e %B", ValueKind::Time, 0, 23},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mostCellsOf(formatOf(c.written, c.kind), c.kind, c.mostText), c.cells)
            << c.written;
    }
}

}  // namespace
}  // namespace tally
