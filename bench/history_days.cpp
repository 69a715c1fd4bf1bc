// Simulated days of a board whose catalogue changes: each day a share of
// the catalogue's entries gets more downloads (written in place), then the
// day's run with a history and the plain run are timed in turn (which goes
// first alternates), on one processor. Prints the sums of both over the
// days and their ratio (the amortised cost of the history), the largest
// peak memory of a run with the history, and the history file's size
// against 64 bytes an entry plus 64 bytes a change.
//
//   bench_history_days DAYS PER-THOUSAND CATALOGUE HISTORY -- TALLYMAN ARGS...
//
// TALLYMAN ARGS... is the plain run; the history's run adds
// --history=HISTORY. With PER-THOUSAND 10, a tenth of a hundred changes a day.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "run_once.h"

namespace {

// The catalogue's layout: entry k (from 0) at (k + 1) x 297, its downloads
// 139 bytes in.
constexpr long entrySize = 297;
constexpr long downloadsAt = 139;

TimedRun timeOnce(std::vector<char*> command) {
    command.push_back(nullptr);
    return runOnce("bench_history_days", command);
}

// One day's changes: downloads raised by one for `count` entries chosen at random.
void changeDay(int fd, long entries, long count, std::mt19937& random) {
    std::uniform_int_distribution<long> pick(0, entries - 1);
    for (long i = 0; i < count; ++i) {
        off_t at = (pick(random) + 1) * entrySize + downloadsAt;
        std::uint8_t bytes[2];
        if (pread(fd, bytes, 2, at) != 2) std::exit(1);
        auto downloads = static_cast<std::uint16_t>((bytes[0] | bytes[1] << 8) + 1);
        bytes[0] = static_cast<std::uint8_t>(downloads);
        bytes[1] = static_cast<std::uint8_t>(downloads >> 8);
        if (pwrite(fd, bytes, 2, at) != 2) std::exit(1);
    }
}

void pinToLastProcessor() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (!CPU_ISSET(cpu, &set)) continue;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
        return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || std::strcmp(argv[5], "--") != 0) {
        std::fprintf(stderr,
                     "usage: bench_history_days DAYS PER-THOUSAND CATALOGUE HISTORY -- "
                     "TALLYMAN ARGS...\n");
        return 2;
    }
    int days = std::atoi(argv[1]);
    long perThousand = std::atol(argv[2]);
    const char* catalogue = argv[3];
    std::string historyOption = std::string("--history=") + argv[4];
    std::vector<char*> plain(argv + 6, argv + argc);
    std::vector<char*> withHistory = plain;
    withHistory.push_back(historyOption.data());
    int fd = open(catalogue, O_RDWR);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        std::perror(catalogue);
        return 1;
    }
    long entries = status.st_size / entrySize - 1;
    pinToLastProcessor();
    std::mt19937 random(1);
    double historySum = 0;
    double plainSum = 0;
    long peak = 0;
    for (int day = 0; day < days; ++day) {
        changeDay(fd, entries, entries * perThousand / 1000, random);
        TimedRun first = timeOnce(day % 2 == 0 ? withHistory : plain);
        TimedRun second = timeOnce(day % 2 == 0 ? plain : withHistory);
        const TimedRun& history = day % 2 == 0 ? first : second;
        historySum += history.seconds;
        plainSum += (day % 2 == 0 ? second : first).seconds;
        peak = std::max(peak, history.peakKib);
    }
    struct stat file {};
    stat(argv[4], &file);
    std::printf(
        "%d days, %ld of %ld entries changed a day: with the history %.1f ms a day, "
        "plain %.1f ms, ratio %.3f; peak memory %ld KiB; history file %ld bytes\n",
        days, entries * perThousand / 1000, entries, historySum / days * 1000,
        plainSum / days * 1000, historySum / plainSum, peak, static_cast<long>(file.st_size));
    return 0;
}
