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

}  // namespace tally
