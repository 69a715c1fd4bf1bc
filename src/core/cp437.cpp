#include "core/cp437.h"

#include <algorithm>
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

struct GlyphCode {
    char32_t glyph;
    std::uint8_t code;
};

constexpr char32_t decoded(std::size_t at) {
    auto lead = static_cast<unsigned char>(glyphBytes[at]);
    std::size_t length = utf8Length(lead);
    char32_t glyph = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
        glyph = glyph << 6 | (static_cast<unsigned char>(glyphBytes[at + i]) & 0x3f);
    }
    return glyph;
}

// Every code's glyph but code 0's, which is the blank's, sorted by glyph:
// made by the compiler, so that a run looks a glyph up without building it.
constexpr std::array<GlyphCode, 255> codesByGlyph = [] {
    std::array<GlyphCode, 255> table{};
    for (std::size_t code = 1; code < 256; ++code) {
        table[code - 1] = {decoded(glyphStarts[code]), static_cast<std::uint8_t>(code)};
    }
    std::sort(table.begin(), table.end(),
              [](const GlyphCode& a, const GlyphCode& b) { return a.glyph < b.glyph; });
    return table;
}();

}  // namespace

std::string_view cp437Glyph(std::uint8_t code) {
    return {glyphBytes + glyphStarts[code],
            static_cast<std::size_t>(glyphStarts[code + 1] - glyphStarts[code])};
}

std::optional<std::uint8_t> cp437Code(char32_t glyph) {
    if (glyph >= 0x20 && glyph < 0x7f) return static_cast<std::uint8_t>(glyph);
    auto found = std::lower_bound(codesByGlyph.begin(), codesByGlyph.end(), glyph,
                                  [](const GlyphCode& a, char32_t g) { return a.glyph < g; });
    if (found == codesByGlyph.end() || found->glyph != glyph) return std::nullopt;
    return found->code;
}

std::string cp437ToUtf8(std::string_view cp437) {
    std::string utf8;
    utf8.reserve(cp437.size());
    for (char c : cp437) utf8 += cp437Glyph(static_cast<std::uint8_t>(c));
    return utf8;
}

std::optional<char32_t> nextUtf8Character(std::string_view utf8, std::size_t& at) {
    auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80) return lead;
    int more = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc2 ? 1 : -1;
    if (more < 0 || lead > 0xf4 || at + static_cast<std::size_t>(more) > utf8.size()) {
        return std::nullopt;
    }
    char32_t code = lead & (0x3f >> more);
    for (int i = 0; i < more; ++i) {
        auto next = static_cast<unsigned char>(utf8[at++]);
        if ((next & 0xc0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3f);
    }
    constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    bool surrogate = code >= 0xd800 && code <= 0xdfff;
    if (code < least[more] || surrogate || code > 0x10ffff) return std::nullopt;
    return code;
}

}  // namespace tally
