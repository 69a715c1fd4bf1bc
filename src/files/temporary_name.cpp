/*
 * Draws random names beside the target until an exclusive open makes a new file, then hands its
 * descriptor to the caller, who has to close it.
 */
#include "files/temporary_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_errors.h"
#include "files/path_parts.h"
#include "files/random_letters.h"

namespace tally {

Failure createTemporaryBeside(const std::string& path, unsigned int mode, int& fd,
                              std::string& made) {
    std::string prefix = directoryOf(path) + "/." + baseNameOf(path) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        if (Failure failure = randomLetters(12, suffix); failure != Failure::None) return failure;
        std::string candidate = prefix + suffix;
        int opened = ::open(candidate.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
        // Only a name already taken is worth another draw; other errors end the search at once.
        if (opened < 0 && errno == EEXIST) continue;
        // Creating a file fails with ENOENT only when a directory on the way is missing.
        if (opened < 0 && errno == ENOENT) return failureForError(errno, Failure::PathNotFound);
        if (opened < 0) return failureForError(errno);
        fd = opened;
        made = candidate;
        return Failure::None;
    }
    // Reached after 100 taken names, with `fd` and `made` as the caller passed them.
    return Failure::PathFileAccessError;
}

}  // namespace tally
