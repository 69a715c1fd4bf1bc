#include "terminal/ansi_terminal.h"

#include <sys/ioctl.h>

#include <utility>

#include "core/cp437.h"
#include "terminal/standard_descriptors.h"
#include "terminal/terminal_session.h"

namespace tally {

namespace {

constexpr std::int64_t refreshMillis = 33;

}  // namespace

AnsiTerminal::AnsiTerminal(int fd, bool monochrome, std::function<std::int64_t()> steady)
    : fd_(fd), monochrome_(monochrome), steady_(std::move(steady)) {}

void AnsiTerminal::text(std::string_view cp437, ColourPair colour) {
    std::string out = renderText(cp437, colour, shownColour_, monochrome_);
    if (mode_ == Mode::WholeLines) {
        heldLine_ += out;
    } else {
        writeOut(fd_, out);
    }
}

void AnsiTerminal::endLine() {
    // A coloured line end would paint the next line's background.
    heldLine_ += shownColour_.isTerminalDefault() ? "\n" : "\x1b[0m\n";
    shownColour_ = terminalColours;
    writeOut(fd_, heldLine_);
    heldLine_.clear();
}

void AnsiTerminal::dropLine() {
    heldLine_.clear();
    if (!shownColour_.isTerminalDefault()) writeOut(fd_, "\x1b[0m");
    shownColour_ = terminalColours;
}

bool AnsiTerminal::enterScreen() {
    if (rowFit()) {
        fitToSize();
        return true;
    }
    // Only whole lines: what was drawn at a position means nothing here.
    dropLine();
    mode_ = Mode::WholeLines;
    return false;
}

void AnsiTerminal::show(const Screen& screen, bool urgent) {
    std::int64_t now = steady_();
    if (!urgent && now < nextFrameAt_) return;
    nextFrameAt_ = now + refreshMillis;
    // In the background nothing is drawn; the continue back in the
    // foreground asks for the whole screen.
    if (mode_ != Mode::Drawing || !isInForeground(fd_)) return;
    writeOut(fd_, renderFrame(lastFrame_ ? &*lastFrame_ : nullptr, screen, monochrome_, fit_));
    lastFrame_ = screen;
}

void AnsiTerminal::drawAnew(Redraw why) {
    lastFrame_.reset();
    // After a resize, drawn once it is large enough again.
    if (why == Redraw::Resized) fitToSize();
}

void AnsiTerminal::closingLine(std::string_view cp437) {
    // Only under a screen that was drawn to the end, in the foreground: on
    // the cursor's row, which the final clearing leaves at the top.
    if (mode_ != Mode::Drawing || !lastFrame_ || !isInForeground(fd_)) return;
    int row = terminalRow(lastFrame_->cursorRow(), fit_);
    writeOut(fd_, cursorToRow(row) + "\x1b[0m\x1b[2K" + cp437ToUtf8(cp437) + "\n");
}

std::optional<RowFit> AnsiTerminal::rowFit() const {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col < Screen::columns) return std::nullopt;
    if (size.ws_row >= Screen::rows) return RowFit::AllRows;
    if (size.ws_row == Screen::rows - 1) return RowFit::BottomLineFolded;
    return std::nullopt;
}

void AnsiTerminal::fitToSize() {
    std::optional<RowFit> fit = rowFit();
    mode_ = fit ? Mode::Drawing : Mode::TooSmall;
    if (fit) fit_ = *fit;
}

}  // namespace tally
