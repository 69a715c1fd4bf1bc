// The devices behind the console. The real ones live in src/platform;
// tests give the console fakes, so no layer but the platform needs a terminal.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/colour_pair.h"
#include "console/screen.h"

namespace tally {

// Raised from a signal handler when the main flow has something to look at;
// tested at every step boundary with one load.
using Attention = std::atomic<bool>;

// Where the console's output goes. The console reports every event; each
// kind of terminal uses the ones it can show.
class Terminal {
  public:
    virtual ~Terminal() = default;

    // A piece of text written at the cursor, in code page 437.
    virtual void text(std::string_view cp437, ColourPair colour) = 0;
    // The console ended a line (putLine, or a write that ran past column 80).
    virtual void lineEnd() = 0;
    // The screen was cleared or the cursor placed: drawing is absolute from
    // now on, and text not ended by a line end since is not to be printed.
    virtual void cursorPlaced() = 0;
    // The model changed while drawing absolutely. Unless urgent, the terminal
    // may leave it for a later call.
    virtual void frame(const Screen& screen, bool urgent) = 0;

    // True when the display shows no colours.
    virtual bool isMonochrome() const = 0;
    // False when nobody can be watching (a pipe, a log): waits are pointless.
    virtual bool hasViewer() const = 0;
};

class Keyboard {
  public:
    virtual ~Keyboard() = default;

    // One key without waiting: "", one character, or 0 and a scan code.
    virtual std::string pollKey() = 0;
    // Keys one at a time from now on, unechoed, at once: the terminal is put
    // in the run's modes. A quiet run never asks; it changes no mode.
    virtual void open() = 0;
};

// The signals that ask the run to end (SIGINT, SIGTERM, SIGQUIT, ...). They
// come from the same operator as the keys: Ctrl-C is a key that the terminal
// turns into a signal.
class Signals {
  public:
    virtual ~Signals() = default;

    // Where to raise attention when a signal arrives; nullptr for nowhere.
    virtual void setAttention(Attention* attention) = 0;
    // The ending signal received and not yet taken, else 0. Taking it clears
    // it: each signal ends the run once, and a second one can still cut a
    // report short.
    virtual int take() = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;

    // Local time of day in seconds since midnight, with hundredths.
    virtual double secondsSinceMidnight() = 0;
    // A few milliseconds' rest for a loop that waits on the clock.
    virtual void pauseBriefly() = 0;
    // Milliseconds from a fixed point, never going back: the console's tick
    // falls due by it. Read at every step boundary, so it must be cheap.
    virtual std::int64_t steadyMillis() = 0;
    // Seconds since 1970-01-01 00:00 UTC: when the run's figures were made.
    virtual std::int64_t unixSeconds() = 0;
    // The steady clock to the microsecond, for how long a stage took.
    virtual double steadySeconds() = 0;
};

// The standard error stream: messages meant for the person who typed the
// command, apart from the screen.
class ErrorStream {
  public:
    virtual ~ErrorStream() = default;

    virtual void write(std::string_view text) = 0;
};

}  // namespace tally
