// Name-based UUIDs (RFC 9562, version 5): the same name in the same
// namespace gives the same UUID on every run and every machine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tally {

using Uuid = std::array<std::uint8_t, 16>;

// TallyMan's own namespace, for the names it makes UUIDs of.
inline constexpr Uuid tallymanNamespace = {0x5c, 0x1f, 0x0e, 0x3a, 0x8b, 0x64, 0x4d, 0x27,
                                           0x9e, 0x41, 0x6a, 0xd2, 0x07, 0xb3, 0x58, 0xf9};

Uuid nameUuid(const Uuid& space, std::string_view name);
// "urn:uuid:" and the UUID in its 8-4-4-4-12 form, in lower case.
std::string uuidUrn(const Uuid& uuid);

}  // namespace tally
