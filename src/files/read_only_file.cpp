/*
 * Reads a file through one descriptor, in two independent ways. readAt takes its own offset and
 * leaves the file position alone; seek, readNext and readNextIfReady share that position, and each
 * successful read moves it on. An object must be opened before it is read, and the destructor
 * closes whatever close has not.
 */
#include "files/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_errors.h"
#include "files/path_parts.h"

namespace tally {

namespace {

// A missing file is 53, a missing directory on the way to it 76.
Failure openFailure(const std::string& path, int error) {
    // ENOENT alone does not say which part of the path is missing, so the folder is looked up
    // separately.
    if (error != ENOENT) return failureForError(error);
    struct stat status {};
    bool isDirectory = stat(directoryOf(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    return failureForError(error, isDirectory ? Failure::FileNotFound : Failure::PathNotFound);
}

}  // namespace

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

Failure ReadOnlyFile::open(const std::string& path) {
    if (path.empty()) return Failure::FileNotFound;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return openFailure(path, errno);
    struct stat status {};
    if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        // The error is picked before the descriptor is closed, as close may change errno. If fstat
        // failed, the zeroed status is no directory and errno is used.
        int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
        ::close(fd);
        return failureForError(error, Failure::PathFileAccessError);
    }
    fd_ = fd;
    return Failure::None;
}

Failure ReadOnlyFile::close() {
    int fd = fd_;
    // Cleared before the result is known, so that the destructor cannot close the same number
    // again after a failure.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return failureForError(errno);
    return Failure::None;
}

Failure ReadOnlyFile::readAt(long long offset, std::span<std::uint8_t> into, std::size_t* present) {
    if (offset < 0) return Failure::BadRecordNumber;
    std::size_t got = 0;
    // pread may return less than asked, so the loop goes on until the span is full or the file
    // ends. For 64 bytes at offset 80 of a 100-byte file, got ends at 20, the other 44 bytes
    // become 0 and present receives 20.
    while (got < into.size()) {
        ssize_t count = ::pread(fd_, into.data() + got, into.size() - got,
                                static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return failureForError(errno);
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.end(), 0);
    if (present != nullptr) *present = got;
    return Failure::None;
}

Failure ReadOnlyFile::seek(long long offset) {
    if (offset < 0) return Failure::BadRecordNumber;
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) return failureForError(errno);
    return Failure::None;
}

Failure ReadOnlyFile::readNext(std::span<std::uint8_t> into, std::size_t& got, bool& ended) {
    got = 0;
    ended = false;
    ssize_t count = ::read(fd_, into.data(), into.size());
    if (count < 0 && errno == EINTR) return Failure::None;  // a signal: the caller looks at it
    if (count < 0) return failureForError(errno);
    got = static_cast<std::size_t>(count);
    // A read into an empty span also returns 0, which says nothing about the end of the file.
    ended = count == 0 && !into.empty();
    return Failure::None;
}

Failure ReadOnlyFile::readNextIfReady(std::span<std::uint8_t> into, std::size_t& got, bool& ended,
                                      bool& wouldWait) {
    got = 0;
    ended = false;
    wouldWait = true;
    if (!canAskWithoutWaiting_) return Failure::None;
    iovec vector{into.data(), into.size()};
    // Offset -1 makes preadv2 use and advance the file position, just as read does in readNext.
    ssize_t count = ::preadv2(fd_, &vector, 1, -1, RWF_NOWAIT);
    if (count < 0 && errno == EAGAIN) return Failure::None;
    if (count < 0 && (errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS)) {
        // Remembered for the life of the object: later calls report wouldWait at once, without
        // another system call.
        canAskWithoutWaiting_ = false;
        return Failure::None;
    }
    wouldWait = false;
    if (count < 0 && errno == EINTR) return Failure::None;
    if (count < 0) return failureForError(errno);
    got = static_cast<std::size_t>(count);
    ended = count == 0 && !into.empty();
    return Failure::None;
}

}  // namespace tally
