// The keyboard on stdin, read only when the terminal session has it in the
// run's modes.
#pragma once

#include <chrono>

#include "console/devices.h"
#include "platform/key_decoder.h"
#include "platform/terminal_session.h"

namespace tally {

class TerminalKeyboard : public Keyboard {
  public:
    explicit TerminalKeyboard(const TerminalSession& session)
        : endOfInput_(!session.hasKeyboard()) {}

    std::string pollKey() override;

  private:
    void readAvailable(int waitMilliseconds);

    bool endOfInput_;
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point lastByteAt_;
};

}  // namespace tally
