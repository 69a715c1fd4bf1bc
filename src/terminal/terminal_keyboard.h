// The keyboard on stdin, read only while it is a terminal and the run is in
// the foreground: in the run's modes once it is opened, else a line at a time
// (a quiet run changes no mode, so its Escape comes with Enter).
#pragma once

#include <chrono>

#include "ansi/key_decoder.h"
#include "console/devices.h"
#include "terminal/terminal_session.h"

namespace tally {

class TerminalKeyboard : public Keyboard {
  public:
    explicit TerminalKeyboard(TerminalSession& session)
        : session_(session), endOfInput_(!session.hasKeyboard()) {}

    std::string pollKey() override;
    void open() override { session_.takeKeys(); }

  private:
    void readAvailable(int waitMilliseconds);

    TerminalSession& session_;
    bool endOfInput_;
    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point lastByteAt_;
};

}  // namespace tally
