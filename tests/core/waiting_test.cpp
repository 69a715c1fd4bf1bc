/*
 * Checks the polling wait with a simulated clock, so no real time passes. waitFor asks the
 * condition, rests through pauseBriefly, which moves the clock, and calls step before asking
 * again.
 */
#include "core/waiting.h"

#include <gtest/gtest.h>

namespace tally {
namespace {

// A clock of the time of day that a rest moves on by a tenth of a second.
class TenthsWaiting final : public Waiting {
  public:
    explicit TenthsWaiting(double start) : now_(start) {}

    double clockSeconds() override { return now_; }
    void pauseBriefly() override {
        now_ += 0.1;
        // The time of day starts again at zero after 86400 seconds, so the wait has to cope with a
        // clock that jumps backwards.
        if (now_ >= 86400) now_ -= 86400;
    }
    void step() override { ++steps; }

    int steps = 0;

  private:
    double now_;
};

TEST(Waiting, AsksUntilReadyOrTheTimeIsUpWithAStepBoundaryBetweenAsks) {
    struct Case {
        const char* what;
        double start;
        int readyAtAsk;  // 0: never
        bool ready;
        int steps;
    };
    const Case cases[] = {
        {"ready at once", 43200, 1, true, 0},
        {"ready at the fourth ask", 43200, 4, true, 3},
        {"never ready: two seconds", 43200, 0, false, 20},
        {"across midnight", 86399.5, 0, false, 20},
    };
    for (const Case& c : cases) {
        TenthsWaiting waiting(c.start);
        int asks = 0;
        // Twenty rests make 2.0 seconds and nineteen make 1.9. A limit of 1.95 lies between them,
        // so rounding errors from adding tenths cannot change the count of 20. Asks count from 1,
        // so a readyAtAsk of 0 never matches.
        bool ready = waitFor(waiting, 1.95, [&] { return ++asks == c.readyAtAsk; });
        EXPECT_EQ(ready, c.ready) << c.what;
        EXPECT_EQ(waiting.steps, c.steps) << c.what;
    }
}

}  // namespace
}  // namespace tally
