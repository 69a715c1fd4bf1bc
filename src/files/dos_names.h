// DOS file names, as the host's files hold them, mapped to paths of this
// machine: "\" becomes "/", a drive letter X: becomes the directory in
// TALLYMAN_DRIVE_X, and every part of the path that does not exist with its
// exact case is looked up case-insensitively in its directory. As on the PC,
// a name never leaves its drive: ".." stops at the drive's root, and a name
// that starts with "\" is on the drive that holds the current directory.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace tally {

// The environment variables that place a DOS drive: TALLYMAN_DRIVE_C=/srv/bbs.
inline constexpr std::string_view drivePrefix = "TALLYMAN_DRIVE_";

// Why a name could not be placed on a drive, for the report to explain.
enum class DriveProblem {
    None,
    NotMapped,       // the name's drive letter has no TALLYMAN_DRIVE_X
    NoCurrentDrive,  // "\..." while no drive holds the current directory
};

struct ResolvedName {
    std::string path;
    Failure failure = Failure::None;  // PathNotFound: no such drive; BadFileName: a NUL
    DriveProblem driveProblem = DriveProblem::None;
    char driveLetter = 0;  // of NotMapped
};

// Why a name could not be resolved, or how to set the drive of a name that
// could not be placed on one; or "".
std::string unresolvedNote(const ResolvedName& name);

class DosNames {
  public:
    DosNames(std::string workingDirectory, const std::map<std::string, std::string>& variables);

    // Each name is looked up on the disk once: a run resolves its host's
    // names and the bulletins' several times, and nothing it does changes
    // what they lead to.
    ResolvedName resolve(std::string_view dosName) const;

  private:
    ResolvedName lookUp(std::string_view dosName) const;

    // The drive whose folder holds the working directory.
    struct CurrentDrive {
        std::string root;
        std::vector<std::string> partsBelowRoot;  // of the working directory
    };

    std::string workingDirectory_;
    std::map<std::string, std::string> variables_;
    std::optional<CurrentDrive> currentDrive_;
    mutable std::map<std::string, ResolvedName, std::less<>> resolved_;
};

}  // namespace tally
