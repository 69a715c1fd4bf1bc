#include "files/small_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tally {

namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::string readSmallFile(const std::string& path, std::string& contents,
                          std::int64_t* modifiedAt) {
    // Not blocking: a FIFO is refused below instead of waiting for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) return reason(errno);
    struct stat status {};
    if (fstat(file.get(), &status) != 0) return reason(errno);
    if (S_ISDIR(status.st_mode)) return reason(EISDIR);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    std::string tooLarge =
        "larger than " + std::to_string(smallFileLimit >> 20) + " MiB: not a bulletin";
    if (static_cast<std::size_t>(status.st_size) > smallFileLimit) return tooLarge;
    if (modifiedAt != nullptr) *modifiedAt = status.st_mtim.tv_sec;
    contents.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return reason(errno);
        if (got == 0) return {};
        contents.append(buffer, static_cast<std::size_t>(got));
        if (contents.size() > smallFileLimit) return tooLarge;  // it grew while read
    }
}

std::string writeAllOut(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            poll(&out, 1, -1);
            continue;
        }
        if (written < 0) return reason(errno);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

void reportClosedPipes() {
    signal(SIGPIPE, SIG_IGN);
}

}  // namespace tally
