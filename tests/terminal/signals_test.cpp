#include "terminal/signals.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace tally {
namespace {

using Handler = void (*)(int);

Handler handlerOf(int number) {
    struct sigaction current {};
    sigaction(number, nullptr, &current);
    return current.sa_handler;
}

// A signal ignored by whoever started the run stays ignored, and is never
// taken; one that was not is caught while the watch lives and set back to
// its default after.
TEST(SignalWatch, CatchesTheEndingSignalsButThoseIgnoredAndSetsThemBack) {
    ASSERT_EQ(signal(SIGUSR2, SIG_IGN), SIG_DFL);
    ASSERT_EQ(handlerOf(SIGUSR1), SIG_DFL);
    {
        SignalWatch watch;
        EXPECT_EQ(handlerOf(SIGUSR2), SIG_IGN);
        EXPECT_NE(handlerOf(SIGUSR1), SIG_DFL);
        raise(SIGUSR2);
        EXPECT_EQ(watch.take(), 0);
        raise(SIGUSR1);
        EXPECT_EQ(watch.take(), SIGUSR1);
    }
    EXPECT_EQ(handlerOf(SIGUSR2), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGUSR1), SIG_DFL);
    signal(SIGUSR2, SIG_DFL);
}

}  // namespace
}  // namespace tally
