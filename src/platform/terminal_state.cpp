/*
 * Holds two sets of terminal modes and the closing bytes in static storage; leave() applies the
 * original set and enter() the running one, both doing nothing to the modes until rememberModes()
 * has been called.
 */
#include "platform/terminal_state.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tally::terminal_state {

namespace {

termios originalModes;
termios runningModes;
std::atomic<bool> haveModes{false};

char leavingBytes[64];
std::atomic<std::size_t> leavingLength{0};

}  // namespace

void rememberModes(const termios& original, const termios& running) {
    originalModes = original;
    runningModes = running;
    // Raised last, so that a handler never sees the flag with half-filled modes.
    haveModes.store(true);
}

void forgetModes() {
    haveModes.store(false);
}

void setLeavingBytes(std::string_view bytes) {
    leavingLength.store(0);
    std::size_t length = std::min(bytes.size(), sizeof leavingBytes);
    if (length > 0) std::memcpy(leavingBytes, bytes.data(), length);
    leavingLength.store(length);
}

void leave() {
    std::size_t length = leavingLength.load();
    if (length > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, leavingBytes, length);
        (void)ignored;
    }
    // haveModes stays set here, so that enter() can put the running modes back after a stop.
    if (haveModes.load()) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &originalModes);
}

void enter() {
    if (haveModes.load()) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &runningModes);
}

}  // namespace tally::terminal_state
