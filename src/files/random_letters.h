// Letters for names no other program can guess: the temporary files'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace tally {

// The letters and digits a temporary name is made of.
inline constexpr std::string_view nameLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Appends to `letters` one letter for each random byte below the largest
// multiple of the alphabet's size, up to `wanted` letters in all; the bytes
// above it are passed over, so that each letter is as likely as any other.
void appendLetters(std::span<const std::uint8_t> randomBytes, std::size_t wanted,
                   std::string& letters);

// `count` letters from the kernel's random source.
Failure randomLetters(std::size_t count, std::string& letters);

}  // namespace tally
