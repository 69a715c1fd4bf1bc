// The keyboard on stdin. A terminal is put in non-canonical, no-echo mode for
// the run (signal keys stay on) and restored when this object goes. Only a
// stdin that is a terminal when the run starts is read: a pipe or a file
// holds no keys, and reading it would take bytes that are not ours.
#pragma once

#include <termios.h>

#include <chrono>
#include <optional>

#include "console/devices.h"
#include "platform/key_decoder.h"

namespace tally {

class TerminalKeyboard : public Keyboard {
  public:
    TerminalKeyboard();
    ~TerminalKeyboard() override;
    TerminalKeyboard(const TerminalKeyboard&) = delete;
    TerminalKeyboard& operator=(const TerminalKeyboard&) = delete;

    std::string pollKey() override;
    void setSignalAttention(Attention* attention) override;
    int takeSignal() override;

  private:
    void readAvailable(int waitMilliseconds);

    std::optional<termios> original_;  // set when stdin is the keyboard
    bool endOfInput_ = false;
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point lastByteAt_;
};

}  // namespace tally
