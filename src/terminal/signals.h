// The signals a run reacts to. SIGINT, SIGTERM, SIGHUP, SIGQUIT and the other
// signals that would end the process are noted and end the run at its next
// step boundary, like Escape; Ctrl-Z gives the terminal back before the stop
// and asks for a redraw after it; a resized terminal asks for a redraw too;
// SIGPIPE is ignored so that a closed pipe on stdout does not kill a run that
// writes a bulletin.
#pragma once

#include "console/devices.h"

namespace tally {

// SIGPIPE ignored: a write to a closed pipe fails instead of ending the process.
void ignoreClosedPipes();

// Told of Ctrl-Z: before the process stops, and when it is continued. Both
// are called from a signal handler, so they must be async-signal-safe.
class StopListener {
  public:
    virtual void beforeStop() noexcept = 0;
    virtual void afterContinue() noexcept = 0;

  protected:
    ~StopListener() = default;
};

// Installs the run's handlers, and puts the defaults back when it goes. As
// the console's Signals it hands on the ending signals and the redraws.
class SignalWatch : public Signals {
  public:
    SignalWatch();
    ~SignalWatch() override;
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // Who is told of Ctrl-Z; nullptr for nobody.
    void setStopListener(StopListener* listener);

    void setAttention(Attention* attention) override;
    int take() override;
    Redraw takeRedraw() override;

  private:
    // Which of the ending signals got the run's handler, by their place in
    // the list: those left ignored are not set back.
    unsigned caught_ = 0;
};

}  // namespace tally
