#include "viewer/bulletin_view.h"

#include "console/colour_pair.h"
#include "platform/cp437.h"
#include "platform/frame_renderer.h"

namespace tally {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The colour of a code "@BF@" at the start of `text`, if it is one. A
// background of 8 or more is the PC's blink bit over background B - 8.
bool colourCode(std::string_view text, ColourPair& colour) {
    if (text.size() < 4 || text[0] != '@' || text[3] != '@') return false;
    int background = hexDigit(text[1]);
    int foreground = hexDigit(text[2]);
    if (background < 0 || foreground < 0) return false;
    colour = ColourPair(foreground + (background >= 8 ? 16 : 0), background & 7);
    return true;
}

}  // namespace

std::string renderBulletin(std::string_view bulletin, bool colour) {
    std::string out;
    ColourPair code;
    while (!bulletin.empty()) {
        if (bulletin.starts_with("@CLS@")) {
            if (colour) out += "\x1b[0m\x1b[H\x1b[2J";
            bulletin.remove_prefix(5);
        } else if (colourCode(bulletin, code)) {
            if (colour) out += sgrSequence(code, false);
            bulletin.remove_prefix(4);
        } else if (bulletin.starts_with("\r\n")) {
            out += colour ? "\x1b[0m\n" : "\n";
            bulletin.remove_prefix(2);
        } else {
            out += cp437Glyph(static_cast<std::uint8_t>(bulletin[0]));
            bulletin.remove_prefix(1);
        }
    }
    if (colour) out += "\x1b[0m";
    return out;
}

}  // namespace tally
