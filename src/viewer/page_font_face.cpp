#include "viewer/page_font.h"

namespace tally {

namespace {

std::string base64(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::uint32_t group = std::uint32_t{bytes[at]} << 16;
        if (at + 1 < bytes.size()) group |= std::uint32_t{bytes[at + 1]} << 8;
        if (at + 2 < bytes.size()) group |= bytes[at + 2];
        out += digits[group >> 18 & 63];
        out += digits[group >> 12 & 63];
        out += at + 1 < bytes.size() ? digits[group >> 6 & 63] : '=';
        out += at + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return out;
}

}  // namespace

std::string pageFontFace() {
    return "@font-face{font-family:\"" + std::string(pageFontFamily) +
           "\";src:url(data:font/woff2;base64," + base64(pageFontBytes()) +
           ") format(\"woff2\")}\n";
}

}  // namespace tally
