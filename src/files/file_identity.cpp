#include "files/file_identity.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "core/conversions.h"
#include "files/path_parts.h"

namespace tally {

namespace {

FileIdentity::Node nodeOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace

FileIdentity identifyFile(const std::string& path) {
    FileIdentity identity;
    struct stat status {};
    bool link = true;
    if (lstat(path.c_str(), &status) == 0) {
        identity.exists = true;
        identity.name = nodeOf(status);
        link = S_ISLNK(status.st_mode);
    }
    // What is no link is its own target; only a name not there yet is
    // known by its folder.
    if (!link) {
        identity.hasTarget = true;
        identity.target = identity.name;
    } else if (stat(path.c_str(), &status) == 0) {
        identity.hasTarget = true;
        identity.target = nodeOf(status);
    }
    if (identity.exists) {
        identity.baseName = baseNameOf(path);
        return identity;
    }
    if (stat(directoryOf(path).c_str(), &status) == 0) {
        identity.folderFound = true;
        identity.folder = nodeOf(status);
    }
    identity.baseName = baseNameOf(path);
    return identity;
}

bool sameFile(const FileIdentity& first, const FileIdentity& second) {
    if (first.exists && second.exists) {
        auto nodes = [](const FileIdentity& file) {
            return std::pair{file.name, file.hasTarget ? file.target : file.name};
        };
        auto [firstName, firstTarget] = nodes(first);
        auto [secondName, secondTarget] = nodes(second);
        return firstName == secondName || firstName == secondTarget || firstTarget == secondName ||
               firstTarget == secondTarget;
    }
    if (first.exists || second.exists) return false;
    return first.folderFound && second.folderFound && first.folder == second.folder &&
           upperCase(first.baseName) == upperCase(second.baseName);
}

std::string canonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

}  // namespace tally
