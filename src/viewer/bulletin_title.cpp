#include "viewer/bulletin_title.h"

#include <cstdint>

namespace tally {

namespace {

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

// A line's characters, anything but a word character a blank.
std::string visible(std::string_view line) {
    std::string text;
    for (char c : line) text += isWordCharacter(c) ? c : ' ';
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

bool hasLetterOrDigit(std::string_view line) {
    for (char c : words(line)) {
        if (isLetterOrDigit(c)) return true;
    }
    return false;
}

// The characters of the bulletin's title line: its first line with a
// letter or a digit.
std::string titleLine(const ColouredText& bulletin) {
    std::string line;
    for (const BulletinToken& token : bulletin.tokens) {
        if (token.kind == BulletinToken::Kind::Character) line += token.character;
        if (token.kind != BulletinToken::Kind::LineEnd) continue;
        if (hasLetterOrDigit(line)) return line;
        line.clear();
    }
    return hasLetterOrDigit(line) ? line : std::string();
}

}  // namespace

std::string bulletinTitle(const ColouredText& bulletin) {
    return words(titleLine(bulletin));
}

std::string bulletinBbsName(const ColouredText& bulletin) {
    std::string text = visible(titleLine(bulletin));
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    std::size_t end = text.find("  ", start);
    return words(std::string_view(text).substr(start, end - start));
}

}  // namespace tally
