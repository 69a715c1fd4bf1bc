#include "files/database_place.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/descriptor.h"
#include "files/file_errors.h"
#include "files/path_parts.h"

namespace tally {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The empty file at `path` replaced by `temporary`, which takes its owner,
// group and mode. An exclusive flock on the empty file keeps two runs from
// both replacing it: the second finds that its name no longer leads to the
// file it locked, or that the file is not empty, and `replaced` is false.
Failure replaceEmptyFile(const std::string& temporary, const std::string& path, bool& replaced) {
    replaced = false;
    Descriptor empty(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (empty.get() < 0) return failureForError(errno);
    if (flock(empty.get(), LOCK_EX) != 0 && errno != ENOLCK) return failureForError(errno);
    struct stat locked {};
    struct stat named {};
    if (fstat(empty.get(), &locked) != 0) return failureForError(errno);
    if (lstat(path.c_str(), &named) != 0 && errno != ENOENT) return failureForError(errno);
    if (!sameFile(locked, named) || locked.st_size != 0) return Failure::None;
    Descriptor made(::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (made.get() < 0) return failureForError(errno);
    // Where the owner cannot be given (a user who is not root), the group;
    // where neither can, the file is the user's.
    if (fchown(made.get(), locked.st_uid, locked.st_gid) != 0) {
        (void)!fchown(made.get(), static_cast<uid_t>(-1), locked.st_gid);
    }
    if (fchmod(made.get(), locked.st_mode & 07777) != 0 && errno != EPERM)
        return failureForError(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failureForError(errno);
    replaced = true;
    return Failure::None;
}

bool noReplaceUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// `temporary` at `path` where nothing has the name: false where something has.
Failure renameWithoutReplacing(const std::string& temporary, const std::string& path, bool& taken) {
    taken = false;
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return Failure::None;
    if (noReplaceUnsupported(errno)) {
        // A file system that cannot rename so: a link fails where the name is taken.
        if (::link(temporary.c_str(), path.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return Failure::None;
        }
    }
    taken = errno == EEXIST;
    return taken ? Failure::None : failureForError(errno);
}

}  // namespace

Failure databasePlace(const std::string& path, DatabasePlace& place) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) return failureForError(errno);
        place = DatabasePlace::Missing;
    } else if (!S_ISREG(status.st_mode)) {
        return notRegularFile(status.st_mode);
    } else {
        place = status.st_size == 0 ? DatabasePlace::EmptyFile : DatabasePlace::File;
    }
    // SQLite keeps its journal beside the file: a folder it cannot write
    // in would let the run read the history but never record in it.
    if (::access(directoryOf(path).c_str(), W_OK) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return failureForError(errno, Failure::PathNotFound);
        return failureBecause(
            Failure::PermissionDenied,
            "its folder is read-only, and SQLite keeps its journal files beside it");
    }
    return Failure::None;
}

Failure placeDatabase(const std::string& temporary, const std::string& path, bool& appeared) {
    appeared = false;
    for (;;) {
        bool taken = false;
        if (Failure failure = renameWithoutReplacing(temporary, path, taken);
            failure != Failure::None || !taken) {
            return failure;
        }
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) continue;  // gone again: look again
            return failureForError(errno);
        }
        if (!S_ISREG(status.st_mode)) return notRegularFile(status.st_mode);
        if (status.st_size != 0) {
            appeared = true;
            return Failure::None;
        }
        bool replaced = false;
        Failure failure = replaceEmptyFile(temporary, path, replaced);
        if (failure != Failure::None || replaced) return failure;
        // The empty file changed meanwhile: look again.
    }
}

void removeDatabaseFiles(const std::string& temporary) {
    for (const char* suffix : {"-journal", "-wal", "-shm", ""}) {
        ::unlink((temporary + suffix).c_str());
    }
}

}  // namespace tally
