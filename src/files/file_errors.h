// The failure numbers that the reports show, from the operating system's errors.
#pragma once

#include "core/failure.h"

namespace tally {

// errno of a failed file operation as a failure number (53, 61, 70, 76, ...).
Failure failureForError(int error);

}  // namespace tally
