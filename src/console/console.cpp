/*
 * Keeps a cell model of the screen and passes output on either as pieces of text and line ends or
 * as the model itself, through show. A call such as putText first takes a step, where a pending
 * signal is thrown as a RunStop and a due tick runs; then it changes screen_ and last tells the
 * terminal. mode_ leaves Lines once, at the first clear, placed cursor or absolute drawing, and
 * never returns to it.
 */
#include "console/console.h"

#include "core/conversions.h"
#include "core/run_stop.h"

namespace tally {

namespace {

constexpr std::int64_t tickMillis = 1000;

bool isValidColour(ColourPair colour) {
    return colour.foreground >= 0 && colour.foreground <= 31 && colour.background >= 0 &&
           colour.background <= 7;
}

}  // namespace

Console::Console(Terminal& terminal, Keyboard& keyboard, Clock& clock, Signals& signals)
    : terminal_(terminal), keyboard_(keyboard), clock_(clock), signals_(signals) {
    signals_.setAttention(&attention_);
}

// signals_ is only borrowed and may live on, so it must let go of attention_ before that member is
// gone.
Console::~Console() {
    stopSecondTick();
    signals_.setAttention(nullptr);
}

void Console::clearScreen() {
    step();
    screen_.clear();
    placeCursor();
}

void Console::setColour(int foreground, int background) {
    step();
    ColourPair colour{foreground, background};
    if (!isValidColour(colour)) throw RunStop::failure(Failure::IllegalFunctionCall);
    screen_.setColour(colour);
}

void Console::moveCursor(int row, int column) {
    step();
    screen_.moveCursor(row, column);
    placeCursor();
}

void Console::setCursorVisible(bool visible) {
    step();
    screen_.setCursorVisible(visible);
    changed();
}

void Console::putText(std::string_view text) {
    step();
    if (text.size() <= static_cast<std::size_t>(screen_.room())) {
        screen_.putRun(text);
        sendText(text);
        changed();
        return;
    }
    // Text too long for the room left starts on a fresh line, unless the cursor is already at the
    // start of one.
    if (screen_.cursorColumn() != 1) {
        lineEnd();
    }
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Tested before a character is put, not after: 100 characters go out as pieces of 80 and
        // 20, and a text that ends in column 80 ends no line by itself.
        if (screen_.cursorColumn() > Screen::columns) {
            sendText(text.substr(pieceStart, i - pieceStart));
            lineEnd();
            pieceStart = i;
        }
        screen_.putChar(static_cast<std::uint8_t>(text[i]));
    }
    sendText(text.substr(pieceStart));
    changed();
}

// In Screen mode the terminal gets the text through show, from the model, so sending it here as
// well would print it twice.
void Console::sendText(std::string_view piece) {
    if (piece.empty() || mode_ == OutputMode::Screen) return;
    terminal_.text(piece, screen_.colour());
    lineOpen_ = true;
}

void Console::putTextAt(int row, int column, ColourPair colour, std::string_view text) {
    step();
    bool fits =
        column >= 1 && text.size() <= static_cast<std::size_t>(Screen::columns - column + 1);
    if (!fits || !isValidColour(colour)) throw RunStop::failure(Failure::IllegalFunctionCall);
    drawAt(row, column, colour, text);
}

ScreenField Console::openField(int row, int column, int width, ColourPair colour) const {
    bool valid = row >= 1 && row <= Screen::rows && column >= 1 && width >= 0 &&
                 column + width - 1 <= Screen::columns && isValidColour(colour);
    if (!valid) throw RunStop::failure(Failure::IllegalFunctionCall);
    return ScreenField(row, column, width, colour);
}

// Needs no check of its own: openField has tested place and colour, and the cut to the width keeps
// a longer text inside them.
void Console::putField(const ScreenField& field, std::string_view text) {
    step();
    drawAt(field.row_, field.column_, field.colour_,
           text.substr(0, static_cast<std::size_t>(field.width_)));
}

void Console::drawAt(int row, int column, ColourPair colour, std::string_view text) {
    screen_.moveCursor(row, column);
    screen_.setColour(colour);
    screen_.putRun(text);
    // The first drawing must enter the screen, and an open line must be dropped, since this text
    // has no place in it; placeCursor does both. Otherwise showing the model is enough.
    if (mode_ == OutputMode::Lines || lineOpen_) {
        placeCursor();
    } else {
        changed();
    }
}

void Console::putLine(std::string_view text) {
    putText(text);
    lineEnd();
    changed();
}

void Console::putWholeLine(std::string_view text) {
    if (screen_.cursorColumn() != 1) lineEnd();
    // Set after the line end above, which must reach the terminal, and lowered before the one
    // below. In between, 200 characters wrap twice in the model but are one line in a log.
    wholeLine_ = true;
    putText(text);
    wholeLine_ = false;
    lineEnd();
    changed();
}

void Console::closingLine(std::string_view text) {
    if (mode_ == OutputMode::Screen) terminal_.closingLine(text);
}

void Console::putNumber(long long value) {
    putText(numberText(value) + " ");
}

void Console::startSecondTick(TickHandler handler) {
    tickHandler_ = std::move(handler);
    nextTickAt_ = clock_.steadyMillis() + tickMillis;
}

void Console::stopSecondTick() {
    tickHandler_ = nullptr;
}

void Console::refresh() {
    if (mode_ == OutputMode::Screen) terminal_.show(screen_, true);
}

void Console::takeAttention(bool tickNow) {
    // Lowered before the signals are read: one that arrives meanwhile raises it again and is seen
    // at the next step, where lowering it afterwards could lose it.
    attention_.store(false, std::memory_order_relaxed);
    if (int signalNumber = signals_.take()) throw RunStop::signal(signalNumber);
    Redraw redraw = signals_.takeRedraw();
    if (redraw != Redraw::None && mode_ == OutputMode::Screen) terminal_.drawAnew(redraw);
    refresh();
    // lastStep comes with tickNow set and runs the handler even when it is not due. A handler that
    // itself takes steps must not be entered again.
    if (!tickHandler_ || (!tickNow && !tickIsDue()) || inTickHandler_) return;
    // Due a second after it last ran, not on a fixed beat: a long step
    // delays the next tick rather than bunching them.
    nextTickAt_ = clock_.steadyMillis() + tickMillis;
    inTickHandler_ = true;
    // A destructor lowers the flag, so a handler that throws does not block later ticks.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inTickHandler_};
    tickHandler_();
}

void Console::lineEnd() {
    screen_.lineEnd();
    if (wholeLine_) return;
    if (mode_ != OutputMode::Screen) terminal_.endLine();
    lineOpen_ = false;
}

void Console::placeCursor() {
    if (mode_ == OutputMode::Lines) {
        // Asked once, for mode_ is no longer Lines afterwards; the answer settles how output goes
        // for the rest of the run.
        mode_ = terminal_.enterScreen() ? OutputMode::Screen : OutputMode::ScreenAsLines;
    } else if (lineOpen_) {
        terminal_.dropLine();
    }
    lineOpen_ = false;
    changed();
}

void Console::changed() {
    if (mode_ == OutputMode::Screen) terminal_.show(screen_, false);
}

}  // namespace tally
