#include "codes/display_codes.h"

#include <cstddef>

namespace tally {

namespace {

constexpr std::size_t colourCodeSize = 4;

}  // namespace

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool readColourCode(std::string_view text, ColourPair& colour) {
    if (text.size() < colourCodeSize || text[0] != '@' || text[3] != '@') return false;
    int background = hexDigitValue(text[1]);
    int foreground = hexDigitValue(text[2]);
    if (background < 0 || foreground < 0) return false;
    colour = ColourPair(foreground + (background >= 8 ? 16 : 0), background & 7);
    return true;
}

}  // namespace tally
