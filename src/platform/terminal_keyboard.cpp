/*
 * Reads single keys from a terminal on stdin without blocking the run. The constructor switches
 * the terminal to unbuffered, silent input and registers both sets of modes with terminal_state;
 * pollKey() then feeds waiting bytes to the decoder and asks it for one key. If stdin is no
 * terminal, original_ stays empty and no byte is read.
 */
#include "platform/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/signals.h"
#include "platform/terminal_state.h"

namespace tally {

namespace {

// How long a lone ESC must stay alone to be the Escape key.
constexpr std::chrono::milliseconds escapeSilence{30};

}  // namespace

TerminalKeyboard::TerminalKeyboard() {
    termios modes{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &modes) != 0) return;
    original_ = modes;
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // With VMIN and VTIME both 0, read returns at once, with 0 bytes when no key waits.
    modes.c_cc[VMIN] = 0;
    modes.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &modes) != 0) {
        original_.reset();
        return;
    }
    terminal_state::rememberModes(*original_, modes);
}

TerminalKeyboard::~TerminalKeyboard() {
    if (!original_) return;
    // Forgotten first, so that a later terminal_state::enter() cannot bring the run's modes back.
    terminal_state::forgetModes();
    tcsetattr(STDIN_FILENO, TCSADRAIN, &*original_);
}

std::string TerminalKeyboard::pollKey() {
    readAvailable(0);
    if (decoder_.waitingAfterEscape()) {
        auto silent = std::chrono::steady_clock::now() - lastByteAt_;
        if (silent < escapeSilence) {
            auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(escapeSilence - silent);
            // The cast rounds down, so 1 is added to wait out the full silence: 12.4 ms after the
            // ESC, 17.6 ms remain and poll gets 18.
            readAvailable(static_cast<int>(rest.count()) + 1);
        }
    }
    // Measured again because the second read may have brought bytes and moved lastByteAt_.
    bool quiet = std::chrono::steady_clock::now() - lastByteAt_ >= escapeSilence;
    return decoder_.next(quiet).value_or("");
}

void TerminalKeyboard::readAvailable(int waitMilliseconds) {
    if (!original_ || endOfInput_) return;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, waitMilliseconds) <= 0) return;
    if ((input.revents & (POLLIN | POLLHUP)) == 0) {
        endOfInput_ = (input.revents & POLLNVAL) != 0;
        return;
    }
    char bytes[64];
    ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count == 0) return;  // in this mode: no key waits
    if (count < 0) {
        // An interrupted or empty read may succeed later; any other error ends the input for good.
        endOfInput_ = errno != EINTR && errno != EAGAIN;
        return;
    }
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    lastByteAt_ = std::chrono::steady_clock::now();
}

void TerminalKeyboard::setSignalAttention(Attention* attention) {
    signals::setAttention(attention);
}

int TerminalKeyboard::takeSignal() {
    return signals::take();
}

}  // namespace tally
