#include "viewer/bulletin_view.h"

#include "platform/cp437.h"
#include "platform/frame_renderer.h"
#include "viewer/bulletin_codes.h"

namespace tally {

std::string renderBulletin(std::string_view bulletin, bool colour) {
    std::string out;
    ColourPair code;
    while (!bulletin.empty()) {
        if (bulletin.starts_with(clearScreenCode)) {
            if (colour) out += "\x1b[0m\x1b[H\x1b[2J";
            bulletin.remove_prefix(clearScreenCode.size());
        } else if (colourCode(bulletin, code)) {
            if (colour) out += sgrSequence(code, false);
            bulletin.remove_prefix(colourCodeSize);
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
