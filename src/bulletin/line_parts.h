// The parts that every bulletin's lines are made of: the host's display
// codes and the frame's characters, in code page 437.
#pragma once

#include <string>
#include <string_view>

#include "bulletin/bulletin_lines.h"

namespace tally::line_parts {

inline constexpr std::string_view clearScreen = "@CLS@";
inline constexpr std::string_view frameColour = "@04@";
inline constexpr std::string_view white = "@0F@";
inline constexpr std::string_view lightCyan = "@0B@";
inline constexpr std::string_view cyan = "@03@";
inline constexpr std::string_view yellow = "@0E@";
inline constexpr std::string_view lightGreen = "@0A@";
inline constexpr std::string_view green = "@02@";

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
