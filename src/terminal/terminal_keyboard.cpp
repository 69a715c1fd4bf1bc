#include "terminal/terminal_keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tally {

namespace {

// How long a lone ESC must stay alone to be the Escape key.
constexpr std::chrono::milliseconds escapeSilence{30};

}  // namespace

std::string TerminalKeyboard::pollKey() {
    readAvailable(0);
    if (decoder_.waitingAfterEscape()) {
        auto silent = std::chrono::steady_clock::now() - lastByteAt_;
        if (silent < escapeSilence) {
            auto rest =
                std::chrono::duration_cast<std::chrono::milliseconds>(escapeSilence - silent);
            readAvailable(static_cast<int>(rest.count()) + 1);
        }
    }
    bool quiet = std::chrono::steady_clock::now() - lastByteAt_ >= escapeSilence;
    return decoder_.next(quiet).value_or("");
}

void TerminalKeyboard::readAvailable(int waitMilliseconds) {
    if (endOfInput_ || !isInForeground(session_.keyboardFd())) return;
    pollfd input{session_.keyboardFd(), POLLIN, 0};
    if (poll(&input, 1, waitMilliseconds) <= 0) return;
    if ((input.revents & (POLLIN | POLLHUP)) == 0) {
        endOfInput_ = (input.revents & POLLNVAL) != 0;
        return;
    }
    char bytes[64];
    ssize_t count = read(session_.keyboardFd(), bytes, sizeof bytes);
    if (count == 0) return;  // in this mode: no key waits
    if (count < 0) {
        // EIO: sent to the background between the test and the read.
        endOfInput_ = errno != EINTR && errno != EAGAIN && errno != EIO;
        return;
    }
    decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    lastByteAt_ = std::chrono::steady_clock::now();
}

}  // namespace tally
