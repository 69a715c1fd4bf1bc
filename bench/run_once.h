// One run of a command as a whole process, its standard streams on
// /dev/null: how long it took and its peak memory. A failed run ends the
// benchmark, naming `tool`.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

struct TimedRun {
    double seconds;
    long peakKib;
};

// `command` ends with a null pointer; it runs in `directory` where one is given.
inline TimedRun runOnce(const char* tool, const std::vector<char*>& command,
                        const char* directory = nullptr) {
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (directory != nullptr && chdir(directory) != 0) _exit(126);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execvp(command[0], command.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: %s failed (status %d)\n", tool, command[0], status);
        std::exit(1);
    }
    return {seconds, usage.ru_maxrss};
}
