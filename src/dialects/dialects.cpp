/*
 * Turns the bytes of a dialect into coloured text and back. A dialect with a code set goes through
 * readCodes and writeCodes; the raw screen, for which codesOf gives null, goes to the screen image
 * functions instead. Reading first cuts off a trailing SAUCE record, except from the host's codes,
 * and writing for PCBoard first replaces two colours. The lookups by name and by extension search
 * dialectRows in order, while dialectRow indexes it by the enum's value.
 */
#include "dialects/dialects.h"

#include "dialects/code_sets.h"
#include "dialects/code_text.h"
#include "dialects/screen_image.h"

namespace tally {

namespace {

// Only the count is checked here: the rows must also stand in the enum's order, because dialectRow
// uses the value as an index.
static_assert(dialectRows.size() == static_cast<std::size_t>(Dialect::Bin) + 1);

constexpr std::size_t sauceSize = 128;
constexpr std::string_view sauceId = "SAUCE00";

// None for the raw screen, which has no codes.
const CodeSet* codesOf(Dialect dialect) {
    switch (dialect) {
        case Dialect::Host:
            return &hostCodes();
        case Dialect::Ansi:
            return &ansiCodes();
        case Dialect::Utf8Ansi:
            return &utf8AnsiCodes();
        case Dialect::PcBoard:
            return &pcBoardCodes();
        case Dialect::Pipe:
            return &pipeCodes();
        case Dialect::CtrlA:
            return &ctrlACodes();
        case Dialect::Avatar:
            return &avatarCodes();
        case Dialect::Bin:
            break;
    }
    return nullptr;
}

std::string_view withoutSauce(std::string_view bytes) {
    // The size is tested first, since the subtraction would wrap round for shorter input.
    if (bytes.size() < sauceSize || !bytes.substr(bytes.size() - sauceSize).starts_with(sauceId)) {
        return bytes;
    }
    bytes.remove_suffix(sauceSize);
    // One end-of-file byte goes, and only after a record was cut; without a record the bytes stay
    // as they are.
    if (bytes.ends_with('\x1a')) bytes.remove_suffix(1);
    return bytes;
}

// To PCBoard "@X00" and "@XFF" save and restore the colour. Black on black
// shows no character, so its cells are blanks in light grey on black;
// blinking white on light grey, which readers of backgrounds 8-15 draw as
// white on bright white, are blanks on bright white.
constexpr ColourPair blackOnBlack{0, 0};
// A foreground of 16 or more blinks: 31 is 15, white, plus 16.
constexpr ColourPair whiteOnBrightWhite{31, 7};
constexpr ColourPair blankOnBrightWhite{16, 7};

ColouredText withoutSaveAndRestore(ColouredText text) {
    ColourPair colour = pageColours;
    for (BulletinToken& token : text.tokens) {
        if (token.kind == BulletinToken::Kind::Colour) {
            // The colour is kept as it was before its replacement, so that the characters after it
            // are still known to be hidden.
            colour = token.colour;
            if (colour == blackOnBlack) token.colour = pageColours;
            if (colour == whiteOnBrightWhite) token.colour = blankOnBrightWhite;
        }
        bool hidden = colour == blackOnBlack || colour == whiteOnBrightWhite;
        if (token.kind == BulletinToken::Kind::Character && hidden) token.character = ' ';
    }
    return text;
}

}  // namespace

const DialectRow& dialectRow(Dialect dialect) {
    return dialectRows[static_cast<std::size_t>(dialect)];
}

std::optional<Dialect> dialectNamed(std::string_view name) {
    for (const DialectRow& row : dialectRows) {
        if (row.name == name) return row.dialect;
    }
    return std::nullopt;
}

Dialect dialectOfFile(std::string_view path) {
    std::size_t dot = path.rfind('.');
    // A slash after the last dot puts the dot in a directory's name: "a.b/news" has no extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) {
        return Dialect::Host;
    }
    std::string extension(path.substr(dot));
    for (char& c : extension) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    for (const DialectRow& row : dialectRows) {
        for (std::string_view known : row.extensions) {
            if (!known.empty() && known == extension) return row.dialect;
        }
    }
    return Dialect::Host;
}

std::optional<ColouredText> readDialect(Dialect dialect, std::string_view bytes) {
    // Left in place, the record would be read as text, or as cells of the raw screen.
    if (dialect != Dialect::Host) bytes = withoutSauce(bytes);
    const CodeSet* codes = codesOf(dialect);
    return codes ? readCodes(*codes, bytes) : readScreenImage(bytes);
}

std::string writeDialect(Dialect dialect, const ColouredText& text) {
    const CodeSet* codes = codesOf(dialect);
    if (!codes) return screenImage(text);
    // The replacement works on a copy, so the caller's text keeps its colours.
    if (dialect == Dialect::PcBoard) return writeCodes(*codes, withoutSaveAndRestore(text));
    return writeCodes(*codes, text);
}

}  // namespace tally
