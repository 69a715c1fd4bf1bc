/*
 * Finds the code page 437 byte of each character by searching the glyph table, and reads files
 * back as raw bytes; a character without a glyph or a file that does not open throws.
 */
#include "support/cp437_text.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/cp437.h"

namespace tally::testing {

std::string cp437(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        bool found = false;
        // Printable ASCII maps to itself; everything else by its glyph.
        if (static_cast<unsigned char>(utf8[0]) < 128) {
            bytes += utf8[0];
            utf8.remove_prefix(1);
            continue;
        }
        // ASCII is taken above, so the search starts at 128. The glyph's whole UTF-8 length is
        // removed, so a three-byte box character gives one byte.
        for (int code = 128; code < 256 && !found; ++code) {
            std::string_view glyph = cp437Glyph(static_cast<std::uint8_t>(code));
            if (utf8.starts_with(glyph)) {
                bytes += static_cast<char>(code);
                utf8.remove_prefix(glyph.size());
                found = true;
            }
        }
        if (!found) throw std::invalid_argument("no code page 437 glyph");
    }
    return bytes;
}

std::string fileContents(const std::string& path) {
    // Binary mode keeps each CR LF pair as the file holds it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tally::testing
