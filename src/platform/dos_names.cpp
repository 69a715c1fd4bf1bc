/*
 * Turns a DOS path into a path of this machine. resolve() swaps the separators and picks the
 * starting directory from the drive's variable, the root or the working directory; walk() then
 * adds one part at a time and asks matchingEntry() for the spelling on disk where the exact one is
 * missing. A part that matches nothing keeps its own spelling, so the name of a file still to be
 * created comes through.
 */
#include "platform/dos_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <memory>

#include "console/run_stop.h"

namespace tally {

namespace {

// lstat does not follow links, so even a dangling symlink counts as existing.
bool exists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// The entry of `directory` whose name equals `name` but for case, else `name`.
std::string matchingEntry(const std::string& directory, const std::string& name) {
    std::unique_ptr<DIR, int (*)(DIR*)> listing(
        opendir(directory.empty() ? "/" : directory.c_str()), closedir);
    if (!listing) return name;
    while (dirent* entry = readdir(listing.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) return entry->d_name;
    }
    return name;
}

// Joins the parts of `rest` to `base`, each in the case found on the disk.
std::string walk(std::string base, std::string_view rest) {
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('/', start);
        if (end == std::string_view::npos) end = rest.size();
        std::string part(rest.substr(start, end - start));
        if (!part.empty()) {
            std::string candidate = base + "/" + part;
            // The exact spelling wins; the directory is read only when that is missing. With
            // "REPORTS" absent and "reports" on disk, base "/data" becomes "/data/reports", and
            // the next part is looked up there.
            if (part != "." && part != ".." && !exists(candidate)) {
                candidate = base + "/" + matchingEntry(base, part);
            }
            base = candidate;
        }
        if (end == rest.size()) break;
        start = end + 1;
    }
    if (!rest.empty() && rest.back() == '/') base += '/';
    return base;
}

}  // namespace

DosNames::DosNames(std::string workingDirectory, std::map<std::string, std::string> variables)
    : workingDirectory_(std::move(workingDirectory)), variables_(std::move(variables)) {}

ResolvedName DosNames::resolve(std::string_view dosName) const {
    if (dosName.find('\0') != std::string_view::npos) return {"", BadFileName};
    std::string name(dosName);
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    std::string base = workingDirectory_;
    std::string_view rest = name;
    bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                    ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    if (hasDrive) {
        // Clearing bit 0x20 gives the upper-case letter: 'c' (0x63) becomes 'C' (0x43).
        char letter = static_cast<char>(name[0] & ~0x20);
        auto drive = variables_.find(std::string("TALLYMAN_DRIVE_") + letter);
        if (drive == variables_.end() || drive->second.empty()) return {"", PathNotFound};
        base = drive->second;
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest.front() == '/') {
        base.clear();
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // The root is held as an empty base because walk() puts "/" before each part; matchingEntry()
    // turns it back into "/".
    if (base == "/") base.clear();
    return {walk(base, rest), 0};
}

}  // namespace tally
