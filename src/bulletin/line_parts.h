// The parts that every bulletin's lines are made of: the host's display
// codes and the frame's characters, in code page 437.
#pragma once

#include <string>
#include <string_view>

#include "bulletin/bulletin_lines.h"
#include "codes/display_codes.h"

namespace tally::line_parts {

// Every colour on black.
inline constexpr std::string_view clearScreen = clearScreenCode;
inline constexpr ColourCode frameColour{0, 4};
inline constexpr ColourCode white{0, 15};
inline constexpr ColourCode lightCyan{0, 11};
inline constexpr ColourCode cyan{0, 3};
inline constexpr ColourCode yellow{0, 14};
inline constexpr ColourCode lightGreen{0, 10};
inline constexpr ColourCode green{0, 2};

inline constexpr char doubleVertical = '\xba';

inline std::string text(std::string_view view) {
    return std::string(view);
}

// A line of headings: `inner` (77 columns) in cyan between the frame's edges.
inline BulletinLine headingLine(const std::string& inner) {
    return {text(frameColour) + doubleVertical + text(cyan) + inner + text(frameColour) +
                doubleVertical,
            doubleVertical + inner + doubleVertical};
}

}  // namespace tally::line_parts
