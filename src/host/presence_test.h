// The presence test of a host file: opened and closed at once, so that a
// missing file is reported, and never created, before it is read.
#pragma once

#include "core/file_guard.h"
#include "files/dos_names.h"

namespace tally {

void presenceTest(const ResolvedName& name, const FileGuard& open, const FileGuard& close);

}  // namespace tally
