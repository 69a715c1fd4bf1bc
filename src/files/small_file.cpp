/*
 * Reads a whole regular file into memory up to a size limit, and writes whole buffers to a
 * descriptor. Reading opens the path first and then examines the open descriptor, so that the file
 * checked is the file read even if the path is given to another one meanwhile.
 */
#include "files/small_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/write_all.h"
#include "files/descriptor.h"
#include "files/file_errors.h"

namespace tally {

Failure readSmallFile(const std::string& path, std::string& contents, std::int64_t* modifiedAt) {
    // Not blocking: a FIFO is refused below instead of waiting for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return failureForError(errno);
    struct stat status {};
    if (fstat(file.get(), &status) != 0) return failureForError(errno);
    // A folder can be opened for reading, so its error is supplied here.
    if (S_ISDIR(status.st_mode)) return failureForError(EISDIR);
    if (!S_ISREG(status.st_mode)) {
        return failureBecause(Failure::PathFileAccessError, "not a regular file");
    }
    auto tooLarge = [] {
        return failureBecause(
            Failure::PathFileAccessError,
            "larger than " + std::to_string(smallFileLimit >> 20) + " MiB: not a bulletin");
    };
    // Exactly 4194304 bytes still pass, 4194305 do not. Up to here `contents` is untouched; a
    // failure further down can leave part of the file in it.
    if (static_cast<std::size_t>(status.st_size) > smallFileLimit) return tooLarge();
    if (modifiedAt != nullptr) *modifiedAt = status.st_mtim.tv_sec;
    contents.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failureForError(errno);
        if (got == 0) return Failure::None;
        contents.append(buffer, static_cast<std::size_t>(got));
        if (contents.size() > smallFileLimit) return tooLarge();  // it grew while read
    }
}

Failure writeAllTo(int fd, std::string_view bytes) {
    int error = writeAll(
        bytes, [fd](std::string_view part) { return ::write(fd, part.data(), part.size()); },
        [fd] {
            // Waits without a time limit until the descriptor takes more bytes or has an error.
            pollfd out{fd, POLLOUT, 0};
            poll(&out, 1, -1);
        });
    return error == 0 ? Failure::None : failureForError(error);
}

}  // namespace tally
