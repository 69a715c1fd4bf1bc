#include "files/access_note.h"

#include <unistd.h>

#include <climits>

#include "files/file_errors.h"

namespace tally {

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

void checkAccess(const FileGuard& guard, std::string_view path, Failure failure) {
    if (failure != Failure::None) guard.fail(failure, accessNote(path, failure, guard.kind));
}

}  // namespace tally
