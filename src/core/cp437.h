// Code page 437 as UTF-8: every one of the 256 codes as its PC screen glyph,
// so that no byte below 32 ever reaches the terminal from text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tally {

std::string_view cp437Glyph(std::uint8_t code);
std::string cp437ToUtf8(std::string_view cp437);

}  // namespace tally
