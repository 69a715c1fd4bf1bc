// The keyboard on stdin. A terminal is put in non-canonical, no-echo mode for
// the run (signal keys stay on) and restored when this object goes; any other
// stdin is read without waiting, and its end means no key.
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

    std::optional<termios> original_;
    bool endOfInput_ = false;
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point lastByteAt_;
};

}  // namespace tally
