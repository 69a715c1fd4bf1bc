// A step boundary of the main flow: where a due once-a-second tick (which
// takes Escape) or a pending signal ends the run. Work that runs long, such
// as the catalogue scan, passes one now and then.
#pragma once

namespace tally {

class StepBoundary {
  public:
    virtual void step() = 0;
    // The last boundary before what cannot be undone: the tick's check runs
    // now, due or not, so that an Escape that has arrived is still taken.
    virtual void lastStep() { step(); }

  protected:
    ~StepBoundary() = default;
};

}  // namespace tally
