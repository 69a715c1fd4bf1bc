// The note line under a report on a file operation that failed: the path of
// this machine that was tried, and the system's reason.
#pragma once

#include <string>
#include <string_view>

#include "core/file_guard.h"

namespace tally {

// "(/srv/bbs/FILES/ALLFILES.DAT: No such file or directory)"; a file that is
// not there also names the current directory.
std::string accessNote(std::string_view path, Failure failure, GuardKind kind);
// The guard's check, its report noting `path` and the reason.
void checkAccess(const FileGuard& guard, std::string_view path, Failure failure);

}  // namespace tally
