#include "codes/display_codes.h"

namespace tally {

namespace {

constexpr std::size_t colourCodeSize = 4;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool readColourCode(std::string_view text, ColourPair& colour) {
    if (text.size() < colourCodeSize || text[0] != '@' || text[3] != '@') return false;
    int background = hexDigit(text[1]);
    int foreground = hexDigit(text[2]);
    if (background < 0 || foreground < 0) return false;
    colour = ColourPair(foreground + (background >= 8 ? 16 : 0), background & 7);
    return true;
}

ColourPair firstColour(std::string_view bulletin, ColourPair none) {
    ColourPair colour;
    for (std::size_t at = bulletin.find('@'); at != std::string_view::npos;
         at = bulletin.find('@', at + 1)) {
        if (readColourCode(bulletin.substr(at), colour)) return colour;
    }
    return none;
}

bool BulletinReader::next(BulletinToken& token) {
    if (rest_.empty()) return false;
    std::size_t used = 1;
    if (rest_.starts_with(clearScreenCode)) {
        token = {BulletinToken::Kind::ClearScreen, {}};
        used = clearScreenCode.size();
    } else if (ColourPair colour; readColourCode(rest_, colour)) {
        token = {BulletinToken::Kind::Colour, colour};
        used = colourCodeSize;
    } else if (rest_.starts_with("\r\n") || rest_[0] == '\n') {
        token = {BulletinToken::Kind::LineEnd, {}};
        used = rest_[0] == '\r' ? 2 : 1;
    } else {
        token = {BulletinToken::Kind::Character, {}, rest_[0]};
    }
    rest_.remove_prefix(used);
    return true;
}

}  // namespace tally
