#include "core/cp437.h"

#include <array>

namespace tally {

namespace {

// Code 0 shows as a blank, as on the PC screen. The glyphs stand in one
// string, each one character of UTF-8, so that the table lies in a page or
// two: scattered literals cost a short run a page fault each.
constexpr char glyphBytes[] =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

constexpr std::size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
}

// Where each code's glyph starts in glyphBytes, and where the last ends.
constexpr std::array<std::uint16_t, 257> glyphStarts = [] {
    std::array<std::uint16_t, 257> starts{};
    std::size_t at = 0;
    for (std::size_t code = 0; code < 256; ++code) {
        starts[code] = static_cast<std::uint16_t>(at);
        at += utf8Length(static_cast<unsigned char>(glyphBytes[at]));
    }
    starts[256] = static_cast<std::uint16_t>(at);
    return starts;
}();
static_assert(glyphStarts[256] == sizeof glyphBytes - 1, "one character of UTF-8 a code");

}  // namespace

std::string_view cp437Glyph(std::uint8_t code) {
    return {glyphBytes + glyphStarts[code],
            static_cast<std::size_t>(glyphStarts[code + 1] - glyphStarts[code])};
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string utf8;
    utf8.reserve(cp437.size());
    for (char c : cp437) utf8 += cp437Glyph(static_cast<std::uint8_t>(c));
    return utf8;
}

}  // namespace tally
