#include "terminal/standard_descriptors.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "core/write_all.h"

namespace tally {

void openClosedStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            ::close(opened);
        }
    }
}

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

void StandardError::write(std::string_view text) {
    writeOut(standardError, text);
}

}  // namespace tally
