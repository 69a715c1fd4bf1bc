#include "viewer/ansi_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "support/cp437_text.h"
#include "support/host_text.h"
#include "support/worked_example.h"

namespace tally {
namespace {

std::uint32_t littleEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    }
    return value;
}

// The fields of the SAUCE record at the end of an ANSI file.
struct Sauce {
    explicit Sauce(std::string_view file) : record(file.substr(file.size() - sauceRecordSize)) {}
    std::string_view text(std::size_t offset, std::size_t size) const {
        return record.substr(offset, size);
    }
    std::uint32_t number(std::size_t offset, std::size_t size) const {
        return littleEndian(record.substr(offset, size));
    }
    std::string_view record;
};

TEST(AnsiFile, CodesBecomeSgrSequencesAndASauceRecordFollows) {
    std::string bulletin = "@CLS@@04@\xc9\xcd\xbb\r\n@8E@x\r\n";
    std::string data = "\x1b[2J\x1b[H\x1b[0;31;40m\xc9\xcd\xbb\r\n\x1b[0;1;5;33;40mx\r\n\x1b[0m";
    std::string file = ansiFile(testing::hostText(bulletin), "20261223");
    ASSERT_EQ(file.size(), data.size() + 1 + sauceRecordSize);
    EXPECT_EQ(file.substr(0, data.size()), data) << "the bytes unchanged but for the codes";
    EXPECT_EQ(file[data.size()], '\x1a') << "an end-of-file byte before the record";
    Sauce sauce(file);
    EXPECT_EQ(sauce.text(0, 7), "SAUCE00");
    EXPECT_EQ(sauce.text(7, 35), "x" + std::string(34, ' ')) << "title";
    EXPECT_EQ(sauce.text(42, 20), std::string(20, ' ')) << "author";
    EXPECT_EQ(sauce.text(62, 20), "x" + std::string(19, ' ')) << "group: the BBS name";
    EXPECT_EQ(sauce.text(82, 8), "20261223");
    EXPECT_EQ(sauce.number(90, 4), data.size()) << "file size";
    EXPECT_EQ(sauce.number(94, 1), 1u) << "data type: character";
    EXPECT_EQ(sauce.number(95, 1), 1u) << "file type: ANSi";
    EXPECT_EQ(sauce.number(96, 2), 80u) << "columns";
    EXPECT_EQ(sauce.number(98, 2), 2u) << "lines";
    EXPECT_EQ(sauce.number(100, 4), 0u) << "TInfo3 and TInfo4";
    EXPECT_EQ(sauce.number(104, 1), 0u) << "no comment lines";
    EXPECT_EQ(sauce.number(105, 1), 0x0cu) << "9-pixel letters, legacy aspect ratio, blink";
    EXPECT_EQ(sauce.text(106, 22), "IBM VGA" + std::string(15, '\0')) << "TInfoS: the font";
}

TEST(AnsiFile, TheWorkedExampleByteForByte) {
    std::string file = ansiFile(testing::hostText(testing::workedExampleScr()), "20261223");
    EXPECT_EQ(file, testing::fileContents(testing::dataFile("worked-example.ans")));
    Sauce sauce(file);
    EXPECT_EQ(sauce.text(7, 35), "Harbour Light BBS FILE DATABASE    ") << "cut at a blank";
    EXPECT_EQ(sauce.text(62, 20), "Harbour Light BBS   ");
    EXPECT_EQ(sauce.number(98, 2), 11u);
}

// A byte of the host's data that an ANSI reader would take as a control
// is shown as "?"; lines end with CR LF whatever the bulletin's ends were.
TEST(AnsiFile, ControlBytesBecomeQuestionMarksAndEveryLineEndsWithCrLf) {
    struct Case {
        std::string bulletin;
        std::string text;
        std::uint32_t lines;
    };
    const Case cases[] = {
        {"a\x07"
         "b\x08"
         "c\td\x0c"
         "e\r\n",
         "a?b?c?d?e\r\n", 1},
        {"a\rb\r\n", "a?b\r\n", 1},
        {"BBS\x1a"
         "name\r\nrest\r\n",
         "BBS?name\r\nrest\r\n", 2},
        {"\x1b[31mred\r\n", "?[31mred\r\n", 1},
        {"one\ntwo\n", "one\r\ntwo\r\n", 2},
        {"one\r\ntwo", "one\r\ntwo\r\n", 2},
        {"one\ntwo", "one\r\ntwo\r\n", 2},
        {"@0F@", "\x1b[0;1;37;40m", 0},
    };
    for (const Case& c : cases) {
        std::string file = ansiFile(testing::hostText(c.bulletin), "20261223");
        std::string data = c.text + "\x1b[0m";
        EXPECT_EQ(file.substr(0, file.size() - 1 - sauceRecordSize), data) << c.bulletin;
        EXPECT_EQ(Sauce(file).number(98, 2), c.lines) << c.bulletin;
    }
}

// The line count's field has 16 bits: a longer bulletin says the most it
// can hold rather than the count modulo 65,536.
TEST(AnsiFile, ALineCountPastSixteenBitsIsWrittenAsTheFieldsLargest) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {65535, 65535}, {65536, 65535}, {70001, 65535}};
    for (auto [lines, recorded] : cases) {
        std::string bulletin;
        for (std::uint32_t i = 0; i < lines; ++i) bulletin += "x\r\n";
        EXPECT_EQ(Sauce(ansiFile(testing::hostText(bulletin), "20261223")).number(98, 2), recorded)
            << lines;
    }
}

TEST(AnsiFile, TheRecordKeepsTheCodePage437LettersOfTitleAndBbsName) {
    std::string bulletin =
        "@CLS@\xc9\xcd\xbb\r\n\xba Caf\x82 Ol\x82 M\x81nchen BBS      "
        "TOP 10 LARGEST FILES      TallyMan version 3.20 \xba\r\n";
    std::string file = ansiFile(testing::hostText(bulletin), "20261223");
    Sauce sauce(file);
    EXPECT_EQ(sauce.text(7, 35), "Caf\x82 Ol\x82 M\x81nchen BBS TOP 10 LARGEST");
    EXPECT_EQ(sauce.text(62, 20), "Caf\x82 Ol\x82 M\x81nchen BBS");
}

}  // namespace
}  // namespace tally
