#include "files/directory_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace tally {
namespace {

// Every writer of the directory must be able to read the holder's record
// to tell a stale lock, whatever the umask of the run that made it; the
// lock goes with its holder.
TEST(DirectoryLock, ItsRecordIsReadableByAllWhateverTheUmask) {
    for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        testing::TempDir dir;
        mode_t before = ::umask(mask);
        std::unique_ptr<DirectoryLock> lock;
        std::string holder;
        Failure failure = DirectoryLock::take(dir.path(), lock, holder);
        ::umask(before);
        ASSERT_EQ(failure, Failure::None) << mask;
        ASSERT_NE(lock, nullptr) << mask;
        struct stat status {};
        ASSERT_EQ(::stat(dir.file(lockFileName).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0644U) << mask;
        EXPECT_GT(status.st_size, 0) << mask;
        lock.reset();
        EXPECT_NE(::stat(dir.file(lockFileName).c_str(), &status), 0) << mask;
    }
}

}  // namespace
}  // namespace tally
