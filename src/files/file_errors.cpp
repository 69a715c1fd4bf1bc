#include "files/file_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace tally {

namespace {

struct ErrorMapping {
    int error;
    Failure failure;
};

constexpr ErrorMapping errorMappings[] = {
    {ENOENT, Failure::FileNotFound},
    {ENOTDIR, Failure::PathNotFound},
    {ENOSPC, Failure::DiskFull},
    {EDQUOT, Failure::DiskFull},
    {EFBIG, Failure::DiskFull},
    {EACCES, Failure::PermissionDenied},
    {EPERM, Failure::PermissionDenied},
    {EROFS, Failure::PermissionDenied},
    {EAGAIN, Failure::PermissionDenied},  // a lock held by another program
    {ETXTBSY, Failure::PermissionDenied},
    {EMFILE, Failure::TooManyFiles},
    {ENFILE, Failure::TooManyFiles},
    {EIO, Failure::DeviceIoError},
    {ENAMETOOLONG, Failure::BadFileName},
    {EILSEQ, Failure::BadFileName},
    {EINVAL, Failure::BadRecordNumber},
    {EISDIR, Failure::PathFileAccessError},
    {EBUSY, Failure::PathFileAccessError},  // a mount point: no fault of the disk
    {ELOOP, Failure::PathFileAccessError},
    {ENXIO, Failure::DeviceUnavailable},
    {ENODEV, Failure::DeviceUnavailable},
};

struct KeptReason {
    Failure failure = Failure::None;
    std::string reason;
};

// The last failure made here and its reason, for the report: like errno,
// each thread has its own.
thread_local KeptReason lastFailure;

Failure kept(Failure failure, std::string_view reason) {
    lastFailure.failure = failure;
    lastFailure.reason = reason;
    return failure;
}

struct FileKind {
    unsigned int type;
    std::string_view name;
};

constexpr FileKind fileKinds[] = {
    {S_IFDIR, "a directory"},    {S_IFLNK, "a symbolic link"}, {S_IFCHR, "a character device"},
    {S_IFBLK, "a block device"}, {S_IFIFO, "a FIFO"},          {S_IFSOCK, "a socket"},
};

}  // namespace

Failure notRegularFile(unsigned int mode) {
    std::string reason = "not a regular file";
    for (const FileKind& kind : fileKinds) {
        if ((mode & S_IFMT) == kind.type) reason += ": " + std::string(kind.name);
    }
    return failureBecause(Failure::PathFileAccessError, reason);
}

Failure failureForError(int error) {
    for (const auto& mapping : errorMappings) {
        if (mapping.error == error) return failureForError(error, mapping.failure);
    }
    return failureForError(error, Failure::DeviceIoError);
}

Failure failureForError(int error, Failure failure) {
    return kept(failure, std::strerror(error));
}

Failure failureBecause(Failure failure, std::string_view reason) {
    return kept(failure, reason);
}

std::string systemReason(Failure failure) {
    if (lastFailure.failure != failure) return std::string(failureText(failure));
    // Taken once: a later failure of the same number may have no reason kept.
    lastFailure.failure = Failure::None;
    return std::move(lastFailure.reason);
}

namespace {

std::string currentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
}

std::string absolutePath(std::string_view path, const std::string& directory) {
    if (path.starts_with('/')) return std::string(path);
    while (path.starts_with("./")) path.remove_prefix(2);
    return (directory == "/" ? "" : directory) + "/" + std::string(path);
}

}  // namespace

std::string accessNote(std::string_view path, Failure failure, GuardKind kind) {
    std::string directory = currentDirectory();
    std::string note = "(" + absolutePath(path, directory) + ": " + systemReason(failure);
    if (kind == GuardKind::MissingFile) note += "; the current directory is " + directory;
    return note + ")";
}

std::string absolutePathOf(std::string_view path) {
    return absolutePath(path, currentDirectory());
}

void checkAccess(const FileGuard& guard, std::string_view path, Failure failure) {
    if (failure != Failure::None) guard.fail(failure, accessNote(path, failure, guard.kind));
}

}  // namespace tally
