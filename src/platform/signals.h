// The signals a run reacts to. SIGINT, SIGTERM, SIGHUP, SIGQUIT and the other
// signals that would end the process are noted and end the run at its next
// step boundary, like Escape; Ctrl-Z gives the terminal back before the stop
// and asks for a redraw after it; a resized terminal asks for a redraw too;
// SIGPIPE is ignored so that a closed pipe on stdout does not kill a run that
// writes a bulletin.
#pragma once

#include "console/devices.h"

namespace tally::signals {

class Watch {
  public:
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
};

// The ending signal received and not yet taken, or 0; taking clears it.
int take();
void setAttention(Attention* attention);
// True once after the program was continued from a stop.
bool takeRedrawRequest();
// True once after the terminal's size changed.
bool takeResize();

}  // namespace tally::signals
