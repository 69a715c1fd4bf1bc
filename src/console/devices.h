// The devices behind the console. The real ones live in src/terminal;
// tests give the console fakes, so no layer but that one needs a terminal.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "core/colour_pair.h"

namespace tally {

// Raised from a signal handler when the main flow has something to look at;
// tested at every step boundary with one load.
using Attention = std::atomic<bool>;

// What the terminal shows is no longer known, and why: the run was
// continued after a stop, or the terminal's size changed (since when it may
// be too small to draw on).
enum class Redraw : std::uint8_t { None, Whole, Resized };

// Where the console's output goes. The console writes lines until it first
// clears the screen or places the cursor; then it enters the screen, once,
// and the terminal answers whether it can draw it.
class Terminal {
  public:
    virtual ~Terminal() = default;

    // Lines: a piece of text at the end of the open line, in code page 437.
    virtual void text(std::string_view cp437, ColourPair colour) = 0;
    // Lines: the open line ends.
    virtual void endLine() = 0;
    // Lines, in the screen: the text of the open line is not to be printed,
    // for it was drawn at a place that lines cannot show.
    virtual void dropLine() = 0;

    // From now on the screen; the open line is not to be printed. True when
    // the terminal draws the model (80 x 25, or 80 x 24 with the bottom
    // line on row 24); false when it goes on with
    // lines, printing only those that end.
    virtual bool enterScreen() = 0;
    // Screen: the model changed. Unless urgent, the terminal may leave it
    // for a later call.
    virtual void show(const Screen& screen, bool urgent) = 0;
    // Screen: the next show draws everything, after `why` (never None).
    virtual void drawAnew(Redraw why) = 0;
    // After the screen: one line for whoever watched it, printed only where
    // the screen was drawn and is given back in the foreground.
    virtual void closingLine(std::string_view cp437) = 0;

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
    // The key that stops a run: character 27, as the keyboard gives it.
    static constexpr std::string_view escapeKey = "\x1b";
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
    // What the terminal must draw anew since the last call: Resized if the
    // size changed, else Whole if the run was continued, else None.
    virtual Redraw takeRedraw() = 0;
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
    // A moment as local time to the minute: "2026-12-24 09:39".
    virtual std::string localMinute(std::int64_t unixSeconds) = 0;
    // How far local time is ahead of UTC at a moment, in seconds.
    virtual int utcOffset(std::int64_t unixSeconds) = 0;
};

// The standard error stream: messages meant for the person who typed the
// command, apart from the screen.
class ErrorStream {
  public:
    virtual ~ErrorStream() = default;

    virtual void write(std::string_view text) = 0;
};

}  // namespace tally
