// What must be undone on the terminal when the program stops or ends: the
// input modes of the keyboard and the output state of the screen. Kept in
// static storage so that a signal handler can restore it safely.
#pragma once

#include <termios.h>

#include <string_view>

namespace tally::terminal_state {

// The modes the terminal on stdin had, and the ones the program runs in.
void rememberModes(const termios& original, const termios& running);
void forgetModes();
// Bytes that leave the screen usable (attributes reset, cursor shown).
void setLeavingBytes(std::string_view bytes);

// Async-signal-safe: puts the terminal back as it was found.
void leave();
// Async-signal-safe: the program's modes again, after a stop.
void enter();

}  // namespace tally::terminal_state
