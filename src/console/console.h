// Console is the program's only way to the screen, the keyboard, the clock and
// the signals. It keeps the 25 x 80 cell model, which is the truth that
// cellChar reads and the terminal shows, and it runs the once-a-second tick
// at step boundaries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/devices.h"
#include "console/screen.h"
#include "core/run_stop.h"
#include "core/waiting.h"

namespace tally {

// A place on the screen that is written again and again, such as the status
// screen's name field: checked once when it is opened, then each write is
// two copies.
class ScreenField {
    friend class Console;
    ScreenField(int row, int column, int width, ColourPair colour)
        : row_(row), column_(column), width_(width), colour_(colour) {}

    int row_;
    int column_;
    int width_;
    ColourPair colour_;
};

// How the console's output reaches the terminal: lines as they come until
// the screen is first cleared or the cursor placed, then the screen, which
// the terminal either draws or, unable to, shows as the lines that end.
enum class OutputMode : std::uint8_t { Lines, Screen, ScreenAsLines };

class Console final : public Waiting {
  public:
    using TickHandler = std::function<void()>;

    Console(Terminal& terminal, Keyboard& keyboard, Clock& clock, Signals& signals);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    void clearScreen();
    void setColour(int foreground, int background);
    void moveCursor(int row, int column);
    void setCursorVisible(bool visible);
    void putText(std::string_view text);
    void putLine(std::string_view text);
    // As putLine, but printed as lines uncut: a path or a reason in a log
    // must not break at column 80. The cell model wraps it as any text.
    void putWholeLine(std::string_view text);
    // After the screen is given back: one line that says how the run ended,
    // for whoever watched it. Only a terminal that drew the screen prints it.
    void closingLine(std::string_view text);
    void putNumber(long long value);
    // Absolute drawing: moveCursor, setColour and putText in one, shown on
    // the screen but never in sequential output. For the status screen and
    // the windows, whose fields change as the scan goes on.
    void putTextAt(int row, int column, ColourPair colour, std::string_view text);
    // A field of `width` cells from (row, column) in `colour`; failure 5 if
    // it does not fit on its row.
    ScreenField openField(int row, int column, int width, ColourPair colour) const;
    // putTextAt of the field's place and colour; `text` fills the field.
    void putField(const ScreenField& field, std::string_view text);
    std::uint8_t cellChar(int row, int column) const { return screen_.cellChar(row, column); }

    std::string pollKey() { return keyboard_.pollKey(); }
    void openKeyboard() { keyboard_.open(); }
    double clockSeconds() override { return clock_.secondsSinceMidnight(); }
    // When the run's figures were made, and the steady clock that times a stage.
    std::int64_t unixSeconds() { return clock_.unixSeconds(); }
    double steadySeconds() { return clock_.steadySeconds(); }
    std::string localMinute(std::int64_t unixSeconds) { return clock_.localMinute(unixSeconds); }
    int utcOffset(std::int64_t unixSeconds) { return clock_.utcOffset(unixSeconds); }
    void startSecondTick(TickHandler handler);
    void stopSecondTick();
    bool isMonochrome() const { return terminal_.isMonochrome(); }

    // A step boundary of the main flow: takes a pending signal or a due tick.
    void step() override {
        if (attention_.load(std::memory_order_relaxed) || tickIsDue()) takeAttention(false);
    }
    void lastStep() override { takeAttention(true); }
    // Past the point of no return, where Escape no longer stops the run: a
    // signal that has arrived still ends it, as that signal.
    void takeSignal() {
        if (int signalNumber = signals_.take()) throw RunStop::signal(signalNumber);
    }
    // The ending signal that has arrived, if any (0), taken without a throw:
    // for the report of a run that a failed call has already ended.
    int takeSignalNumber() { return signals_.take(); }
    void pauseBriefly() override { clock_.pauseBriefly(); }
    // Shows the model now, before a wait and at the end of a run.
    void refresh();
    // False when nobody watches the output: readability waits are skipped.
    bool hasViewer() const { return terminal_.hasViewer(); }

    const Screen& screen() const { return screen_; }

  private:
    bool tickIsDue() { return tickHandler_ && clock_.steadyMillis() >= nextTickAt_; }
    void takeAttention(bool tickNow);
    void lineEnd();
    // A cleared screen or a placed cursor: the screen mode from the first on.
    void placeCursor();
    void sendText(std::string_view piece);
    // Absolute drawing of text known to fit, in a colour known to be valid.
    void drawAt(int row, int column, ColourPair colour, std::string_view text);
    void changed();

    Terminal& terminal_;
    Keyboard& keyboard_;
    Clock& clock_;
    Signals& signals_;
    Screen screen_;
    Attention attention_{false};
    TickHandler tickHandler_;
    std::int64_t nextTickAt_ = 0;  // steady milliseconds
    bool inTickHandler_ = false;
    OutputMode mode_ = OutputMode::Lines;
    bool lineOpen_ = false;   // text went to the terminal since the last line end
    bool wholeLine_ = false;  // the wraps of this line end no line of the terminal
};

}  // namespace tally
