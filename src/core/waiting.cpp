#include "core/waiting.h"

namespace tally {

namespace {

constexpr double secondsPerDay = 24 * 60 * 60;

// A time of day of less than a day ago; the clock restarts at midnight.
double secondsSince(double start, double now) {
    double elapsed = now - start;
    return elapsed < 0 ? elapsed + secondsPerDay : elapsed;
}

}  // namespace

bool waitFor(Waiting& waiting, double seconds, const std::function<bool()>& ready) {
    // The first look before the clock: most waits end there, and the time
    // of day costs a run the reading of its zone.
    if (ready()) return true;
    double start = waiting.clockSeconds();
    for (;;) {
        if (secondsSince(start, waiting.clockSeconds()) >= seconds) return false;
        waiting.pauseBriefly();
        waiting.step();
        if (ready()) return true;
    }
}

}  // namespace tally
