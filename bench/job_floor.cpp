// The floor of a whole run: the least a durable run on the same files does.
// It takes a lock file beside the bulletins (created exclusively, naming
// this process), reads the catalogue and sums its counted entries' fields
// by area as bench_floor does,
// writes the two bulletins' bytes to new files, flushes both at once,
// exchanges each with the old one, flushes the folder, removes the two old
// files and the lock. Nothing is checked or shown.
//
//   bench_job_floor CATALOGUE BULLETIN_BASE
//
// BULLETIN_BASE is the path of the pair without its suffix (BULLETIN/HARBOUR):
// both files must exist; their sizes are the new ones'.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "entry_sums.h"

namespace {

using floors::add;
using floors::entrySize;
using floors::Sums;

constexpr std::size_t blockSize = 128 * 1024;

long long sumCatalogue(const char* path) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return -1;
    std::vector<unsigned char> buffer(blockSize + entrySize);
    static Sums sums;
    off_t at = static_cast<off_t>(entrySize);
    std::size_t left = 0;
    for (;;) {
        ssize_t got = pread(fd, buffer.data() + left, blockSize, at);
        if (got <= 0) break;
        at += got;
        std::size_t have = left + static_cast<std::size_t>(got);
        std::size_t whole = have / entrySize * entrySize;
        for (std::size_t e = 0; e < whole; e += entrySize) add(buffer.data() + e, sums);
        left = have - whole;
        std::memmove(buffer.data(), buffer.data() + whole, left);
    }
    close(fd);
    return sums.files;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A new file beside `path` with as many bytes as it has; its descriptor.
int writeBeside(const std::string& path, const std::string& temporary) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return -1;
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    std::string bytes(static_cast<std::size_t>(status.st_size), ' ');
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return -1;
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_job_floor CATALOGUE BULLETIN_BASE\n");
        return 2;
    }
    std::string base = argv[2];
    std::string folder = folderOf(base);
    std::string lock = folder + "/.bench_job_floor.lock";
    int held = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (held < 0) return 1;
    std::string holder = std::to_string(getpid()) + "\n";
    if (write(held, holder.data(), holder.size()) < 0) return 1;
    if (sumCatalogue(argv[1]) < 0) return 1;
    std::string scr = base + ".SCR", bbs = base + ".BBS";
    std::string scrNew = scr + ".new", bbsNew = bbs + ".new";
    int scrFd = writeBeside(scr, scrNew);
    int bbsFd = writeBeside(bbs, bbsNew);
    if (scrFd < 0 || bbsFd < 0) return 1;
    std::thread second([bbsFd] { fsync(bbsFd); });
    fsync(scrFd);
    second.join();
    close(scrFd);
    close(bbsFd);
    if (renameat2(AT_FDCWD, scrNew.c_str(), AT_FDCWD, scr.c_str(), RENAME_EXCHANGE) != 0 ||
        renameat2(AT_FDCWD, bbsNew.c_str(), AT_FDCWD, bbs.c_str(), RENAME_EXCHANGE) != 0) {
        return 1;
    }
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) return 1;
    close(dir);
    unlink(scrNew.c_str());
    unlink(bbsNew.c_str());
    close(held);
    unlink(lock.c_str());
    return 0;
}
