#include "viewer/bulletin_codes.h"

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

// The printable ASCII of a line, codes left out, blanks collapsed.
std::string words(std::string_view line) {
    std::string text;
    ColourPair ignored;
    while (!line.empty()) {
        std::size_t skip = 1;
        if (line.starts_with(clearScreenCode)) {
            skip = clearScreenCode.size();
        } else if (colourCode(line, ignored)) {
            skip = colourCodeSize;
        } else if (line[0] > ' ' && line[0] < 0x7f) {
            text += line[0];
        } else if (!text.empty() && text.back() != ' ') {
            text += ' ';  // a blank, or a frame character between words
        }
        line.remove_prefix(skip);
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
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

std::string bulletinTitle(std::string_view bulletin) {
    while (!bulletin.empty()) {
        std::size_t end = bulletin.find("\r\n");
        std::string text = words(bulletin.substr(0, end));
        for (char c : text) {
            if (isLetterOrDigit(c)) return text;
        }
        if (end == std::string_view::npos) break;
        bulletin.remove_prefix(end + 2);
    }
    return {};
}

}  // namespace tally
