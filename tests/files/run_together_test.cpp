#include "files/run_together.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tally {
namespace {

// `here` waits for `aside` to have begun: run one after the other, it
// would give up after the timeout instead.
TEST(RunTogether, BothRunAtOnceAndTheSecondTakesNoSignal) {
    std::mutex mutex;
    std::condition_variable started;
    bool asideStarted = false;
    bool sawAside = false;
    std::thread::id asideThread;
    bool signalsBlocked = false;
    runTogether(
        [&] {
            std::unique_lock lock(mutex);
            sawAside =
                started.wait_for(lock, std::chrono::seconds(10), [&] { return asideStarted; });
        },
        [&] {
            sigset_t mask;
            pthread_sigmask(SIG_SETMASK, nullptr, &mask);
            std::lock_guard lock(mutex);
            signalsBlocked = sigismember(&mask, SIGTERM) == 1 && sigismember(&mask, SIGINT) == 1;
            asideThread = std::this_thread::get_id();
            asideStarted = true;
            started.notify_one();
        });
    EXPECT_TRUE(sawAside);
    EXPECT_NE(asideThread, std::this_thread::get_id());
    EXPECT_TRUE(signalsBlocked);
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    EXPECT_EQ(sigismember(&mask, SIGTERM), 0) << "this thread's signals as they were";
}

}  // namespace
}  // namespace tally
