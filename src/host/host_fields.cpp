/*
 * Decodes a length-prefixed text field, holding the stored length to the characters the field has
 * room for.
 */
#include "host/host_fields.h"

#include <algorithm>

namespace tally {

std::string textField(std::span<const std::uint8_t> field) {
    // The span must hold at least its length byte, or `size() - 1` would wrap.
    std::size_t length = std::min<std::size_t>(field[0], field.size() - 1);
    return std::string(reinterpret_cast<const char*>(field.data() + 1), length);
}

}  // namespace tally
