// SHA-1 (RFC 3174), for the name-based UUIDs of RFC 9562 (version 5) that
// the feed's ids are: not for anything that needs a secure hash.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tally {

std::array<std::uint8_t, 20> sha1(std::string_view bytes);

}  // namespace tally
