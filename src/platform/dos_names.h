// DOS file names, as the host's files hold them, mapped to paths of this
// machine: "\" becomes "/", a drive letter X: becomes the directory in
// TALLYMAN_DRIVE_X, and every part of the path that does not exist with its
// exact case is looked up case-insensitively in its directory.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace tally {

struct ResolvedName {
    std::string path;
    int failure = 0;  // 76 for a drive without a directory, 64 for a name with a NUL
};

class DosNames {
  public:
    DosNames(std::string workingDirectory, std::map<std::string, std::string> variables);

    ResolvedName resolve(std::string_view dosName) const;

  private:
    std::string workingDirectory_;
    std::map<std::string, std::string> variables_;
};

}  // namespace tally
