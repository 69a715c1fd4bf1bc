// The lock between runs that write into one directory: the file
// .tallyman.lock, made there exclusively, so that exactly those who may
// make a file in the directory can take it, whatever its mode, group and
// ACL. It names its holder (host, process, the process's start, the boot)
// and goes when the run ends. One whose holder is gone from this host (a
// killed run, a reboot) is stale: the next run breaks it.
#pragma once

#include <memory>
#include <string>

#include "core/failure.h"

namespace tally {

inline constexpr const char* lockFileName = ".tallyman.lock";

class DirectoryLock {
  public:
    // Failure::None with `lock` set, or with `lock` empty and `holder`
    // saying who holds it; any other failure is why it cannot be made.
    static Failure take(const std::string& directory, std::unique_ptr<DirectoryLock>& lock,
                        std::string& holder);
    // Removes the lock file, if it is still this run's.
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    static Failure holdMade(int fd, const std::string& path, std::unique_ptr<DirectoryLock>& lock);
    DirectoryLock(std::string path, unsigned long long device, unsigned long long inode)
        : path_(std::move(path)), device_(device), inode_(inode) {}

    std::string path_;
    unsigned long long device_;
    unsigned long long inode_;
};

}  // namespace tally
