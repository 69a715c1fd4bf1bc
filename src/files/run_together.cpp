#include "files/run_together.h"

#include <pthread.h>
#include <signal.h>

namespace tally {

namespace {

// Enough for a system call and its errno, with room for a sanitizer's frames.
constexpr std::size_t stackSize = 256 * 1024;

void* runAside(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

// The thread starts with every signal blocked, as this one has them while
// it is made.
bool startAside(const std::function<void()>& aside, pthread_t& thread) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_attr_setstacksize(&attributes, stackSize);
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    void* work = const_cast<std::function<void()>*>(&aside);
    bool started = pthread_create(&thread, &attributes, runAside, work) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace

void runTogether(const std::function<void()>& here, const std::function<void()>& aside) {
    pthread_t thread;
    bool started = startAside(aside, thread);
    here();
    if (started) {
        pthread_join(thread, nullptr);
    } else {
        aside();
    }
}

}  // namespace tally
