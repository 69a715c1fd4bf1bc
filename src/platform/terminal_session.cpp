/*
 * Switches the terminal into the run's modes and back, from normal code and from signal handlers
 * alike. modesWanted says that the run asked for keys, modesSet that its modes are in force now;
 * enter() and leave() compare the two with the foreground group, so repeated calls do no harm.
 */
#include "platform/terminal_session.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tally {

namespace {

termios foundModes;
std::atomic<bool> modesWanted{false};
std::atomic<bool> modesSet{false};

char leavingBytes[64];
std::atomic<std::size_t> leavingLength{0};

}  // namespace

TerminalSession::TerminalSession() : hasKeyboard_(isatty(STDIN_FILENO) != 0) {}

TerminalSession::~TerminalSession() {
    // This must come before leavingLength is cleared, because leave() writes those bytes.
    leave();
    modesWanted.store(false);
    leavingLength.store(0);
}

void TerminalSession::takeKeys() {
    if (!hasKeyboard_) return;
    modesWanted.store(true);
    enter();
}

void TerminalSession::setLeavingBytes(std::string_view bytes) {
    // A length of 0 during the copy keeps a handler that interrupts it from writing half-copied
    // bytes. Input beyond 64 bytes is cut off.
    leavingLength.store(0);
    std::size_t length = std::min(bytes.size(), sizeof leavingBytes);
    if (length > 0) std::memcpy(leavingBytes, bytes.data(), length);
    leavingLength.store(length);
}

bool TerminalSession::inForeground(int fd) {
    pid_t foreground = tcgetpgrp(fd);
    // If the group cannot be read, tcgetpgrp gives -1 and the run counts as foreground.
    return foreground < 0 || foreground == getpgrp();
}

void TerminalSession::leave() {
    std::size_t length = leavingLength.load();
    if (length > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, leavingBytes, length);
        (void)ignored;
    }
    // From the background this would stop the process; the modes were
    // given back when it was stopped to go there.
    if (modesSet.exchange(false) && inForeground(STDIN_FILENO)) {
        ::tcsetattr(STDIN_FILENO, TCSADRAIN, &foundModes);
    }
}

void TerminalSession::enter() {
    if (!modesWanted.load() || modesSet.load() || !inForeground(STDIN_FILENO)) return;
    termios modes{};
    if (::tcgetattr(STDIN_FILENO, &modes) != 0) return;
    // Read afresh on each entry, so changes made to the terminal during a stop are kept when
    // leaving.
    foundModes = modes;
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) == 0) modesSet.store(true);
}

}  // namespace tally
