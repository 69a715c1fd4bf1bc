// A new file under a hidden name no other program can guess, beside the
// file it is for: ".NAME." and twelve letters.
#pragma once

#include <string>

#include "core/failure.h"

namespace tally {

// Creates it exclusively, for writing, never through a symlink, with
// `mode` less the umask; `fd` and `made` are set on success.
Failure createTemporaryBeside(const std::string& path, unsigned int mode, int& fd,
                              std::string& made);

}  // namespace tally
