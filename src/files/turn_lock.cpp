/*
 * Lets the users of a file take turns through a write lock on one byte of it. The lock belongs to
 * the open file description, so two opens within one process exclude each other too. Where open()
 * got no descriptor, take() grants the turn and heldElsewhere() sees no holder.
 */
#include "files/turn_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include "files/descriptor.h"

namespace tally {

namespace {

// Past SQLite's locking bytes (from 1 GiB on, 512 of them) and its pages
// of any history this program writes.
constexpr off_t turnByte = 0x50000000;

struct flock turnRange(short type) {
    // The zeroed l_pid matters: the F_OFD commands refuse any other value.
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = turnByte;
    range.l_len = 1;
    return range;
}

}  // namespace

TurnLock::TurnLock() = default;
TurnLock::~TurnLock() = default;

void TurnLock::open(const std::string& path) {
    if (file_ != nullptr) return;
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) file_ = std::make_unique<Descriptor>(fd);
}

bool TurnLock::take() {
    if (file_ == nullptr || taken_) return true;
    struct flock range = turnRange(F_WRLCK);
    // Does not wait: a lock held elsewhere makes it fail at once.
    taken_ = ::fcntl(file_->get(), F_OFD_SETLK, &range) == 0;
    return taken_;
}

void TurnLock::release() {
    if (file_ == nullptr || !taken_) return;
    struct flock range = turnRange(F_UNLCK);
    (void)::fcntl(file_->get(), F_OFD_SETLK, &range);
    taken_ = false;
}

bool TurnLock::heldElsewhere() const {
    if (file_ == nullptr) return false;
    struct flock range = turnRange(F_WRLCK);
    // The kernel writes F_UNLCK where the lock could be had; this object's own lock does not count
    // against it.
    return ::fcntl(file_->get(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

}  // namespace tally
