#include "viewer/bulletin_view.h"

#include "ansi/frame_renderer.h"
#include "core/cp437.h"

namespace tally {

// The screen is cleared in the bulletin's own background, and each line is
// painted in its colours to the terminal's right edge (EL), so that a light
// terminal shows no light margin around the bulletin.
std::string renderBulletin(const ColouredText& bulletin, bool colour) {
    std::string out;
    ColourPair page = pageColour(bulletin);
    for (const BulletinToken& token : bulletin.tokens) {
        switch (token.kind) {
            case BulletinToken::Kind::ClearScreen:
                if (colour) out += sgrSequence(page, false) + "\x1b[H\x1b[2J";
                break;
            case BulletinToken::Kind::Colour:
                if (colour) out += sgrSequence(token.colour, false);
                break;
            case BulletinToken::Kind::LineEnd:
                out += colour ? "\x1b[K\x1b[0m\n" : "\n";
                break;
            case BulletinToken::Kind::Character:
                out += cp437Glyph(static_cast<std::uint8_t>(token.character));
                break;
        }
    }
    if (colour) out += "\x1b[0m";
    return out;
}

}  // namespace tally
