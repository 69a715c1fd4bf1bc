#include "viewer/bulletin_codes.h"

#include <cstdint>

namespace tally {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The characters of words: printable ASCII and the code page 437 letters
// and signs, but not the frame's lines and blocks (0xB0 to 0xDF), nor the
// blank of code 255.
bool isWordCharacter(char c) {
    auto code = static_cast<std::uint8_t>(c);
    if (code < 0x80) return code > ' ' && code < 0x7f;
    return (code < 0xb0 || code > 0xdf) && code != 0xff;
}

// A line as it shows, codes left out, anything but a word character a blank.
std::string visible(std::string_view line) {
    std::string text;
    ColourPair ignored;
    while (!line.empty()) {
        std::size_t skip = 1;
        if (line.starts_with(clearScreenCode)) {
            skip = clearScreenCode.size();
        } else if (colourCode(line, ignored)) {
            skip = colourCodeSize;
        } else {
            text += isWordCharacter(line[0]) ? line[0] : ' ';
        }
        line.remove_prefix(skip);
    }
    return text;
}

// The words of a line with single blanks between them.
std::string words(std::string_view line) {
    std::string text;
    for (char c : visible(line)) {
        if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The bulletin's title line: its first line with a letter or a digit.
std::string_view titleLine(std::string_view bulletin) {
    while (!bulletin.empty()) {
        std::size_t end = bulletin.find('\n');
        std::string_view line = bulletin.substr(0, end);
        for (char c : words(line)) {
            if (isLetterOrDigit(c)) return line;
        }
        if (end == std::string_view::npos) break;
        bulletin.remove_prefix(end + 1);
    }
    return {};
}

}  // namespace

bool colourCode(std::string_view text, ColourPair& colour) {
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
        if (colourCode(bulletin.substr(at), colour)) return colour;
    }
    return none;
}

std::string bulletinTitle(std::string_view bulletin) {
    return words(titleLine(bulletin));
}

std::string bulletinBbsName(std::string_view bulletin) {
    std::string text = visible(titleLine(bulletin));
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    std::size_t end = text.find("  ", start);
    return words(std::string_view(text).substr(start, end - start));
}

}  // namespace tally
