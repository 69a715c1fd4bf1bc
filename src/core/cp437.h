// Code page 437 as UTF-8: every one of the 256 codes as its PC screen glyph,
// so that no byte below 32 ever reaches the terminal from text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tally {

std::string_view cp437Glyph(std::uint8_t code);
// The code whose glyph `glyph` is (a Unicode code point); none for a
// character code page 437 has not. The blank is code 32, not code 0.
std::optional<std::uint8_t> cp437Code(char32_t glyph);
std::string cp437ToUtf8(std::string_view cp437);
// One character of UTF-8 from `at`, which it moves past it: its code point,
// or none for a byte sequence that is not UTF-8 (overlong, a surrogate, past
// U+10FFFF, cut).
std::optional<char32_t> nextUtf8Character(std::string_view utf8, std::size_t& at);

}  // namespace tally
