/*
 * Translates errno values into the failure numbers of a run by searching a fixed table, with
 * DeviceIoError for whatever the table does not hold.
 */
#include "platform/file_errors.h"

#include <cerrno>

#include "console/run_stop.h"

namespace tally {

namespace {

struct ErrorMapping {
    int error;
    int failureNumber;
};

// Several errors may share one failure number, but each errno needs just one row: the search stops
// at the first match, so a second row for it would have no effect.
constexpr ErrorMapping errorMappings[] = {
    {ENOENT, FileNotFound},
    {ENOTDIR, PathNotFound},
    {ENOSPC, DiskFull},
    {EDQUOT, DiskFull},
    {EFBIG, DiskFull},
    {EACCES, PermissionDenied},
    {EPERM, PermissionDenied},
    {EROFS, PermissionDenied},
    {EAGAIN, PermissionDenied},  // a lock held by another program
    {ETXTBSY, PermissionDenied},
    {EMFILE, TooManyFiles},
    {ENFILE, TooManyFiles},
    {EIO, DeviceIoError},
    {ENAMETOOLONG, BadFileName},
    {EILSEQ, BadFileName},
    {EINVAL, BadRecordNumber},
    {EISDIR, PathFileAccessError},
    {ELOOP, PathFileAccessError},
    {ENXIO, DeviceUnavailable},
    {ENODEV, DeviceUnavailable},
};

}  // namespace

int failureNumberForError(int error) {
    for (const auto& mapping : errorMappings) {
        if (mapping.error == error) return mapping.failureNumber;
    }
    return DeviceIoError;
}

}  // namespace tally
