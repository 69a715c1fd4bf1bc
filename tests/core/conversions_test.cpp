/*
 * Checks the rules that turn numbers into text and text into numbers, the rounding to 16 bits, and
 * the small text helpers. The functions are called directly with tables of values and depend on no
 * earlier call. Results that cannot be represented, and a negative repeat count, come back as a
 * RunStop, which stopOf catches so that its failure can be compared.
 */
#include "core/conversions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/run_stop.h"
#include "support/stop_of.h"

namespace tally {
namespace {

// A blank stands where a minus would, for zero too. The blank after a number on the screen is
// therefore added by putNumber and not here.
TEST(NumberText, IntegersHaveASignPositionAndNoTrailingBlank) {
    EXPECT_EQ(numberText(0LL), " 0");
    EXPECT_EQ(numberText(12LL), " 12");
    EXPECT_EQ(numberText(-12LL), "-12");
    EXPECT_EQ(numberText(-2147483648LL), "-2147483648");
}

// Plain form is kept while 16 digits are enough: 1.5e-15 needs exactly 16 places after the point,
// 1.5e-16 would need 17 and gets an exponent. The zero before the point is dropped.
// 9999999999999999 prints as 1D+16 because the nearest double is already 10000000000000000.
TEST(NumberText, DoublePrecisionRealsInPlainAndExponentForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, " 0"},
        {1.25, " 1.25"},
        {-0.05, "-.05"},
        {0.5, " .5"},
        {1e15, " 1000000000000000"},
        {1e16, " 1D+16"},
        {1.5e-17, " 1.5D-17"},
        {1.5e-16, " 1.5D-16"},
        {1.5e-15, " .0000000000000015"},
        {123456789012345678.0, " 1.234567890123457D+17"},
        {2147483647.0, " 2147483647"},
        {1e100, " 1D+100"},
        {-2.5e-300, "-2.5D-300"},
        // 16 digits, the 17th a 5 exactly: rounds away from zero.
        {1234567890123456.5, " 1234567890123457"},
        {0.1, " .1"},
        {9999999999999999.0, " 1D+16"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(NumberText, InfiniteOrUndefinedRealsAreOverflow) {
    const double values[] = {INFINITY, -INFINITY, NAN};
    for (double value : values) {
        // The void cast marks the result as unused on purpose; the call is expected to throw
        // before it returns one.
        RunStop stop = testing::stopOf([&] { (void)numberText(value); }, std::to_string(value));
        EXPECT_EQ(stop.failure(), Failure::Overflow);
    }
}

// 1234567 has seven digits and stays plain, while 12345678 is rounded to 1.234568E+07. Seven
// digits also hide that 0.1f is not exactly one tenth.
TEST(NumberText, SinglePrecisionRealsUseSevenDigitsAndE) {
    EXPECT_EQ(numberText(1.25f), " 1.25");
    EXPECT_EQ(numberText(12345678.0f), " 1.234568E+07");
    EXPECT_EQ(numberText(1234567.0f), " 1234567");
    EXPECT_EQ(numberText(0.1f), " .1");
}

// Blanks inside a decimal number are skipped, so " 1 2 " is 12, and reading stops at the first
// character that does not fit, giving 0 if no digit came before it. Hexadecimal and octal values
// up to 16 bits are signed, so &HFFFF is -1, but &H10000 is 65536. A bare & means octal.
TEST(ParseNumber, ReadsDecimalHexadecimalAndOctalForms) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0},        {"abc", 0},         {" 12", 12},       {"12abc", 12},      {"-3", -3},
        {" 1 2 ", 12},  {"1.5.2", 1.5},     {"\t\n7", 7},      {"2.5", 2.5},       {"- 4", -4},
        {"1E3", 1000},  {"1d2", 100},       {"1.5E-1", 0.15},  {"1E", 1},          {"1E+", 1},
        {".5", 0.5},    {".", 0},           {"+", 0},          {"&H1F", 31},       {"&h1f", 31},
        {"&HFFFF", -1}, {"&H8000", -32768}, {"&H7FFF", 32767}, {"&H10000", 65536}, {"&O17", 15},
        {"&17", 15},    {"&o177777", -1},   {"&H", 0},         {"&", 0},           {"&X1", 0},
        {"&H 1", 0},    {"12X", 12},        {"40000", 40000},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseNumber(c.text), c.value) << c.text;
}

// The exponent has more digits than an integer type holds, so it must not wrap round while it is
// read: the results have to be infinity and zero.
TEST(ParseNumber, HugeExponentsGiveInfinityNotAnEndlessRead) {
    EXPECT_TRUE(std::isinf(parseNumber("1E999999999999999999999")));
    EXPECT_EQ(parseNumber("1E-999999999999999999999"), 0.0);
}

TEST(RoundHalfEven, TiesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    // -32768.5 lies below the 16-bit range but its even neighbour is -32768, so it is accepted:
    // the range applies to the rounded value.
    const Case cases[] = {{18.5, 18}, {19.5, 20}, {2.4, 2},         {-2.5, -2},        {2.5, 2},
                          {3.5, 4},   {0.5, 0},   {32767.4, 32767}, {-32768.5, -32768}};
    for (const Case& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, ValuesBeyondSixteenBitsAreOverflow) {
    // 32767.5 is a tie whose even neighbour is 32768, one above the range, whereas 32767.4 still
    // rounds to 32767.
    const double values[] = {32767.5, -32769.0, 40000.0, INFINITY, -INFINITY, NAN};
    for (double value : values) {
        RunStop stop = testing::stopOf([&] { (void)roundHalfEven(value); }, std::to_string(value));
        EXPECT_EQ(stop.failure(), Failure::Overflow) << value;
        EXPECT_STREQ(stop.what(), "Overflow");
    }
}

// The brace follows z directly in ASCII, so "{" guards the upper end of the range; the byte 0x84
// must come through unchanged as well.
TEST(TextRules, UpperCasingTouchesOnlyAToZ) {
    EXPECT_EQ(upperCase("bull-c:3 \x84x{}"), "BULL-C:3 \x84X{}");
}

// The trimming stops at the tab, and the blank after "x" stays because the left side alone is
// trimmed.
TEST(TextRules, TrimmingRemovesBlanksButNotTabs) {
    EXPECT_EQ(trimBlanksLeft("  \tx "), "\tx ");
    EXPECT_EQ(trimBlanksLeft("   "), "");
}

TEST(TextRules, NegativeRepeatCountIsFailureFive) {
    EXPECT_EQ(repeatChar(0, '-'), "");
    EXPECT_EQ(blanks(3), "   ");
    EXPECT_EQ(testing::stopOf([] { (void)repeatChar(-1, '-'); }).failure(),
              Failure::IllegalFunctionCall);
}

}  // namespace
}  // namespace tally
