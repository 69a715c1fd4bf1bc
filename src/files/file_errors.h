// The failure numbers that the reports show, from the operating system's errors.
#pragma once

#include <string>
#include <string_view>

#include "core/failure.h"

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

}  // namespace tally
