// The number and text conversions whose results appear on the screen and in
// the bulletin files. Texts are code page 437 byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tally {

// A sign position (blank or "-") and the decimal digits: 7 gives " 7".
std::string numberText(long long value);
// Up to 16 significant digits, plain or with a D exponent: 1e16 gives " 1D+16".
std::string numberText(double value);
// Up to 7 significant digits, plain or with an E exponent.
std::string numberText(float value);

// Reads a number the way the host's tools do: leading blanks, ampersand forms
// (&H1F, &O17, &17), blanks inside decimal numbers; no digits gives 0.
double parseNumber(std::string_view text);
// Nearest 16-bit integer, ties to even; out of range is failure 6, "Overflow".
std::int16_t roundHalfEven(double value);

// Only a-z change.
std::string upperCase(std::string_view text);
// Only blanks (32) go, not tabs.
std::string_view trimBlanksLeft(std::string_view text);
// n copies of a character; a negative n is failure 5.
std::string repeatChar(int count, char c);
std::string blanks(int count);

// A word from the command line as a message shows it: no control character
// reaches the terminal from there.
std::string printable(std::string_view text);

// What ends a line of a text file.
inline constexpr std::string_view fileLineEnd = "\r\n";

}  // namespace tally
