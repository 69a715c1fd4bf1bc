// Runs a command on a pseudo-terminal of 80 x 25 (TERM=xterm), reads all it
// draws and exits as the command did: a yardstick far cheaper than script(1).
// With --report, prints the bytes drawn and the command's peak resident
// memory to standard error.
//
//   bench_pty [--report] COMMAND [ARG ...]
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    int first = 1;
    bool report = argc > 1 && std::strcmp(argv[1], "--report") == 0;
    if (report) ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: bench_pty [--report] COMMAND [ARG ...]\n");
        return 2;
    }
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        setenv("TERM", "xterm", 1);
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    char buffer[65536];
    long long drawn = 0;
    for (;;) {
        ssize_t got = read(master, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // EIO once the command and its terminal are gone
        drawn += got;
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (report) std::fprintf(stderr, "%lld bytes, %ld KiB\n", drawn, usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
