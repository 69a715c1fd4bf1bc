// Fakes of the console's devices: a terminal that records what it was shown,
// a keyboard with keys scripted against a fake clock, that clock, and
// signals delivered by the test.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/devices.h"
#include "console/screen.h"

namespace tally::testing {

class FakeTerminal : public Terminal {
  public:
    void text(std::string_view cp437, ColourPair colour) override;
    void endLine() override;
    void dropLine() override { openLine.clear(); }
    bool enterScreen() override;
    void show(const Screen& screen, bool urgent) override;
    void drawAnew(Redraw why) override { redraws.push_back(why); }
    void closingLine(std::string_view cp437) override { closing = std::string(cp437); }
    bool isMonochrome() const override { return monochrome; }
    bool hasViewer() const override { return viewer; }

    // The finished lines as sequential output would show them.
    std::vector<std::string> lines;
    std::string openLine;
    std::vector<ColourPair> lineColours;  // the colour of each piece, in order
    std::optional<Screen> lastFrame;
    // Called with every frame: lets a test act while the screen is drawn.
    std::function<void(const Screen&)> onFrame;
    int urgentFrames = 0;
    std::vector<Redraw> redraws;
    std::optional<std::string> closing;
    bool enteredScreen = false;
    // False: a terminal too small for the screen, which goes on with lines.
    bool draws = true;
    bool monochrome = false;
    bool viewer = true;
};

class FakeClock : public Clock {
  public:
    double secondsSinceMidnight() override { return now(); }
    void pauseBriefly() override { advance(0.01); }
    std::int64_t steadyMillis() override { return elapsedMillis_; }
    // 2026-12-23 12:00:00 UTC at the start, then as the fake time passes.
    std::int64_t unixSeconds() override { return unixStart_ + elapsedMillis_ / 1000; }
    double steadySeconds() override { return elapsed(); }
    // The fake's local time is UTC.
    // Local time is UTC.
    std::string localMinute(std::int64_t unixSeconds) override;
    int utcOffset(std::int64_t) override { return 0; }
    void setUnixStart(std::int64_t seconds) { unixStart_ = seconds; }

    void advance(double seconds);
    void setTimeOfDay(double seconds) { startMillis_ = static_cast<long long>(seconds * 1000); }

    double now() const;
    double elapsed() const { return static_cast<double>(elapsedMillis_) / 1000; }

  private:
    // Whole milliseconds, so that ten seconds of pauses are exactly ten seconds.
    long long startMillis_ = 12 * 3600 * 1000;
    long long elapsedMillis_ = 0;
    std::int64_t unixStart_ = 1'798'027'200;
};

class FakeErrorStream : public ErrorStream {
  public:
    void write(std::string_view text) override { written += text; }

    std::string written;
};

class FakeKeyboard : public Keyboard {
  public:
    explicit FakeKeyboard(FakeClock& clock) : clock_(clock) {}

    std::string pollKey() override;
    void open() override { opened = true; }

    // A key that can be taken from `at` seconds of elapsed time on.
    void type(std::string key, double at = 0) { keys_.push_back({std::move(key), at}); }

    int keysTaken = 0;
    bool opened = false;

  private:
    struct ScriptedKey {
        std::string key;
        double at;
    };
    FakeClock& clock_;
    std::deque<ScriptedKey> keys_;
};

class FakeSignals : public Signals {
  public:
    void setAttention(Attention* attention) override;
    int take() override { return std::exchange(signal_, 0); }
    Redraw takeRedraw() override { return std::exchange(redraw_, Redraw::None); }

    // A signal arriving now: noted, and the console's attention raised.
    void deliver(int number);
    // A continue (Whole) or a resize arriving now.
    void deliverRedraw(Redraw why);

  private:
    void raise();

    Attention* attention_ = nullptr;
    int signal_ = 0;
    Redraw redraw_ = Redraw::None;
};

// The screen as 25 lines of UTF-8 text, trailing blanks kept.
std::vector<std::string> screenRows(const Screen& screen);
// The character codes of columns first to last of a row.
std::string cellCodes(const Screen& screen, int row, int first, int last);

}  // namespace tally::testing
