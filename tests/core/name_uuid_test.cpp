/*
 * Checks the SHA-1 digest against known messages and the name-based UUID built from a namespace
 * and a name. Digests are compared as hexadecimal text and UUIDs in their URN form, so a mismatch
 * can be read in the test output.
 */
#include "core/name_uuid.h"

#include <gtest/gtest.h>

#include "core/sha1.h"

namespace tally {
namespace {

std::string hex(const std::array<std::uint8_t, 20>& digest) {
    std::string text;
    for (std::uint8_t byte : digest) {
        constexpr std::string_view digits = "0123456789abcdef";
        // The high four bits come first, so the byte 0x0a gives "0a", with its leading zero kept.
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

// The RFC's and FIPS 180's vectors, and lengths about a block's end,
// where the padding takes a second block.
TEST(Sha1, DigestsOfKnownMessages) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // Padding adds one byte and an 8-byte length: 55 characters make exactly 64 bytes and stay in
    // one block, the 56-character message spills into a second, and 64 characters fill a block
    // before any padding.
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& test : cases) {
        // Reports the length instead of the message, which in the last case is a million
        // characters long.
        EXPECT_EQ(hex(sha1(test.message)), test.digest) << test.message.size();
    }
}

// RFC 9562's example: "www.example.com" in the DNS namespace.
TEST(NameUuid, VersionFiveAsTheRfcGivesIt) {
    const Uuid dns = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                      0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
    EXPECT_EQ(uuidUrn(nameUuid(dns, "www.example.com")),
              "urn:uuid:2ed6657d-e927-568b-95e1-2665a8aea6a2");
    // The namespace is the same on both sides, so the name alone must make the two results differ.
    EXPECT_NE(nameUuid(tallymanNamespace, "a"), nameUuid(tallymanNamespace, "b"));
}

}  // namespace
}  // namespace tally
