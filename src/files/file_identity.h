// Which file a path names, so that two paths that lead to one file can be
// told apart before anything is written: by device and inode where the
// file exists, by its folder and its name where it does not yet.
#pragma once

#include <cstdint>
#include <string>

namespace tally {

struct FileIdentity {
    struct Node {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool operator==(const Node&) const = default;
    };

    bool exists = false;     // the name itself, a symlink not followed
    Node name;               // of the name itself
    bool hasTarget = false;  // where the name leads once links are followed
    Node target;
    bool folderFound = false;
    Node folder;
    std::string baseName;  // the last part of the path
};

FileIdentity identifyFile(const std::string& path);

// The absolute path of an existing file, its links followed; "" where
// there is none.
std::string canonicalPath(const std::string& path);

// True when writing one could change or replace the other: both exist and
// share a node (a hard link, or a symlink to the other), or neither exists
// yet and both would be made in one folder under names that a FAT or exFAT
// folder takes as one (equal ignoring ASCII case).
bool sameFile(const FileIdentity& first, const FileIdentity& second);

}  // namespace tally
