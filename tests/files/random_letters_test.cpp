#include "files/random_letters.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tally {
namespace {

TEST(RandomLetters, EveryByteValueOnceGivesEachLetterEqually) {
    std::vector<std::uint8_t> everyByte;
    for (int value = 0; value < 256; ++value) everyByte.push_back(static_cast<std::uint8_t>(value));
    std::string letters;
    appendLetters(everyByte, 1000, letters);
    std::map<char, int> counts;
    for (char letter : letters) ++counts[letter];
    ASSERT_EQ(counts.size(), nameLetters.size());
    for (auto [letter, count] : counts) EXPECT_EQ(count, 4) << letter;
}

TEST(RandomLetters, BytesAboveTheLastWholeRoundArePassedOver) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::size_t wanted;
        std::string letters;
    };
    const Case cases[] = {
        {{0, 61, 62, 247}, 10, "a9a9"},
        {{248, 255, 1, 250}, 10, "b"},
        {{248, 3, 4, 5}, 2, "de"},
        {{}, 3, ""},
    };
    for (const Case& c : cases) {
        std::string letters;
        appendLetters(c.bytes, c.wanted, letters);
        EXPECT_EQ(letters, c.letters);
    }
}

TEST(RandomLetters, FromTheKernelAsManyAsAskedOfTheAlphabet) {
    std::string first;
    std::string second;
    ASSERT_EQ(randomLetters(12, first), Failure::None);
    ASSERT_EQ(randomLetters(12, second), Failure::None);
    EXPECT_EQ(first.size(), 12u);
    EXPECT_EQ(first.find_first_not_of(nameLetters), std::string::npos);
    EXPECT_NE(first, second);
}

}  // namespace
}  // namespace tally
