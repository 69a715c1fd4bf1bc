#include "platform/periodic_flag.h"

#include <signal.h>

namespace tally {

PeriodicFlag::PeriodicFlag(std::chrono::milliseconds period, std::atomic<bool>& flag) {
    // Signals belong to the main thread, where they interrupt what it waits on.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &previous);
    thread_ = std::thread([this, period, &flag] { run(period, flag); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

PeriodicFlag::~PeriodicFlag() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void PeriodicFlag::run(std::chrono::milliseconds period, std::atomic<bool>& flag) {
    auto due = std::chrono::steady_clock::now() + period;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_until(lock, due, [this] { return stopping_; })) {
        flag.store(true, std::memory_order_relaxed);
        due += period;
        auto now = std::chrono::steady_clock::now();
        if (due < now) due = now + period;  // never more than one due at a time
    }
}

}  // namespace tally
