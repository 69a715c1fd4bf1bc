/*
 * Writes a file under a temporary name and renames it over the target at the end. The calls must
 * come in the order create(), write(), close(), replace(); fd_ and temporaryPath_ record how far
 * the run has come, and the destructor closes and deletes whatever they still name. System errors
 * are returned as failure numbers.
 */
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "console/run_stop.h"
#include "platform/file_errors.h"

namespace tally {

namespace {

std::string randomSuffix() {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device device;
    std::string suffix;
    // The array's size includes the closing NUL, hence the - 1: the index runs from 0 to 61.
    for (int i = 0; i < 12; ++i) suffix += letters[device() % (sizeof letters - 1)];
    return suffix;
}

// Creating a file fails with ENOENT only when a directory on the way is missing.
int createFailure(int error) {
    return error == ENOENT ? PathNotFound : failureNumberForError(error);
}

// An existing bulletin that is read-only or locked by another program is not
// replaced behind its back.
int checkExistingTarget(const std::string& path, mode_t& mode) {
    // `mode` is changed only for an existing regular file; for a missing file or a symlink the
    // caller's default stays.
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? 0 : createFailure(errno);
    if (S_ISDIR(status.st_mode)) return PathFileAccessError;
    if (!S_ISREG(status.st_mode)) return 0;  // a symlink is replaced, never followed
    mode = status.st_mode & 07777;
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failureNumberForError(errno);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // Other programs lock with fcntl or with flock; either lock keeps the file.
    bool free = fcntl(fd, F_OFD_SETLK, &lock) == 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
    // The locks are only a test. They belong to this open file, so the close that follows releases
    // them.
    int result = free ? 0 : PermissionDenied;
    ::close(fd);
    return result;
}

// umask can be read only by setting it, so it is set to 0 for a moment and put back. A mask of 022
// gives mode 0644.
mode_t newFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

ReplacementFile::~ReplacementFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
}

int ReplacementFile::create(const std::string& path) {
    if (path.empty() || path.back() == '/') return BadFileName;
    mode_t mode = newFileMode();
    if (int failure = checkExistingTarget(path, mode)) return failure;
    std::size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // O_EXCL makes open fail with EEXIST if the name is taken, and only then is another suffix
    // tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = directory + "." + name + "." + randomSuffix();
        int fd = ::open(candidate.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return createFailure(errno);
        // The members are set before locking, so that if a later step fails the destructor still
        // closes and deletes the file.
        fd_ = fd;
        temporaryPath_ = candidate;
        path_ = path;
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        bool locked = fcntl(fd_, F_OFD_SETLK, &lock) == 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
        // The file starts as 0600 and gets its final mode here, since fchmod, unlike open, is not
        // subject to the umask.
        if (!locked || fchmod(fd_, mode) != 0) {
            return failureNumberForError(errno);
        }
        return 0;
    }
    return PathFileAccessError;
}

int ReplacementFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return failureNumberForError(errno);
        // write may take only part of the bytes; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int ReplacementFile::close() {
    int failure = fsync(fd_) == 0 ? 0 : failureNumberForError(errno);
    // The first failure is the one reported. EINTR from close is not counted as one, and the
    // descriptor is given up in every case.
    if (::close(fd_) != 0 && failure == 0 && errno != EINTR) failure = failureNumberForError(errno);
    fd_ = -1;
    return failure;
}

int ReplacementFile::replace() {
    if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) return failureNumberForError(errno);
    // The temporary name is gone after the rename; clearing it keeps the destructor from unlinking
    // it.
    temporaryPath_.clear();
    return 0;
}

}  // namespace tally
