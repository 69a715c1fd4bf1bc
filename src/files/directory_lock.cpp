#include "files/directory_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <string_view>
#include <vector>

#include "files/file_errors.h"
#include "files/random_letters.h"

namespace tally {

namespace {

// A run that breaks a stale lock holds this marker for the microseconds it
// takes, so that two runs never both break one lock. A marker this old was
// left by a run killed inside the break.
constexpr const char* breakMarkerName = ".tallyman.lock.break";
constexpr std::time_t markerPatience = 10;
// The holder writes its record just after making the file: an empty or
// partial record is a run between the two, unless it is this old.
constexpr std::time_t recordPatience = 30;

std::string textOf(int fd, std::size_t limit) {
    // Read on the stack: a string of the limit's size would be cleared first.
    char bytes[4096];
    ssize_t size = ::read(fd, bytes, std::min(limit, sizeof bytes));
    return {bytes, size > 0 ? static_cast<std::size_t>(size) : 0};
}

int openToRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
}

std::string fileText(const std::string& path, std::size_t limit = 4096) {
    int fd = openToRead(path);
    if (fd < 0) return "";
    std::string text = textOf(fd, limit);
    ::close(fd);
    return text;
}

std::string hostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

std::string bootId() {
    std::string id = fileText("/proc/sys/kernel/random/boot_id", 64);
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    return id;
}

// The words of `text` between blanks and line ends. Not a string stream:
// its locale's first use costs a short run more than the rest of its lock.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::string_view blanks = " \t\n\r\v\f";
    for (std::size_t at = text.find_first_not_of(blanks); at != std::string_view::npos;
         at = text.find_first_not_of(blanks, at)) {
        std::size_t end = std::min(text.find_first_of(blanks, at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The process's start, in clock ticks after the boot (field 22 of its
// stat, counted after the command's closing parenthesis); "" when gone.
std::string startTimeOf(long pid) {
    std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
    std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return "";
    std::vector<std::string_view> fields = wordsOf(std::string_view(stat).substr(close + 1));
    return fields.size() >= 20 ? std::string(fields[19]) : "";
}

using Record = std::map<std::string, std::string>;

Record parsed(const std::string& text) {
    Record record;
    for (std::string_view word : wordsOf(text)) {
        std::size_t equals = word.find('=');
        if (equals != std::string_view::npos) {
            record[std::string(word.substr(0, equals))] = std::string(word.substr(equals + 1));
        }
    }
    return record;
}

std::string ownRecord() {
    long pid = static_cast<long>(getpid());
    return "tallyman-lock host=" + hostName() + " pid=" + std::to_string(pid) +
           " start=" + startTimeOf(pid) + " boot=" + bootId() + "\n";
}

bool isComplete(const Record& record) {
    return record.count("host") && record.count("pid") && record.count("start") &&
           record.count("boot");
}

// Gone from this host: another boot, or no process of that number that
// started then. A lock of another host is never judged from here.
bool holderIsGone(const Record& record) {
    if (record.at("host") != hostName()) return false;
    std::string boot = bootId();
    if (!boot.empty() && record.at("boot") != boot) return true;
    long pid = std::strtol(record.at("pid").c_str(), nullptr, 10);
    if (pid <= 0) return true;
    std::string start = startTimeOf(pid);
    if (!start.empty() && !record.at("start").empty()) return start != record.at("start");
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string holderText(const Record& record) {
    if (!isComplete(record)) return "held by a run that is starting";
    return "held by process " + record.at("pid") + " on " + record.at("host");
}

// The lock as found: its node, whether it is stale, and who holds it.
struct Found {
    bool exists = false;
    struct stat status {};
    bool stale = false;
    std::string holder;
};

Found examine(const std::string& path) {
    Found found;
    int fd = openToRead(path);
    if (fd < 0) {
        // Not ours to read: an older build left its lock file empty, and
        // for good, with the mode 0660.
        found.exists = errno != ENOENT && lstat(path.c_str(), &found.status) == 0;
        found.holder = "held by another run";
        found.stale = found.exists && S_ISREG(found.status.st_mode) && found.status.st_size == 0 &&
                      std::time(nullptr) - found.status.st_mtime > recordPatience;
        return found;
    }
    found.exists = fstat(fd, &found.status) == 0;
    Record record = parsed(textOf(fd, 4096));
    ::close(fd);
    found.holder = holderText(record);
    found.stale = isComplete(record) ? holderIsGone(record)
                                     : std::time(nullptr) - found.status.st_mtime > recordPatience;
    return found;
}

bool sameNode(const struct stat& first, const struct stat& second) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Takes the marker that lets one run at a time break a stale lock.
bool takeBreakMarker(const std::string& marker) {
    int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    struct stat status {};
    if (errno == EEXIST && lstat(marker.c_str(), &status) == 0 &&
        std::time(nullptr) - status.st_mtime > markerPatience) {
        ::unlink(marker.c_str());
    }
    return false;
}

// Moves the stale lock aside to a name of its own and reads that back: only
// the node judged stale is removed; anything else goes back in its place.
void breakStale(const std::string& directory, const std::string& path, const Found& stale) {
    std::string marker = directory + "/" + breakMarkerName;
    if (!takeBreakMarker(marker)) return;
    Found now = examine(path);
    std::string suffix;
    if (now.exists && now.stale && sameNode(now.status, stale.status) &&
        randomLetters(12, suffix) == Failure::None) {
        std::string aside = path + ".stale." + suffix;
        struct stat moved {};
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            if (lstat(aside.c_str(), &moved) == 0 && sameNode(moved, stale.status)) {
                ::unlink(aside.c_str());
            } else {
                renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
            }
        }
    }
    ::unlink(marker.c_str());
}

}  // namespace

// The lock just made: the holder's record in it, readable by all, whatever
// the umask, since every writer of the directory must be able to tell a
// stale lock. A record that finds no room (a full disk) takes the lock away.
Failure DirectoryLock::holdMade(int fd, const std::string& path,
                                std::unique_ptr<DirectoryLock>& lock) {
    struct stat status {};
    bool known = fstat(fd, &status) == 0;
    int error = errno;
    // Most umasks leave it so: a change of mode is a write of the file's node.
    if (known && (status.st_mode & 07777) != 0644 && fchmod(fd, 0644) != 0) {
        // A file system without modes lets everyone read it anyway.
    }
    std::string record = ownRecord();
    ssize_t written = ::write(fd, record.data(), record.size());
    if (known) error = written < 0 ? errno : ENOSPC;
    ::close(fd);
    if (written != static_cast<ssize_t>(record.size()) || !known) {
        ::unlink(path.c_str());
        return failureForError(error);
    }
    lock.reset(new DirectoryLock(path, status.st_dev, status.st_ino));
    return Failure::None;
}

Failure DirectoryLock::take(const std::string& directory, std::unique_ptr<DirectoryLock>& lock,
                            std::string& holder) {
    std::string path = directory + "/" + lockFileName;
    holder = "held by another run";
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return holdMade(fd, path, lock);
        if (errno != EEXIST) return failureForError(errno);
        Found found = examine(path);
        if (!found.exists) continue;  // its holder has just let it go
        holder = found.holder;
        if (!found.stale) return Failure::None;
        breakStale(directory, path, found);
    }
    return Failure::None;
}

DirectoryLock::~DirectoryLock() {
    struct stat status {};
    if (lstat(path_.c_str(), &status) == 0 && status.st_dev == device_ && status.st_ino == inode_)
        ::unlink(path_.c_str());
}

}  // namespace tally
