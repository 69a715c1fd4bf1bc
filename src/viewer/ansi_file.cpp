#include "viewer/ansi_file.h"

#include <algorithm>
#include <cstdint>

#include "dialects/dialects.h"
#include "viewer/bulletin_title.h"

namespace tally {

namespace {

constexpr char endOfFile = '\x1a';

// A text field of the record: cut to its size and padded with blanks.
std::string field(std::string_view text, std::size_t size) {
    std::string out(text.substr(0, size));
    out.resize(size, ' ');
    return out;
}

// A text cut to `size` characters at a blank where it can be.
std::string cutAtBlank(std::string text, std::size_t size) {
    if (text.size() <= size) return text;
    std::size_t blank = text.rfind(' ', size);
    return text.substr(0, blank == std::string::npos ? size : blank);
}

// The text fields of the record are code page 437: a control is shown as "?".
std::string sauceText(std::string text) {
    for (char& c : text) {
        if (static_cast<std::uint8_t>(c) < 0x20 || c == '\x7f') c = '?';
    }
    return text;
}

// The display the bulletin was made for: a DOS text screen in VGA, its
// letters 9 pixels wide, its pixels as tall as a CRT's, and backgrounds 8
// to 15 as blink.
constexpr std::string_view sauceFont = "IBM VGA";
constexpr char sauceFlags = 0x0c;

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string sauceRecord(const ColouredText& bulletin, std::string_view date, std::size_t fileSize,
                        std::uint32_t lines) {
    std::string record = "SAUCE00";
    record += field(sauceText(cutAtBlank(bulletinTitle(bulletin), 35)), 35);
    record += field("", 20);  // author
    record += field(sauceText(cutAtBlank(bulletinBbsName(bulletin), 20)), 20);
    record += field(date, 8);
    appendLittleEndian(record, static_cast<std::uint32_t>(fileSize), 4);
    record += '\x01';  // data type: character
    record += '\x01';  // file type: ANSi
    appendLittleEndian(record, 80, 2);
    // A count past the 16-bit field says "at least this many", not a wrapped figure.
    appendLittleEndian(record, std::min<std::uint32_t>(lines, 0xffff), 2);
    appendLittleEndian(record, 0, 4);  // TInfo3 and TInfo4
    record += '\0';                    // no comment lines
    record += sauceFlags;
    std::string font(sauceFont);
    font.resize(22, '\0');
    return record + font;
}

// Every line ends with CR LF, the last one too.
std::uint32_t lineCount(const ColouredText& bulletin) {
    std::uint32_t lines = 0;
    bool lineOpen = false;
    for (const BulletinToken& token : bulletin.tokens) {
        if (token.kind == BulletinToken::Kind::LineEnd) {
            ++lines;
            lineOpen = false;
        } else if (token.kind == BulletinToken::Kind::Character) {
            lineOpen = true;
        }
    }
    return lines + (lineOpen ? 1 : 0);
}

}  // namespace

std::string ansiFile(const ColouredText& bulletin, std::string_view date) {
    std::string out = writeDialect(Dialect::Ansi, bulletin);
    std::size_t size = out.size();
    out += endOfFile;
    return out + sauceRecord(bulletin, date, size, lineCount(bulletin));
}

}  // namespace tally
