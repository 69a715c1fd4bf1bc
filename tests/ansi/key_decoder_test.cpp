#include "ansi/key_decoder.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

std::string scan(int code) {
    return std::string(1, '\0') + static_cast<char>(code);
}

std::vector<std::string> decodeAll(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    std::vector<std::string> keys;
    while (auto key = decoder.next(true)) keys.push_back(*key);
    return keys;
}

TEST(KeyDecoder, CursorAndFunctionKeysBecomeScanCodesNeverEscape) {
    struct Case {
        const char* bytes;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"a", {"a"}},
        {"\x1b", {"\x1b"}},
        {"\x1b\x1b", {"\x1b", "\x1b"}},
        {"\x1b[A", {scan(72)}},
        {"\x1b[D", {scan(75)}},
        {"\x1bOP", {scan(59)}},
        {"\x1b[15~", {scan(63)}},
        {"\x1b[24~", {scan(134)}},
        {"\x1b[6~", {scan(81)}},
        {"\x1b[1;5C", {scan(77)}},
        {"\x1b[200~x", {scan(0), "x"}},
        {"q\x1b[Bq", {"q", scan(80), "q"}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.bytes;
}

// Escape and the next key read together (Escape, then Enter out of
// impatience) are still Escape; a broken sequence never takes the ESC that
// follows it.
TEST(KeyDecoder, EscapeFollowedByAnotherKeyIsStillEscape) {
    struct Case {
        const char* bytes;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"\x1bx", {"\x1b", "x"}},           {"\x1b\r", {"\x1b", "\r"}},
        {"\x1b ", {"\x1b", " "}},           {"\x1b\x1bx", {"\x1b", "\x1b", "x"}},
        {"\x1b[12\x1b", {scan(0), "\x1b"}}, {"\x1b[1\x1b[A", {scan(0), scan(72)}},
        {"\x1b[\r", {scan(0), "\r"}},       {"\x1bO\x1b", {scan(0), "\x1b"}},
        {"\x1b[A\x1b", {scan(72), "\x1b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.bytes), c.keys) << c.bytes;
}

TEST(KeyDecoder, LoneEscapeWaitsForSilence) {
    KeyDecoder decoder;
    decoder.feed("\x1b");
    EXPECT_EQ(decoder.next(false), std::nullopt);
    decoder.feed("[");
    EXPECT_EQ(decoder.next(false), std::nullopt);
    decoder.feed("A");
    EXPECT_EQ(decoder.next(false), scan(72));
    decoder.feed("\x1b");
    EXPECT_EQ(decoder.next(true), "\x1b");
}

TEST(KeyDecoder, UnfinishedSequenceAfterSilenceIsOneUnknownKey) {
    KeyDecoder decoder;
    decoder.feed("\x1b[12");
    EXPECT_EQ(decoder.next(true), scan(0));
    EXPECT_EQ(decoder.next(true), std::nullopt);
}

}  // namespace
}  // namespace tally
