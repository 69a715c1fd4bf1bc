// The signals a run reacts to. SIGINT, SIGTERM, SIGHUP, SIGQUIT and the other
// signals that would end the process are noted and end the run at its next
// step boundary, like Escape; Ctrl-Z gives the terminal back before the stop
// and asks for a redraw after it; a resized terminal asks for a redraw too;
// SIGPIPE is ignored so that a closed pipe on stdout does not kill a run that
// writes a bulletin.
#pragma once

#include "console/devices.h"

namespace tally {

// Installs the run's handlers, and puts the defaults back when it goes. As
// the console's Signals it hands on the ending signals.
class SignalWatch : public Signals {
  public:
    // Both async-signal-safe: `leaveTerminal` runs before the process stops
    // for Ctrl-Z, `enterTerminal` when it is continued.
    SignalWatch(void (*leaveTerminal)(), void (*enterTerminal)());
    ~SignalWatch() override;
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    void setAttention(Attention* attention) override;
    int take() override;
};

namespace signals {

// True once after the program was continued from a stop.
bool takeRedrawRequest();
// True once after the terminal's size changed.
bool takeResize();

}  // namespace signals

}  // namespace tally
