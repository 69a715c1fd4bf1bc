// The terminal for the length of a run, and the one place that puts it in
// the run's modes and gives it back as it was found: a keyboard on stdin
// goes to non-canonical, no-echo mode (the signal keys stay on), and the
// screen gets the bytes that leave it usable. The modes are changed only
// while the run's process group is the terminal's foreground group: a run
// in the background never stops itself for them. The signal watch has the
// session leave before a stop and enter again after the continue.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "terminal/signals.h"

namespace tally {

// Async-signal-safe: true while the run's process group is the foreground
// group of the terminal on `fd`, or `fd` is no terminal of ours.
bool isInForeground(int fd);

class TerminalSession final : public StopListener {
  public:
    // `leavingBytes` go to the screen whenever the run leaves the terminal
    // in the foreground.
    TerminalSession(SignalWatch& signals, std::string_view leavingBytes, int keyboardFd = 0,
                    int screenFd = 1);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // True when the keyboard's descriptor is a terminal. A pipe or a file
    // holds no keys, and reading it would take bytes that are not ours.
    bool hasKeyboard() const { return hasKeyboard_; }
    int keyboardFd() const { return keyboardFd_; }
    // Keys one at a time from now on: the run's modes, now and whenever the
    // run comes back to the foreground.
    void takeKeys();

    // Async-signal-safe: the terminal as it was found.
    void beforeStop() noexcept override { leave(); }
    // Async-signal-safe: the run's modes again, if the run is in the
    // foreground and has taken the keys.
    void afterContinue() noexcept override { enter(); }

  private:
    struct FoundModes;

    void leave() noexcept;
    void enter() noexcept;

    SignalWatch& signals_;
    const std::string leavingBytes_;
    const int keyboardFd_;
    const int screenFd_;
    const bool hasKeyboard_;
    std::unique_ptr<FoundModes> foundModes_;
    std::atomic<bool> modesWanted_{false};
    std::atomic<bool> modesSet_{false};
};

}  // namespace tally
