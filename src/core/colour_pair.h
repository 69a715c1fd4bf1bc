// A foreground and background number of the 16-colour text palette.
#pragma once

#include <cstdint>

namespace tally {

// Small on purpose: every cell of the screen model holds one.
struct ColourPair {
    std::int8_t foreground = -1;  // 0-15, 16-31 blinking; -1 the terminal's own
    std::int8_t background = -1;  // 0-7; -1 the terminal's own

    constexpr ColourPair() = default;
    constexpr ColourPair(int fg, int bg)
        : foreground(static_cast<std::int8_t>(fg)), background(static_cast<std::int8_t>(bg)) {}

    bool operator==(const ColourPair&) const = default;
    constexpr bool isTerminalDefault() const { return foreground < 0; }
    constexpr bool blinks() const { return foreground >= 16; }
    constexpr int baseForeground() const { return foreground & 15; }
};

// What text looks like until the program first chooses a colour.
inline constexpr ColourPair terminalColours{-1, -1};

// The PC's attribute byte of a colour: the foreground in bits 0-3, the
// background in bits 4-6 and the blink bit 7; and the colour of one.
constexpr std::uint8_t attributeOf(ColourPair colour) {
    return static_cast<std::uint8_t>((colour.blinks() ? 0x80 : 0) | (colour.background & 7) << 4 |
                                     colour.baseForeground());
}
constexpr ColourPair colourOfAttribute(std::uint8_t attribute) {
    return ColourPair((attribute & 15) | (attribute & 0x80 ? 16 : 0), (attribute >> 4) & 7);
}

// The PC's colour numbers are not ANSI's: the PC's 1 is blue, ANSI's 1 red.
// The same exchange of bits 0 and 2 maps either way.
constexpr int ansiColourNumber(int pcColour) {
    return (pcColour & 2) | (pcColour & 1) << 2 | (pcColour & 4) >> 2;
}

}  // namespace tally
