// The host files' field types, decoded from their bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tally {

// A text field: a length byte and up to `size` characters, taken unchanged.
std::string textField(std::span<const std::uint8_t> field);

inline std::int16_t int16At(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
}

inline std::int32_t int32At(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace tally
