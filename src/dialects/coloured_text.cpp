#include "dialects/coloured_text.h"

namespace tally {

ColourPair pageColour(const ColouredText& text) {
    ColourPair colour = pageColours;
    for (const BulletinToken& token : text.tokens) {
        if (token.kind == BulletinToken::Kind::Colour) colour = token.colour;
        if (token.kind == BulletinToken::Kind::Character) return colour;
    }
    return pageColours;
}

void TextBuilder::setColour(ColourPair colour) {
    shown_ = colour;
    text_.tokens.push_back({BulletinToken::Kind::Colour, colour});
    changed_ = true;
}

void TextBuilder::character(char c) {
    // A dialect whose reader starts in other colours than the page's says so
    // before its first character.
    if (!changed_ && shown_ != pageColours) setColour(shown_);
    addPart({BulletinToken::Kind::Character, {}, c});
}

ColouredText TextBuilder::take(bool withCodesAtEnd) {
    std::vector<BulletinToken>& tokens = text_.tokens;
    while (!withCodesAtEnd && !tokens.empty() &&
           tokens.back().kind == BulletinToken::Kind::Colour) {
        tokens.pop_back();
    }
    return std::move(text_);
}

}  // namespace tally
