#include "files/file_identity.h"

#include <sys/stat.h>

#include <algorithm>

namespace tally {

namespace {

FileIdentity::Node nodeOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(const std::string& first, const std::string& second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

}  // namespace

FileIdentity identifyFile(const std::string& path) {
    FileIdentity identity;
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        identity.exists = true;
        identity.name = nodeOf(status);
    }
    if (stat(path.c_str(), &status) == 0) {
        identity.hasTarget = true;
        identity.target = nodeOf(status);
    }
    if (stat(folderOf(path).c_str(), &status) == 0) {
        identity.folderFound = true;
        identity.folder = nodeOf(status);
    }
    std::size_t slash = path.rfind('/');
    identity.baseName = slash == std::string::npos ? path : path.substr(slash + 1);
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
           equalIgnoringAsciiCase(first.baseName, second.baseName);
}

}  // namespace tally
