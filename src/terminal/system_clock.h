// The real clock: local time of day, short pauses, and the steady clock
// that the tick and the terminal's refreshes are paced by.
#pragma once

#include <cstdint>
#include <string>

#include "console/devices.h"

namespace tally {

// Today's local date as CCYYMMDD.
std::string localDate();
// A moment as local time in RFC 3339: "2026-12-24T09:39:15+01:00".
std::string localTimestamp(std::int64_t unixSeconds);

// The coarse steady clock: a few milliseconds' resolution, read without a
// system call.
std::int64_t steadyMillis();

class SystemClock : public Clock {
  public:
    double secondsSinceMidnight() override;
    void pauseBriefly() override;
    std::int64_t steadyMillis() override { return tally::steadyMillis(); }
    std::int64_t unixSeconds() override;
    double steadySeconds() override;
    std::string localMinute(std::int64_t unixSeconds) override;
    int utcOffset(std::int64_t unixSeconds) override;
};

}  // namespace tally
