// The terminal for the length of a run, and the one place that puts it in
// the run's modes and gives it back as it was found: a keyboard on stdin
// goes to non-canonical, no-echo mode (the signal keys stay on), and the
// screen gets the bytes that leave it usable. The modes are changed only
// while the run's process group is the terminal's foreground group: a run
// in the background never stops itself for them. The destructor and the
// stop and continue handlers go through the same functions; their state is
// in static storage so that the handlers may use it.
#pragma once

#include <string_view>

namespace tally {

class TerminalSession {
  public:
    TerminalSession();
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // True when stdin is a terminal. A pipe or a file holds no keys, and
    // reading it would take bytes that are not ours.
    bool hasKeyboard() const { return hasKeyboard_; }
    // Keys one at a time from now on: the run's modes, now and whenever the
    // run comes back to the foreground.
    void takeKeys();
    // Written on leaving: attributes reset, cursor shown.
    static void setLeavingBytes(std::string_view bytes);

    // Async-signal-safe: true while the run's process group is the
    // foreground group of the terminal on `fd`.
    static bool inForeground(int fd);
    // Async-signal-safe: the terminal as it was found.
    static void leave();
    // Async-signal-safe: the run's modes again, after a stop, if the run is
    // in the foreground.
    static void enter();

  private:
    bool hasKeyboard_ = false;
};

}  // namespace tally
