// The failure numbers that the reports show, from the operating system's
// errors, with the reason and the path that the report's note gives.
#pragma once

#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/file_guard.h"

namespace tally {

// errno of a failed file operation as a failure number (53, 61, 70, 76, ...).
// The error is kept, per thread, for the report's reason.
Failure failureForError(int error);
// `failure`, kept with the system's error that gave it, or with a reason in
// words where no error did.
Failure failureForError(int error, Failure failure);
Failure failureBecause(Failure failure, std::string_view reason);
// The system's words for the error that last gave `failure` on this thread
// ("Read-only file system"), taken once; the failure's own text when none did.
std::string systemReason(Failure failure);
// The refusal of a file that must be a regular one, naming what it is
// ("not a regular file: a character device"); `mode` is its lstat mode.
Failure notRegularFile(unsigned int mode);

// The note line under a report on a file operation that failed: the path of
// this machine that was tried, and the system's reason.
// "(/srv/bbs/FILES/ALLFILES.DAT: No such file or directory)"; a file that is
// not there also names the current directory.
std::string accessNote(std::string_view path, Failure failure, GuardKind kind);
// `path` as the notes give it: from the root of this machine.
std::string absolutePathOf(std::string_view path);
// The guard's check, its report noting `path` and the reason.
void checkAccess(const FileGuard& guard, std::string_view path, Failure failure);

}  // namespace tally
