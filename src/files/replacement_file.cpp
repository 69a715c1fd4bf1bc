#include "files/replacement_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/directory_lock.h"
#include "files/file_errors.h"
#include "files/path_parts.h"
#include "files/run_together.h"
#include "files/small_file.h"
#include "files/temporary_name.h"

namespace tally {

namespace {

// Creating a file fails with ENOENT only when a directory on the way is missing.
Failure createFailure(int error) {
    return error == ENOENT ? failureForError(error, Failure::PathNotFound) : failureForError(error);
}

// What the new file takes over from the file it replaces.
struct Target {
    bool exists = false;  // under any kind: a symlink is replaced too
    bool isRegular = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::string accessAcl;  // the extended attribute's bytes; "" for none
};

constexpr const char* accessAclName = "system.posix_acl_access";

// A file system that keeps no ACLs, or no modes, keeps the file anyway.
bool unsupported(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

std::string accessAclOf(const std::string& path) {
    std::string acl(256, '\0');
    for (;;) {
        ssize_t size = lgetxattr(path.c_str(), accessAclName, acl.data(), acl.size());
        if (size >= 0) {
            acl.resize(static_cast<std::size_t>(size));
            return acl;
        }
        if (errno != ERANGE) return {};
        acl.resize(acl.size() * 4);
    }
}

// True when another program holds a writer's lock on the file: an fcntl
// write lock, which only a writer can take. Readers' locks, and flock,
// which any reader can take, do not count.
bool writerHoldsLock(int fd) {
    struct flock probe {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Only a regular file or a symlink (replaced itself, never followed) may
// give its name to a new file: a directory, a FIFO, a device or a socket
// would be destroyed, the system's own /dev/full for a run as root.
bool isReplaceable(mode_t mode) {
    return S_ISREG(mode) || S_ISLNK(mode);
}

// What has the name now: Failure::None where nothing or a replaceable file.
Failure checkReplaceable(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? Failure::None : createFailure(errno);
    return isReplaceable(status.st_mode) ? Failure::None : notRegularFile(status.st_mode);
}

// An existing bulletin that is read-only or that a writer has locked is not
// replaced behind its back.
Failure checkExistingTarget(const std::string& path, Target& target) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? Failure::None : createFailure(errno);
    if (!isReplaceable(status.st_mode)) return notRegularFile(status.st_mode);
    target.exists = true;
    if (S_ISLNK(status.st_mode)) return Failure::None;
    target = {true, true, status.st_mode & 07777, status.st_uid, status.st_gid, accessAclOf(path)};
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return failureForError(errno);
    Failure result = writerHoldsLock(fd)
                         ? failureBecause(Failure::PermissionDenied, "locked by another program")
                         : Failure::None;
    ::close(fd);
    return result;
}

mode_t newFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The old file's owner and group, so that the host can still read its
// bulletin after a run as root. Where the owner cannot be given (a user who
// is not root), at least the group; where neither can (a file system without
// owners), the run goes on.
void takeOwnership(int fd, const Target& target) {
    if (!target.isRegular) return;
    // Most runs make the file as its old owner would: a look costs less
    // than a change of owner, which the file system records.
    struct stat made {};
    if (fstat(fd, &made) == 0 && made.st_uid == target.owner && made.st_gid == target.group) return;
    if (fchown(fd, target.owner, target.group) == 0) return;
    if (fchown(fd, static_cast<uid_t>(-1), target.group) == 0) return;
}

// The old file's mode, and the readers its access ACL names. After the
// owner: giving a file away clears its set-id bits. A file system that
// cannot keep a mode (FAT through FUSE) is no failure, as for the owner.
Failure takeAccess(int fd, const Target& target) {
    if (fchmod(fd, target.mode) != 0 && !unsupported(errno) && errno != EPERM)
        return failureForError(errno);
    if (target.accessAcl.empty()) return Failure::None;
    if (fsetxattr(fd, accessAclName, target.accessAcl.data(), target.accessAcl.size(), 0) != 0 &&
        !unsupported(errno))
        return failureForError(errno);
    return Failure::None;
}

// An exclusive flock, without waiting: 0, or the error that refused it. A
// file system without locks (ENOLCK) takes the run without them.
int lockExclusively(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno == ENOLCK ? 0 : errno;
}

// Both kinds of writer's lock, fcntl's and flock's.
Failure lockForWriting(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLK, &lock) != 0 && errno != ENOLCK) return failureForError(errno);
    if (int error = lockExclusively(fd)) return failureForError(error);
    return Failure::None;
}

bool exchangeUnsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

Failure flushDirectory(int fd) {
    // A file system that cannot flush a directory keeps its names anyway.
    if (fsync(fd) != 0 && errno != EINVAL) return failureForError(errno);
    return Failure::None;
}

class HeldDirectory : public OutputDirectory {
  public:
    HeldDirectory(int directory, std::unique_ptr<DirectoryLock> lock)
        : directory_(directory), lock_(std::move(lock)) {}
    ~HeldDirectory() override {
        lock_.reset();
        ::close(directory_);
    }
    HeldDirectory(const HeldDirectory&) = delete;
    HeldDirectory& operator=(const HeldDirectory&) = delete;

    Failure flush() override { return flushDirectory(directory_); }

  private:
    int directory_;
    std::unique_ptr<DirectoryLock> lock_;
};

}  // namespace

void LeftBehindFiles::add(LeftBehind left) {
    files_.push_back(std::move(left));
}

std::vector<LeftBehind> LeftBehindFiles::take() {
    return std::exchange(files_, {});
}

ReplacementFile::~ReplacementFile() {
    // A close that fails loses nothing: the file is not kept. A temporary
    // file that cannot be removed stays under its hidden name, which no
    // bulletin reader and no later run takes (its letters are random):
    // litter, not a wrong bulletin, which the run's warnings name.
    if (fd_ >= 0) ::close(fd_);
    if (temporaryPath_.empty() || ::unlink(temporaryPath_.c_str()) == 0 || errno == ENOENT) return;
    if (leftBehind_ != nullptr) leftBehind_->add({temporaryPath_, std::strerror(errno)});
}

Failure ReplacementFile::create(const std::string& path) {
    if (path.empty() || path.back() == '/') return Failure::BadFileName;
    Target target;
    if (Failure failure = checkExistingTarget(path, target); failure != Failure::None)
        return failure;
    // An old file gives its own mode; only a new one, or one in a link's
    // place, asks the umask.
    if (!target.isRegular) target.mode = newFileMode();
    targetExists_ = target.exists;
    if (Failure failure = createTemporaryBeside(path, 0600, fd_, temporaryPath_);
        failure != Failure::None)
        return failure;
    path_ = path;
    if (Failure failure = lockForWriting(fd_); failure != Failure::None) return failure;
    takeOwnership(fd_, target);
    return takeAccess(fd_, target);
}

Failure ReplacementFile::write(std::string_view bytes) {
    return writeAllTo(fd_, bytes);
}

Failure ReplacementFile::close() {
    Failure failure = fsync(fd_) == 0 ? Failure::None : failureForError(errno);
    if (::close(fd_) != 0 && failure == Failure::None && errno != EINTR) {
        failure = failureForError(errno);
    }
    fd_ = -1;
    return failure;
}

Failure ReplacementFile::replace() {
    const char* from = temporaryPath_.c_str();
    // Something may have taken the name while the file was written.
    if (Failure failure = checkReplaceable(path_); failure != Failure::None) return failure;
    if (targetExists_) {
        if (renameat2(AT_FDCWD, from, AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0) {
            displaced_ = Displaced::KeptAside;  // the old file now has the temporary name
            return Failure::None;
        }
        if (!exchangeUnsupported(errno)) return failureForError(errno);
    }
    if (::rename(from, path_.c_str()) != 0) return failureForError(errno);
    displaced_ = targetExists_ ? Displaced::Overwritten : Displaced::Nothing;
    temporaryPath_.clear();
    return Failure::None;
}

// On the way to a report, which says what failed first, and then what this
// could not undo.
Restored ReplacementFile::restore() {
    Restored restored;
    if (displaced_ == Displaced::KeptAside) {
        // Exchanged back, the new file has the temporary name again and goes with this object.
        if (renameat2(AT_FDCWD, temporaryPath_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) !=
            0) {
            // The old file keeps the temporary name, never to be removed.
            restored = {failureForError(errno), std::exchange(temporaryPath_, {})};
        }
    } else if (displaced_ == Displaced::Nothing) {
        if (::unlink(path_.c_str()) != 0 && errno != ENOENT)
            restored.failure = failureForError(errno);
    }
    displaced_ = Displaced::Overwritten;
    return restored;
}

std::array<Failure, 2> ReplacementFiles::closeBoth(OutputFile& first, OutputFile& second) {
    std::array<Failure, 2> failures{};
    runTogether([&] { failures[0] = first.close(); }, [&] { failures[1] = second.close(); });
    return failures;
}

Failure ReplacementFiles::holdDirectory(const std::string& path,
                                        std::unique_ptr<OutputDirectory>& held,
                                        std::string& holder) {
    std::string directory = directoryOf(path);
    int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0) return createFailure(errno);
    std::unique_ptr<DirectoryLock> lock;
    Failure failure = DirectoryLock::take(directory, lock, holder);
    if (!lock) {
        ::close(directoryFd);
        return failure;
    }
    held = std::make_unique<HeldDirectory>(directoryFd, std::move(lock));
    return Failure::None;
}

Failure ReplacementFiles::flushDirectoryOf(const std::string& path) {
    int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return createFailure(errno);
    Failure failure = flushDirectory(fd);
    ::close(fd);
    return failure;
}

}  // namespace tally
