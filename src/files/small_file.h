// A whole file of a few KiB read at once, as tallyview reads bulletins: a
// folder, a device or a file larger than a bulletin can be is refused with
// the reason, as is a file that cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tally {

// Far more than any bulletin; a file beyond it is not one.
inline constexpr std::size_t smallFileLimit = 4 * 1024 * 1024;

// The reason the file could not be had, or "" with its bytes in `contents`
// and, if asked, its modification time in seconds since 1970 UTC.
std::string readSmallFile(const std::string& path, std::string& contents,
                          std::int64_t* modifiedAt = nullptr);
// Writes all of `bytes`; returns the reason it could not, or "".
std::string writeAllOut(int fd, std::string_view bytes);
// A closed pipe is a failure to report, not a signal that ends the program.
void reportClosedPipes();

}  // namespace tally
