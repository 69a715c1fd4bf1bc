// Times two commands in turn, A B A B ..., each as a whole process with its
// standard streams on /dev/null, and prints the median of each and the median
// of the ratios A/B pair by pair, which holds when the machine's speed drifts.
//
//   bench_pairs [--runs N] [--warmup N] [--cpu C] [--evict FILE] [--per-entry N]
//               [--in-a DIR] [--in-b DIR] NAME_A NAME_B -- A ... --vs B ...
//
// Both run on one processor, C or else the last this process may use, so
// that neither gains from a second one or from moving between them.
// --evict drops FILE from the page cache before every run, untimed, so that
// each reads it from the device. --per-entry prints, instead of the ratio,
// the median of (A - B) / N pair by pair: what each of A's N entries more
// than B's costs. --in-a and --in-b run A and B in folders of their own, so
// that two builds never meet in one bulletin folder.
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "run_once.h"

namespace {

struct Options {
    int runs = 31;
    int warmup = 3;
    int cpu = -1;
    const char* evict = nullptr;
    long perEntry = 0;
    const char* inA = nullptr;
    const char* inB = nullptr;
    std::string nameA;
    std::string nameB;
    std::vector<char*> commandA;
    std::vector<char*> commandB;
};

[[noreturn]] void usage() {
    std::fprintf(stderr,
                 "usage: bench_pairs [--runs N] [--warmup N] [--cpu C] [--evict FILE]"
                 " [--per-entry N] [--in-a DIR] [--in-b DIR] NAME_A NAME_B -- A ... --vs B ...\n");
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options options;
    int at = 1;
    for (; at + 1 < argc && std::strncmp(argv[at], "--", 2) == 0 && argv[at][2] != '\0'; at += 2) {
        int value = std::atoi(argv[at + 1]);
        if (std::strcmp(argv[at], "--runs") == 0 && value > 0) {
            options.runs = value;
        } else if (std::strcmp(argv[at], "--warmup") == 0 && value >= 0) {
            options.warmup = value;
        } else if (std::strcmp(argv[at], "--cpu") == 0) {
            options.cpu = value;
        } else if (std::strcmp(argv[at], "--evict") == 0) {
            options.evict = argv[at + 1];
        } else if (std::strcmp(argv[at], "--per-entry") == 0 && value > 0) {
            options.perEntry = value;
        } else if (std::strcmp(argv[at], "--in-a") == 0) {
            options.inA = argv[at + 1];
        } else if (std::strcmp(argv[at], "--in-b") == 0) {
            options.inB = argv[at + 1];
        } else {
            usage();
        }
    }
    if (at + 3 > argc || std::strcmp(argv[at + 2], "--") != 0) usage();
    options.nameA = argv[at];
    options.nameB = argv[at + 1];
    std::vector<char*>* command = &options.commandA;
    for (at += 3; at < argc; ++at) {
        if (std::strcmp(argv[at], "--vs") == 0 && command == &options.commandA) {
            command = &options.commandB;
        } else {
            command->push_back(argv[at]);
        }
    }
    if (options.commandA.empty() || options.commandB.empty()) usage();
    options.commandA.push_back(nullptr);
    options.commandB.push_back(nullptr);
    return options;
}

// Clean pages go at once; the catalogue has no others.
void evict(const char* path) {
    int fd = open(path, O_RDONLY);
    if (fd < 0 || posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0) {
        std::perror(path);
        std::exit(1);
    }
    close(fd);
}

// Wall-clock seconds of one run; a failed run ends the benchmark.
double timeOnce(const std::vector<char*>& command, const char* evicted, const char* directory) {
    if (evicted != nullptr) evict(evicted);
    return runOnce("bench_pairs", command, directory).seconds;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void pinToOneProcessor(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (cpu < 0 && sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int last = CPU_SETSIZE - 1; last >= 0 && cpu < 0; --last) {
            if (CPU_ISSET(last, &set)) cpu = last;
        }
    }
    if (cpu < 0) return;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) != 0) std::perror("bench_pairs: processor");
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse(argc, argv);
    pinToOneProcessor(options.cpu);
    for (int i = 0; i < options.warmup; ++i) {
        timeOnce(options.commandA, options.evict, options.inA);
        timeOnce(options.commandB, options.evict, options.inB);
    }
    std::vector<double> timesA;
    std::vector<double> timesB;
    std::vector<double> ratios;
    for (int i = 0; i < options.runs; ++i) {
        // Which goes first alternates too, so neither always follows the other.
        double a = 0;
        double b = 0;
        if (i % 2 == 0) {
            a = timeOnce(options.commandA, options.evict, options.inA);
            b = timeOnce(options.commandB, options.evict, options.inB);
        } else {
            b = timeOnce(options.commandB, options.evict, options.inB);
            a = timeOnce(options.commandA, options.evict, options.inA);
        }
        timesA.push_back(a);
        timesB.push_back(b);
        ratios.push_back(options.perEntry > 0 ? (a - b) / options.perEntry * 1e9 : a / b);
    }
    auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    const char* format = options.perEntry > 0
                             ? "| %s | %.1f ms | %s | %.1f ms | %.1f ns (%.1f-%.1f) |\n"
                             : "| %s | %.1f ms | %s | %.1f ms | %.3f (%.3f-%.3f) |\n";
    std::printf(format, options.nameA.c_str(), median(timesA) * 1000, options.nameB.c_str(),
                median(timesB) * 1000, median(ratios), *least, *most);
}
