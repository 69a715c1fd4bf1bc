#include "platform/terminal_session.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace tally {

namespace {

termios originalModes;
termios runningModes;
std::atomic<bool> haveModes{false};

char leavingBytes[64];
std::atomic<std::size_t> leavingLength{0};

}  // namespace

TerminalSession::TerminalSession() {
    termios modes{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &modes) != 0) return;
    originalModes = modes;
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) != 0) return;
    runningModes = modes;
    haveModes.store(true);
    hasKeyboard_ = true;
}

TerminalSession::~TerminalSession() {
    leave();
    haveModes.store(false);
    leavingLength.store(0);
}

void TerminalSession::setLeavingBytes(std::string_view bytes) {
    leavingLength.store(0);
    std::size_t length = std::min(bytes.size(), sizeof leavingBytes);
    if (length > 0) std::memcpy(leavingBytes, bytes.data(), length);
    leavingLength.store(length);
}

void TerminalSession::leave() {
    std::size_t length = leavingLength.load();
    if (length > 0) {
        ssize_t ignored = ::write(STDOUT_FILENO, leavingBytes, length);
        (void)ignored;
    }
    if (haveModes.load()) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &originalModes);
}

void TerminalSession::enter() {
    if (haveModes.load()) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &runningModes);
}

}  // namespace tally
