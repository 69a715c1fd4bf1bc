#include "viewer/ansi_file.h"

#include <cstdint>

#include "platform/frame_renderer.h"
#include "viewer/bulletin_codes.h"

namespace tally {

namespace {

constexpr char endOfFile = '\x1a';

std::string ansiSequence(ColourPair colour) {
    std::string sgr = "\x1b[0";
    if (colour.baseForeground() >= 8) sgr += ";1";
    if (colour.blinks()) sgr += ";5";
    sgr += ";" + std::to_string(30 + ansiColourNumber(colour.baseForeground() & 7));
    sgr += ";" + std::to_string(40 + ansiColourNumber(colour.background));
    return sgr + "m";
}

// A text field of the record: cut to its size and padded with blanks.
std::string field(std::string_view text, std::size_t size) {
    std::string out(text.substr(0, size));
    out.resize(size, ' ');
    return out;
}

// The title, cut to the record's 35 characters at a blank where it can be.
std::string sauceTitle(std::string_view bulletin) {
    constexpr std::size_t size = 35;
    std::string title = bulletinTitle(bulletin);
    if (title.size() <= size) return title;
    std::size_t blank = title.rfind(' ', size);
    return title.substr(0, blank == std::string::npos ? size : blank);
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string sauceRecord(std::string_view bulletin, std::string_view date, std::size_t fileSize,
                        std::uint32_t lines) {
    std::string record = "SAUCE00";
    record += field(sauceTitle(bulletin), 35);
    record += field("", 20);  // author
    record += field("", 20);  // group
    record += field(date, 8);
    appendLittleEndian(record, static_cast<std::uint32_t>(fileSize), 4);
    record += '\x01';  // data type: character
    record += '\x01';  // file type: ANSi
    appendLittleEndian(record, 80, 2);
    appendLittleEndian(record, lines, 2);
    appendLittleEndian(record, 0, 4);  // TInfo3 and TInfo4
    record += '\0';                    // no comment lines
    record += '\0';                    // flags
    record.append(22, '\0');           // no font named
    return record;
}

}  // namespace

std::string ansiFile(std::string_view bulletin, std::string_view date) {
    std::string out;
    std::uint32_t lines = 0;
    ColourPair colour;
    for (std::string_view rest = bulletin; !rest.empty();) {
        std::size_t used = 1;
        if (rest.starts_with(clearScreenCode)) {
            out += "\x1b[2J";
            used = clearScreenCode.size();
        } else if (colourCode(rest, colour)) {
            out += ansiSequence(colour);
            used = colourCodeSize;
        } else {
            if (rest.starts_with("\r\n")) ++lines;
            out += rest[0];
        }
        rest.remove_prefix(used);
    }
    std::size_t size = out.size();
    out += endOfFile;
    return out + sauceRecord(bulletin, date, size, lines);
}

}  // namespace tally
