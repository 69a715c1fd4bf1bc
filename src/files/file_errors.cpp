#include "files/file_errors.h"

#include <cerrno>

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

}  // namespace

Failure failureForError(int error) {
    for (const auto& mapping : errorMappings) {
        if (mapping.error == error) return mapping.failure;
    }
    return Failure::DeviceIoError;
}

}  // namespace tally
