// The real clock: local time of day, short pauses, and the one-second tick.
#pragma once

#include <memory>
#include <string>

#include "console/devices.h"
#include "platform/periodic_flag.h"

namespace tally {

// Today's local date as CCYYMMDD.
std::string localDate();

class SystemClock : public Clock {
  public:
    double secondsSinceMidnight() override;
    void pauseBriefly() override;
    void startTicks(Attention& attention) override;
    void stopTicks() override;

  private:
    std::unique_ptr<PeriodicFlag> ticker_;
};

}  // namespace tally
