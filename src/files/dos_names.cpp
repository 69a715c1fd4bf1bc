#include "files/dos_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/cp437.h"

namespace tally {

namespace {

// What a look at an entry found: a directory is known by lstat unless it
// is reached through a link, so most steps of a walk cost one call.
// Unknown is a link, or an entry not looked at: stat tells.
enum class Entry { Missing, Directory, Other, Unknown };

Entry entryAt(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return Entry::Missing;
    if (S_ISLNK(status.st_mode)) return Entry::Unknown;
    return S_ISDIR(status.st_mode) ? Entry::Directory : Entry::Other;
}

bool isDirectory(const std::string& path, Entry entry) {
    if (entry != Entry::Unknown) return entry == Entry::Directory;
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string withoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;  // "" is the root
}

// The path without symlinks, "." or "..": "" for the root, nothing if it does not exist.
std::optional<std::string> realPath(const std::string& path) {
    std::unique_ptr<char, void (*)(void*)> real(realpath(path.c_str(), nullptr), std::free);
    if (!real) return std::nullopt;
    return withoutTrailingSlashes(real.get());
}

std::vector<std::string> split(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Adds the parts of a name to `parts`; with a `floor` (a drive's root),
// ".." never climbs above it.
void appendParts(std::vector<std::string>& parts, std::string_view name, bool floor) {
    for (std::string& part : split(name)) {
        if (part == ".") continue;
        if (part != "..") {
            parts.push_back(std::move(part));
        } else if (!parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (!floor) {
            parts.push_back(std::move(part));
        }
    }
}

// The name with its code page 437 letters in UTF-8, as a copy or a mount
// of the host's drive on this machine names them.
std::string utf8Letters(const std::string& name) {
    std::string converted;
    for (char c : name) {
        auto code = static_cast<std::uint8_t>(c);
        if (code < 0x80) {
            converted += c;
        } else {
            converted += cp437Glyph(code);
        }
    }
    return converted;
}

// The entries of `directory` equal to `name` but for case, in byte order of
// their names.
std::vector<std::string> caseVariants(const std::string& directory, const std::string& name) {
    std::vector<std::string> found;
    std::unique_ptr<DIR, int (*)(DIR*)> listing(
        opendir(directory.empty() ? "/" : directory.c_str()), closedir);
    if (!listing) return found;
    while (dirent* entry = readdir(listing.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0 && name != entry->d_name) {
            found.emplace_back(entry->d_name);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

struct Walk {
    std::string path;
    std::size_t matched;  // how many of the parts exist on the disk
};

Walk walk(const std::string& base, const std::vector<std::string>& parts, std::size_t next);

// One step of a walk: parts[next] below `base`, the walk that got furthest
// so far, and whether there was an entry to try.
struct WalkStep {
    const std::string& base;
    const std::vector<std::string>& parts;
    std::size_t next;
    Walk best;
    bool any = false;
};

// Tries `candidate`, an entry of `entry`'s kind, as the step's part: true
// when it leads to all of the parts. The step's `best` keeps the walk that
// got furthest.
bool tryCandidate(WalkStep& step, const std::string& candidate, Entry entry) {
    std::string path = step.base + "/" + candidate;
    if (step.next + 1 != step.parts.size() && !isDirectory(path, entry)) return false;
    Walk found = walk(path, step.parts, step.next + 1);
    if (found.matched > step.best.matched) step.best = found;
    return found.matched == step.parts.size();
}

// Tries `name` as given, then the entries equal to it but for case; the
// directory is listed only when the name as given does not lead to all of
// the parts.
bool tryMatches(WalkStep& step, const std::string& name) {
    Entry entry = name == ".." ? Entry::Unknown : entryAt(step.base + "/" + name);
    if (entry != Entry::Missing) {
        step.any = true;
        if (tryCandidate(step, name, entry)) return true;
    }
    if (name == "..") return false;
    for (const std::string& other : caseVariants(step.base, name)) {
        step.any = true;
        if (tryCandidate(step, other, Entry::Unknown)) return true;
    }
    return false;
}

// Finds parts[next...] below `base`, going back to the next candidate when a
// later part is not found under the first: the name as given, or else its
// UTF-8 form. Where no candidate leads to all of them, the one that leads
// furthest is taken and the rest is as given.
Walk walk(const std::string& base, const std::vector<std::string>& parts, std::size_t next) {
    if (next == parts.size()) return {base, next};
    WalkStep step{base, parts, next, {base, next}};
    for (std::size_t i = next; i < parts.size(); ++i) step.best.path += "/" + parts[i];
    if (tryMatches(step, parts[next])) return step.best;
    std::string utf8 = utf8Letters(parts[next]);
    if (!step.any && utf8 != parts[next]) tryMatches(step, utf8);
    return step.best;
}

}  // namespace

std::string unresolvedNote(const ResolvedName& name) {
    switch (name.driveProblem) {
        case DriveProblem::None:
            if (name.failure == Failure::BadFileName) {
                return "(the name holds a NUL character, which no path of this machine can)";
            }
            return {};
        case DriveProblem::NotMapped: {
            std::string letter(1, name.driveLetter);
            return "Set " + std::string(drivePrefix) + letter + " to the folder of drive " +
                   letter + ":";
        }
        case DriveProblem::NoCurrentDrive:
            return "Set " + std::string(drivePrefix) +
                   "C to the folder of the drive that holds this directory";
    }
    return {};
}

DosNames::DosNames(std::string workingDirectory,
                   const std::map<std::string, std::string>& variables)
    : workingDirectory_(std::move(workingDirectory)) {
    // The drives' variables only: the rest of the environment is not its.
    for (auto at = variables.lower_bound(std::string(drivePrefix));
         at != variables.end() && at->first.starts_with(drivePrefix); ++at) {
        variables_.insert(*at);
    }
    std::optional<std::string> here = realPath(workingDirectory_);
    if (!here) return;
    std::optional<std::size_t> longest;
    for (const auto& [name, folder] : variables_) {
        if (!name.starts_with(drivePrefix) || name.size() != drivePrefix.size() + 1) continue;
        std::optional<std::string> root = folder.empty() ? std::nullopt : realPath(folder);
        if (!root || (*here != *root && !here->starts_with(*root + "/"))) continue;
        if (longest && root->size() <= *longest) continue;
        longest = root->size();
        currentDrive_ =
            CurrentDrive{withoutTrailingSlashes(folder), split(here->substr(root->size()))};
    }
}

ResolvedName DosNames::resolve(std::string_view dosName) const {
    auto known = resolved_.find(dosName);
    if (known == resolved_.end()) known = resolved_.emplace(dosName, lookUp(dosName)).first;
    return known->second;
}

ResolvedName DosNames::lookUp(std::string_view dosName) const {
    if (dosName.find('\0') != std::string_view::npos) return {"", Failure::BadFileName};
    std::string name(dosName);
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string base = withoutTrailingSlashes(workingDirectory_);
    std::vector<std::string> parts;
    bool floor = true;
    bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                    ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    std::string_view rest = name;
    if (hasDrive) {
        char letter = static_cast<char>(name[0] & ~0x20);
        auto drive = variables_.find(std::string(drivePrefix) + letter);
        if (drive == variables_.end() || drive->second.empty()) {
            return {"", Failure::PathNotFound, DriveProblem::NotMapped, letter};
        }
        base = withoutTrailingSlashes(drive->second);
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest.front() == '/') {
        if (!currentDrive_) return {"", Failure::PathNotFound, DriveProblem::NoCurrentDrive};
        base = currentDrive_->root;
    } else if (currentDrive_) {
        base = currentDrive_->root;
        parts = currentDrive_->partsBelowRoot;
    } else {
        floor = false;
        if (base.empty() && workingDirectory_.empty()) base = ".";
    }
    appendParts(parts, rest, floor);
    std::string path = walk(base, parts, 0).path;
    if (path.empty()) path = "/";
    if (!rest.empty() && rest.back() == '/' && path.back() != '/') path += '/';
    return {path, Failure::None};
}

}  // namespace tally
