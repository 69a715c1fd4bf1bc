#include "core/name_uuid.h"

#include "core/sha1.h"

namespace tally {

Uuid nameUuid(const Uuid& space, std::string_view name) {
    std::string hashed(space.begin(), space.end());
    hashed.append(name);
    std::array<std::uint8_t, 20> digest = sha1(hashed);
    Uuid uuid{};
    std::copy(digest.begin(), digest.begin() + 16, uuid.begin());
    uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0f) | 0x50);  // version 5
    uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3f) | 0x80);  // the RFC's variant
    return uuid;
}

std::string uuidUrn(const Uuid& uuid) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text = "urn:uuid:";
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[uuid[i] >> 4];
        text += digits[uuid[i] & 0x0f];
    }
    return text;
}

}  // namespace tally
