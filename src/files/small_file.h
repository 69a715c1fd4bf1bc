// A whole file of a few KiB read at once, as tallyview reads bulletins: a
// folder, a device or a file larger than a bulletin can be is refused with
// the reason, as is a file that cannot be read. And the writes of whole
// buffers to a descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/failure.h"

namespace tally {

// Far more than any bulletin; a file beyond it is not one.
inline constexpr std::size_t smallFileLimit = 4 * 1024 * 1024;

// Failure::None with the file's bytes in `contents` and, if asked, its
// modification time in seconds since 1970 UTC; else the failure, whose
// reason systemReason gives.
Failure readSmallFile(const std::string& path, std::string& contents,
                      std::int64_t* modifiedAt = nullptr);
// Writes all of `bytes` to the descriptor, waiting while it takes no more.
Failure writeAllTo(int fd, std::string_view bytes);

}  // namespace tally
