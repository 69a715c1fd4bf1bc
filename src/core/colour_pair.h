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
    bool isTerminalDefault() const { return foreground < 0; }
    bool blinks() const { return foreground >= 16; }
    int baseForeground() const { return foreground & 15; }
};

// What text looks like until the program first chooses a colour.
inline constexpr ColourPair terminalColours{-1, -1};

}  // namespace tally
