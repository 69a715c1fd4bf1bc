// A wait of the main flow that still passes step boundaries, so that Escape
// and the signals end it as they end work: for another run's hold on the
// bulletin directory, and for the time a message stays on the screen.
#pragma once

#include <functional>

#include "core/step_boundary.h"

namespace tally {

class Waiting : public StepBoundary {
  public:
    // Local time of day in seconds since midnight, with hundredths.
    virtual double clockSeconds() = 0;
    // A few milliseconds' rest.
    virtual void pauseBriefly() = 0;

  protected:
    ~Waiting() = default;
};

// Asks `ready` until it says yes (true) or `seconds` have passed since the
// first ask (false); between two asks, a short rest and a step boundary.
bool waitFor(Waiting& waiting, double seconds, const std::function<bool()>& ready);

}  // namespace tally
