#include "viewer/bulletin_view.h"

#include "ansi/frame_renderer.h"
#include "core/cp437.h"
#include "viewer/bulletin_codes.h"

namespace tally {

// The screen is cleared in the bulletin's own background, and each line is
// painted in its colours to the terminal's right edge (EL), so that a light
// terminal shows no light margin around the bulletin.
std::string renderBulletin(std::string_view bulletin, bool colour) {
    std::string out;
    ColourPair code;
    ColourPair page = firstColour(bulletin, pageColours);
    while (!bulletin.empty()) {
        if (bulletin.starts_with(clearScreenCode)) {
            if (colour) out += sgrSequence(page, false) + "\x1b[H\x1b[2J";
            bulletin.remove_prefix(clearScreenCode.size());
        } else if (colourCode(bulletin, code)) {
            if (colour) out += sgrSequence(code, false);
            bulletin.remove_prefix(colourCodeSize);
        } else if (bulletin.starts_with("\r\n") || bulletin[0] == '\n') {
            // A hand-edited bulletin may end its lines with LF alone.
            out += colour ? "\x1b[K\x1b[0m\n" : "\n";
            bulletin.remove_prefix(bulletin[0] == '\r' ? 2 : 1);
        } else {
            out += cp437Glyph(static_cast<std::uint8_t>(bulletin[0]));
            bulletin.remove_prefix(1);
        }
    }
    if (colour) out += "\x1b[0m";
    return out;
}

}  // namespace tally
