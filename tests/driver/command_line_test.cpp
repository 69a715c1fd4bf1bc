/*
 * Checks how program arguments become one command tail and how that tail becomes run options, an
 * error or notes about doubtful words. commandTail joins and upper-cases the arguments;
 * parseCommandLine splits the text into tokens and fills the options; areasNotOnBoard then
 * compares the parsed areas with the size of a board. Mistakes in the command are returned in the
 * result, while a number beyond 16 bits leaves the parse as a RunStop.
 */
#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/run_stop.h"
#include "support/stop_of.h"

namespace tally {
namespace {

// Arguments are joined with one blank between them, even around empty ones, and blanks are then
// removed at the front only. So "?" and "" give "? ", while two empty arguments before "?"
// disappear. A tab is not a blank here and stays.
TEST(CommandTail, JoinsArgumentsDropsLeadingBlanksAndUpperCases) {
    EXPECT_EQ(commandTail({}), "");
    EXPECT_EQ(commandTail({"  bull", "-q"}), "BULL -Q");
    EXPECT_EQ(commandTail({"?", ""}), "? ");
    EXPECT_EQ(commandTail({"", "", "?"}), "?");
    EXPECT_EQ(commandTail({"\tx"}), "\tX");
}

// The areas among 1 to 40 that the parse selects.
std::vector<int> selectedAreas(const RunOptions& options) {
    std::vector<int> areas;
    for (int area = 1; area <= 40; ++area) {
        if (options.areas.selects(area)) areas.push_back(area);
    }
    return areas;
}

// The complement within 1 to 40, for the form that leaves areas out. The range goes past 30 so
// that an area cut off by the capacity can still be seen.
std::vector<int> allAreasBut(const std::vector<int>& left) {
    std::vector<int> areas;
    for (int area = 1; area <= 40; ++area) {
        if (std::find(left.begin(), left.end(), area) == left.end()) areas.push_back(area);
    }
    return areas;
}

TEST(ParseCommandLine, TokensAreaListsAndTheirOptions) {
    // The text lists 1 to 31, one more than a list can hold, and the vector has the 30 that are
    // kept.
    std::vector<int> thirty;
    std::string thirtyOne;
    for (int i = 1; i <= 31; ++i) {
        if (i <= 30) thirty.push_back(i);
        thirtyOne += std::to_string(i) + ",";
    }
    struct Case {
        std::string tail;
        std::string name;
        std::vector<int> areas;
        int conference = 0;
        bool quiet = false;
    };
    // A minus opens a token even after "-C:", so "-C:-5" is an empty conference number, read as 0,
    // followed by an exclusion of area 5. Likewise "MY-BULL" is the name MY and an exclusion list
    // whose word reads as 0, which leaves out none of the areas 1 to 40. An inclusion list of
    // separators alone selects nothing.
    const Case cases[] = {
        {"BULL", "BULL", allAreasBut({})},
        {"BULL -C:3 -Q +1,2;5", "BULL", {1, 2, 5}, 3, true},
        // A switch character opens a token inside a word.
        {"BULL/Q+1,2", "BULL", {1, 2}, 0, true},
        {"BULL/Q-7", "BULL", allAreasBut({7}), 0, true},
        {"B -C:-5", "B", allAreasBut({5})},
        {"MY-BULL", "MY", allAreasBut({})},
        {" A\t\t-Q  ", "A", allAreasBut({}), 0, true},
        // Empty items do not count; the capacity of 30 cuts the rest.
        {"B +1,,2;", "B", {1, 2}},
        {"B +;;", "B", {}},
        {"B +X", "B", {}},
        {"B +" + thirtyOne, "B", thirty},
        {"B -" + thirtyOne, "B", allAreasBut(thirty)},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseCommandLine(c.tail);
        ASSERT_FALSE(parsed.error) << c.tail;
        EXPECT_EQ(parsed.options.bulletinName, c.name) << c.tail;
        EXPECT_EQ(selectedAreas(parsed.options), c.areas) << c.tail;
        EXPECT_EQ(parsed.options.conference, c.conference) << c.tail;
        EXPECT_EQ(parsed.options.quiet, c.quiet) << c.tail;
    }
}

// A final dot and the extension .SCR are dropped and the name is cut to eight characters.
// "BULL.SCR." loses both and becomes BULL, while "BULL.BBS" keeps its dot and is refused for it.
TEST(ParseCommandLine, TheBulletinNameIsNormalisedAndChecked) {
    struct Case {
        const char* given;
        const char* normalised;
        bool valid;
    };
    const Case cases[] = {
        {"BULL.", "BULL", true},
        {"BULL.SCR", "BULL", true},
        {"BULL.BBS", "BULL.BBS", false},
        {"ABCDEFGHIJ", "ABCDEFGH", true},
        {"ABCDEFGH.SCR", "ABCDEFGH", true},
        {".", "", true},
        {"BULL.SCR.", "BULL", true},
        {"A_B", "A_B", false},
        {"A^B", "A^B", false},
        {"!#$%&'()", "!#$%&'()", true},
        {"@{}~09", "@{}~09", true},
        {"A\x84", "A\x84", false},
        {"/X", "/X", false},
        {"A*", "A*", false},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseCommandLine(c.given);
        EXPECT_EQ(parsed.options.bulletinName, c.normalised) << c.given;
        // Tests for this one error alone, so a valid row says the characters were accepted and not
        // that the whole command was.
        EXPECT_EQ(parsed.error == CommandLineError::InvalidBulletinName, !c.valid) << c.given;
    }
}

TEST(ParseCommandLine, ConferenceNumbers) {
    struct Case {
        const char* tail;
        int conference;
    };
    // The number is read as far as it makes sense and rounded half to even, so 2.5 gives 2 and 3.5
    // gives 4. An empty value gives 0, and hexadecimal values are signed 16-bit numbers.
    const Case cases[] = {{"B -C:", 0},    {"B -C:12X", 12},    {"B -C:2.5", 2},
                          {"B /C:3.5", 4}, {"B -C:&HFFFF", -1}, {"B -C:&H8000", -32768}};
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseCommandLine(c.tail);
        ASSERT_FALSE(parsed.error) << c.tail;
        EXPECT_EQ(parsed.options.conference, c.conference) << c.tail;
    }
}

// More than four tokens is reported ahead of what the tokens say. After that the first faulty
// token from the left wins, so "A B -Q -Q" is a repeated name. The name's characters are checked
// last, which is why "A_B -Q -Q" reports the repeated switch. "-C5" has no colon and reads as an
// exclusion list, so the name is missing.
TEST(ParseCommandLine, ErrorsAndWhichWins) {
    struct Case {
        const char* tail;
        CommandLineError error;
    };
    const Case cases[] = {
        {"A B C D E", CommandLineError::TooManyArguments},
        {"-Q -Q -Q -Q -Q", CommandLineError::TooManyArguments},
        {"-C:5 -C:6 BULL", CommandLineError::RepeatedConferenceSwitch},
        {"-Q BULL /Q", CommandLineError::RepeatedQuietSwitch},
        {"+1 -2 BULL", CommandLineError::RepeatedAreaSelection},
        {"BULL +", CommandLineError::EmptyAreaSelection},
        {"A B", CommandLineError::RepeatedBulletinName},
        {"-Q", CommandLineError::MissingBulletinName},
        {"BULL.BBS", CommandLineError::InvalidBulletinName},
        {"/X", CommandLineError::InvalidBulletinName},
        {"? ", CommandLineError::InvalidBulletinName},
        {"A B -Q -Q", CommandLineError::RepeatedBulletinName},
        {"-Q -Q A B", CommandLineError::RepeatedQuietSwitch},
        {"A_B -Q -Q", CommandLineError::RepeatedQuietSwitch},
        {"-C5", CommandLineError::MissingBulletinName},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseCommandLine(c.tail);
        // The error is optional, so the test has to stop here before the next line dereferences an
        // empty one.
        ASSERT_TRUE(parsed.error) << c.tail;
        EXPECT_EQ(*parsed.error, c.error) << c.tail;
    }
}

// Tokens are applied from left to right until the first error. In the second command the parse
// stops at B, before it reaches the switch.
TEST(ParseCommandLine, QuietSeenBeforeAnErrorIsKept) {
    EXPECT_TRUE(parseCommandLine("-Q A B").options.quiet);
    EXPECT_FALSE(parseCommandLine("A B -Q").options.quiet);
}

// The overflow is thrown as soon as the number is converted, so in the last case it comes before
// the repeated name could be noticed.
TEST(ParseCommandLine, NumbersBeyondSixteenBitsEndTheParseWithOverflow) {
    for (const char* tail : {"B -C:40000", "B +1,70000", "-C:99999 A B"}) {
        RunStop stop = testing::stopOf([&] { parseCommandLine(tail); }, tail);
        EXPECT_EQ(stop.failure(), Failure::Overflow) << tail;
    }
}

TEST(Misreadings, WhatTheRulesReadInAWayATypoMayExplainIsNoted) {
    using M = Misreading;
    std::string thirtyOnes;
    // Repeated areas count towards the capacity of 30, so thirty ones fill the list and the 2
    // after them is dropped.
    for (int i = 0; i < 30; ++i) thirtyOnes += "1,";
    struct Case {
        std::string tail;
        std::vector<MisreadWord> misread;
    };
    // A note holds the word as typed and the value used for it, in the order of the command.
    // Dropped areas give one note with the first of them, so the 3 is not mentioned. The name's
    // length counts without .SCR: ABCDEFGH.SCR gives no note, and TOOLONGNAME.SCR is noted whole.
    const Case cases[] = {
        {"B -X", {{M::AreaNotANumber, "X", "0"}}},
        {"B +1,2,X", {{M::AreaNotANumber, "X", "0"}}},
        {"B +12X;2.5", {{M::AreaNotANumber, "12X", "12"}, {M::AreaNotANumber, "2.5", "2"}}},
        {"B -C:ABC", {{M::ConferenceNotANumber, "ABC", "0"}}},
        {"B -C:", {{M::ConferenceNotANumber, "", "0"}}},
        {"B +X -C:Y", {{M::AreaNotANumber, "X", "0"}, {M::ConferenceNotANumber, "Y", "0"}}},
        {"B -C:Y +X", {{M::ConferenceNotANumber, "Y", "0"}, {M::AreaNotANumber, "X", "0"}}},
        {"TOOLONGNAME", {{M::NameCut, "TOOLONGNAME", "TOOLONGN"}}},
        {"TOOLONGNAME.SCR", {{M::NameCut, "TOOLONGNAME.SCR", "TOOLONGN"}}},
        {"B +" + thirtyOnes + "2,3", {{M::AreasDropped, "2", ""}}},
        // Numbers as written, and the forms the rules define, say nothing.
        {"B +1,99;&HFF,&O17,&17 -C:&HFFFF", {}},
        {"ABCDEFGH.SCR", {}},
        {"BULL.", {}},
        {"B +" + thirtyOnes, {}},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = parseCommandLine(c.tail);
        EXPECT_FALSE(parsed.error) << c.tail;
        EXPECT_EQ(parsed.misread, c.misread) << c.tail;
    }
    EXPECT_EQ(parseCommandLine("ABCDEFG.BBS").misread, std::vector<MisreadWord>{})
        << "a name refused is told by its error alone";
}

TEST(Misreadings, WrittenAreasTheBoardLacksAreNotedInTheirMode) {
    using M = Misreading;
    // On a board of 12 areas, 1 and 12 are in range, while 0, 13 and -1 are not. X also reads as 0
    // but gets no note here, because it is already noted as not a number. &HFFFF appears by its
    // value, -1.
    EXPECT_EQ(areasNotOnBoard(parseCommandLine("B +0,1,12,13,X,&HFFFF"), 12),
              (std::vector<MisreadWord>{{M::AreaNotOnBoard, "0", "12"},
                                        {M::AreaNotOnBoard, "13", "12"},
                                        {M::AreaNotOnBoard, "-1", "12"}}));
    // An exclusion list has its own kind of note, and a command without a list gives none.
    EXPECT_EQ(areasNotOnBoard(parseCommandLine("B -99"), 12),
              (std::vector<MisreadWord>{{M::ExcludedAreaNotOnBoard, "99", "12"}}));
    EXPECT_EQ(areasNotOnBoard(parseCommandLine("B"), 12), std::vector<MisreadWord>{});
}

}  // namespace
}  // namespace tally
