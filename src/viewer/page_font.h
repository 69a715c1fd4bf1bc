// The font that every web page carries inside it: the code page 437 glyphs
// of DejaVu Sans Mono (fonts/README.md), so that the page looks the same
// whatever fonts the browser has, its box lines meeting from row to row.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tally {

inline constexpr std::string_view pageFontFamily = "TallyMan CP437";

// The WOFF2 file's bytes; the build puts them in.
std::span<const std::uint8_t> pageFontBytes();
// The CSS rule that names the font, the file inside it as a data URL.
std::string pageFontFace();

}  // namespace tally
