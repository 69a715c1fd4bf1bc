#include "viewer/ansi_file.h"

#include <gtest/gtest.h>

#include <cstdint>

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
    std::string data = "\x1b[2J\x1b[0;31;40m\xc9\xcd\xbb\r\n\x1b[0;1;5;33;40mx\r\n";
    std::string file = ansiFile(bulletin, "20261223");
    ASSERT_EQ(file.size(), data.size() + 1 + sauceRecordSize);
    EXPECT_EQ(file.substr(0, data.size()), data) << "the bytes unchanged but for the codes";
    EXPECT_EQ(file[data.size()], '\x1a') << "an end-of-file byte before the record";
    Sauce sauce(file);
    EXPECT_EQ(sauce.text(0, 7), "SAUCE00");
    EXPECT_EQ(sauce.text(7, 35), "x" + std::string(34, ' ')) << "title";
    EXPECT_EQ(sauce.text(42, 40), std::string(40, ' ')) << "author and group";
    EXPECT_EQ(sauce.text(82, 8), "20261223");
    EXPECT_EQ(sauce.number(90, 4), data.size()) << "file size";
    EXPECT_EQ(sauce.number(94, 1), 1u) << "data type: character";
    EXPECT_EQ(sauce.number(95, 1), 1u) << "file type: ANSi";
    EXPECT_EQ(sauce.number(96, 2), 80u) << "columns";
    EXPECT_EQ(sauce.number(98, 2), 2u) << "lines";
    EXPECT_EQ(sauce.text(100, 28), std::string(28, '\0'));
}

TEST(AnsiFile, TheTitleIsCutAtABlankToFitItsField) {
    std::string file = ansiFile(testing::workedExampleScr(), "20261223");
    Sauce sauce(file);
    EXPECT_EQ(sauce.text(7, 35), "Harbour Light BBS FILE DATABASE    ");
    EXPECT_EQ(sauce.number(98, 2), 11u);
}

}  // namespace
}  // namespace tally
