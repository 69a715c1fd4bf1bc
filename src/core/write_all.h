// The one loop that writes every byte of a buffer, for the files and the
// terminal alike: each gives the call that writes a part, as write(2) does,
// and the wait until the descriptor takes more.
#pragma once

#include <cerrno>
#include <string_view>

namespace tally {

// `writeSome(bytes)` returns how many bytes it wrote, or -1 with errno set.
// A write that a signal interrupted goes on; one that would block goes on
// after `waitWritable()`. Returns 0 when all are written, or the error that
// stopped it: a write that takes nothing is EIO, as no later one would.
template <typename WriteSome, typename WaitWritable>
int writeAll(std::string_view bytes, WriteSome writeSome, WaitWritable waitWritable) {
    while (!bytes.empty()) {
        auto written = writeSome(bytes);
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
        } else if (written == 0) {
            return EIO;
        } else if (errno == EAGAIN) {
            waitWritable();
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

}  // namespace tally
