// Turns the bytes a terminal sends for key presses into keys as the console
// reports them: one character, or 0 and a PC scan code for cursor and
// function keys, whose escape sequences are never taken for Escape.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tally {

class KeyDecoder {
  public:
    void feed(std::string_view bytes) { pending_ += bytes; }
    // The next whole key. A lone ESC (or an unfinished sequence) is held back
    // until `quietSinceEscape` says no more bytes came after it.
    std::optional<std::string> next(bool quietSinceEscape);
    // True when the bytes held start an escape sequence that may go on.
    bool waitingAfterEscape() const { return !pending_.empty() && pending_[0] == '\x1b'; }

  private:
    std::string pending_;
};

}  // namespace tally
