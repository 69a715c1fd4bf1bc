// The terminal for the length of a run, and the one place that puts it in
// the run's modes and gives it back as it was found: a keyboard on stdin
// goes to non-canonical, no-echo mode (the signal keys stay on), and the
// screen gets the bytes that leave it usable. The destructor and the stop
// signal's handler leave through the same function; its state is in static
// storage so that the handler may use it.
#pragma once

#include <string_view>

namespace tally {

class TerminalSession {
  public:
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // True when stdin is a terminal in the run's modes. A pipe or a file
    // holds no keys, and reading it would take bytes that are not ours.
    bool hasKeyboard() const { return hasKeyboard_; }
    // Written on leaving: attributes reset, cursor shown.
    static void setLeavingBytes(std::string_view bytes);

    // Async-signal-safe: the terminal as it was found.
    static void leave();
    // Async-signal-safe: the run's modes again, after a stop.
    static void enter();

  private:
    bool hasKeyboard_ = false;
};

}  // namespace tally
