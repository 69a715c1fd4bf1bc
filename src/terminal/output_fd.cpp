#include "terminal/output_fd.h"

#include <poll.h>
#include <unistd.h>

#include "core/write_all.h"

namespace tally {

void writeOut(int fd, std::string_view bytes) {
    // What a closed pipe or a lost terminal cannot take is nobody's to read:
    // the run writes its bulletin all the same, so the error is dropped.
    static_cast<void>(writeAll(
        bytes, [fd](std::string_view part) { return ::write(fd, part.data(), part.size()); },
        [fd] {
            pollfd out{fd, POLLOUT, 0};
            poll(&out, 1, -1);
        }));
}

}  // namespace tally
