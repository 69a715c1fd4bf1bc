// A foreground and background number of the 16-colour text palette.
#pragma once

namespace tally {

struct ColourPair {
    int foreground = -1;  // 0-15, 16-31 blinking; -1 the terminal's own
    int background = -1;  // 0-7; -1 the terminal's own

    bool operator==(const ColourPair&) const = default;
    bool isTerminalDefault() const { return foreground < 0; }
    bool blinks() const { return foreground >= 16; }
    int baseForeground() const { return foreground & 15; }
};

// What text looks like until the program first chooses a colour.
inline constexpr ColourPair terminalColours{-1, -1};

}  // namespace tally
