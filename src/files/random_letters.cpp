/*
 * Draws kernel random bytes and turns them into letters, drawing again until the requested count
 * is reached.
 */
#include "files/random_letters.h"

#include <sys/random.h>

#include <array>
#include <cerrno>

#include "files/file_errors.h"

namespace tally {

void appendLetters(std::span<const std::uint8_t> randomBytes, std::size_t wanted,
                   std::string& letters) {
    constexpr std::size_t alphabet = nameLetters.size();
    // With 62 letters this is 256 / 62 * 62 = 248. Bytes 248 to 255 are dropped, since wrapping
    // them round would favour the first eight letters; byte 247 gives index 61, the last.
    constexpr std::size_t limit = 256 / alphabet * alphabet;
    for (std::uint8_t byte : randomBytes) {
        if (letters.size() >= wanted) return;
        if (byte < limit) letters += nameLetters[byte % alphabet];
    }
}

Failure randomLetters(std::size_t count, std::string& letters) {
    letters.clear();
    // Nearly every byte makes a letter: one draw is all but always enough.
    std::array<std::uint8_t, 32> bytes{};
    while (letters.size() < count) {
        ssize_t got = getrandom(bytes.data(), bytes.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failureForError(errno);
        appendLetters(std::span(bytes).first(static_cast<std::size_t>(got)), count, letters);
    }
    return Failure::None;
}

}  // namespace tally
