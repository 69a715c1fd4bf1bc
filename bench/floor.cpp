// The floor of the scan: reads a catalogue the way TallyMan does (blocks of
// the same size into a page-aligned buffer whose offset within its page is
// the file offset's) and sums the counted entries' fields, nothing else.
//
//   bench_floor FILES/ALLFILES.DAT [BLOCK_KIB] [PAGE_OFFSET]
//
// BLOCK_KIB (128) is the size of a read; PAGE_OFFSET, when given, places the
// buffer at that offset within its page whatever the file offset, to show
// what a misplaced buffer costs.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "entry_sums.h"

namespace {

constexpr std::size_t pageSize = 4096;
using floors::add;
using floors::entrySize;
using floors::Sums;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: bench_floor CATALOGUE [BLOCK_KIB] [PAGE_OFFSET]\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::size_t blockSize = (argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 128) * 1024;
    long fixedOffset = argc > 3 ? std::strtol(argv[3], nullptr, 10) % pageSize : -1;
    // Room for a cut entry before the block and for the page offset.
    auto* buffer =
        static_cast<unsigned char*>(std::aligned_alloc(pageSize, 2 * pageSize + blockSize));
    static Sums sums;
    std::size_t filePosition = entrySize;  // entry 1; the header is entry 0
    std::size_t left = 0;
    unsigned char* data = buffer + pageSize;
    for (;;) {
        std::size_t offset =
            fixedOffset >= 0 ? static_cast<std::size_t>(fixedOffset) : filePosition % pageSize;
        unsigned char* into = buffer + pageSize + offset;
        std::memmove(into - left, data, left);
        data = into - left;
        std::size_t asked = blockSize - (fixedOffset >= 0 ? 0 : offset);
        ssize_t got = pread(fd, into, asked, static_cast<off_t>(filePosition));
        if (got <= 0) break;
        filePosition += static_cast<std::size_t>(got);
        std::size_t have = left + static_cast<std::size_t>(got);
        std::size_t whole = have / entrySize * entrySize;
        for (std::size_t at = 0; at < whole; at += entrySize) add(data + at, sums);
        data += whole;
        left = have - whole;
    }
    std::printf("%lld files, %lld bytes, %lld downloads\n", sums.files, sums.bytes, sums.downloads);
    std::free(buffer);
    close(fd);
}
