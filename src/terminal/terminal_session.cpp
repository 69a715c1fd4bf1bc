#include "terminal/terminal_session.h"

#include <termios.h>
#include <unistd.h>

namespace tally {

struct TerminalSession::FoundModes {
    termios modes{};
};

bool isInForeground(int fd) {
    pid_t foreground = tcgetpgrp(fd);
    return foreground < 0 || foreground == getpgrp();
}

TerminalSession::TerminalSession(SignalWatch& signals, std::string_view leavingBytes,
                                 int keyboardFd, int screenFd)
    : signals_(signals),
      leavingBytes_(leavingBytes),
      keyboardFd_(keyboardFd),
      screenFd_(screenFd),
      hasKeyboard_(isatty(keyboardFd) != 0),
      foundModes_(std::make_unique<FoundModes>()) {
    signals_.setStopListener(this);
}

TerminalSession::~TerminalSession() {
    signals_.setStopListener(nullptr);
    leave();
}

void TerminalSession::takeKeys() {
    if (!hasKeyboard_) return;
    modesWanted_.store(true);
    enter();
}

void TerminalSession::leave() noexcept {
    // From the background nothing was drawn since the stop that sent the
    // run there, which left the screen usable; under `stty tostop` a write
    // would stop the run until fg.
    if (!leavingBytes_.empty() && isInForeground(screenFd_)) {
        ssize_t ignored = ::write(screenFd_, leavingBytes_.data(), leavingBytes_.size());
        (void)ignored;
    }
    // From the background this would stop the process; the modes were
    // given back when it was stopped to go there.
    if (modesSet_.exchange(false) && isInForeground(keyboardFd_)) {
        ::tcsetattr(keyboardFd_, TCSADRAIN, &foundModes_->modes);
    }
}

void TerminalSession::enter() noexcept {
    if (!modesWanted_.load() || modesSet_.load() || !isInForeground(keyboardFd_)) return;
    termios modes{};
    if (::tcgetattr(keyboardFd_, &modes) != 0) return;
    foundModes_->modes = modes;
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    if (::tcsetattr(keyboardFd_, TCSADRAIN, &modes) == 0) modesSet_.store(true);
}

}  // namespace tally
