#include "platform/ansi_terminal.h"

#include <sys/ioctl.h>

#include <utility>

#include "platform/frame_renderer.h"
#include "platform/output_fd.h"
#include "platform/signals.h"
#include "platform/terminal_session.h"

namespace tally {

namespace {

constexpr std::string_view resetAndShowCursor = "\x1b[0m\x1b[?25h";
constexpr std::int64_t refreshMillis = 33;

}  // namespace

AnsiTerminal::AnsiTerminal(int fd, bool monochrome, std::function<std::int64_t()> steady)
    : fd_(fd), monochrome_(monochrome), steady_(std::move(steady)) {
    TerminalSession::setLeavingBytes(resetAndShowCursor);
}

void AnsiTerminal::text(std::string_view cp437, ColourPair colour) {
    if (absolute_) return;
    std::string out = renderText(cp437, colour, shownColour_, monochrome_);
    if (placed_) {
        pendingLine_ += out;
    } else {
        writeOut(fd_, out);
    }
}

void AnsiTerminal::lineEnd() {
    if (absolute_) return;
    // A coloured line end would paint the next line's background.
    pendingLine_ += shownColour_.isTerminalDefault() ? "\n" : "\x1b[0m\n";
    shownColour_ = terminalColours;
    writeOut(fd_, pendingLine_);
    pendingLine_.clear();
}

void AnsiTerminal::cursorPlaced() {
    if (absolute_) return;
    if (!fitsScreen()) {
        // Only whole lines: what was drawn at a position means nothing here.
        placed_ = true;
        pendingLine_.clear();
        if (!shownColour_.isTerminalDefault()) writeOut(fd_, "\x1b[0m");
        shownColour_ = terminalColours;
        return;
    }
    absolute_ = true;
}

void AnsiTerminal::frame(const Screen& screen, bool urgent) {
    if (!absolute_) return;
    std::int64_t now = steady_();
    if (!urgent && now < nextFrameAt_) return;
    nextFrameAt_ = now + refreshMillis;
    if (signals::takeRedrawRequest()) lastFrame_.reset();
    if (signals::takeResize()) {
        // What the terminal shows after a resize is unknown: all is drawn anew,
        // once it is large enough again.
        lastFrame_.reset();
        tooSmall_ = !fitsScreen();
    }
    // In the background nothing is drawn; the continue back in the
    // foreground asks for the whole screen.
    if (tooSmall_ || !TerminalSession::inForeground(fd_)) return;
    writeOut(fd_, renderFrame(lastFrame_ ? &*lastFrame_ : nullptr, screen, monochrome_));
    lastFrame_ = screen;
}

bool AnsiTerminal::fitsScreen() const {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0) return false;
    return size.ws_row >= Screen::rows && size.ws_col >= Screen::columns;
}

}  // namespace tally
