/*
 * Records what a console shows and feeds it scripted input, on a time that moves only when
 * advanced. The keyboard holds a reference to the clock, so a loop that waits by pausing reaches
 * later keys without real delay. A signal or redraw is stored first and then raises the attention
 * flag; taking it clears the stored value, not the flag.
 */
#include "support/fake_devices.h"

#include "core/cp437.h"
#include "figures/run_figures.h"

namespace tally::testing {

void FakeTerminal::text(std::string_view cp437, ColourPair colour) {
    openLine += cp437ToUtf8(cp437);
    if (!cp437.empty()) lineColours.push_back(colour);
}

bool FakeTerminal::enterScreen() {
    enteredScreen = true;
    if (!draws) openLine.clear();
    return draws;
}

void FakeTerminal::endLine() {
    lines.push_back(openLine);
    openLine.clear();
}

void FakeTerminal::show(const Screen& screen, bool urgent) {
    lastFrame = screen;
    if (urgent) ++urgentFrames;
    if (onFrame) onFrame(screen);
}

void FakeClock::advance(double seconds) {
    // The added half rounds to the nearest millisecond, so 0.01 gives 10 even if the product falls
    // just short.
    elapsedMillis_ += static_cast<long long>(seconds * 1000 + 0.5);
}

std::string FakeClock::localMinute(std::int64_t unixSeconds) {
    std::string minute = utcTimestamp(unixSeconds).substr(0, 16);
    minute[10] = ' ';
    return minute;
}

double FakeClock::now() const {
    // Wraps at midnight: a 12:00 start plus 13 hours gives 3600.
    return static_cast<double>((startMillis_ + elapsedMillis_) % (86400 * 1000)) / 1000;
}

void FakeSignals::setAttention(Attention* attention) {
    attention_ = attention;
    // A signal delivered before there was a flag to raise raises it now.
    if (attention_ != nullptr && signal_ != 0) attention_->store(true);
}

std::string FakeKeyboard::pollKey() {
    // Only the front key is looked at, so keys leave in the order typed, whatever their times.
    if (keys_.empty() || keys_.front().at > clock_.elapsed() + 1e-9) return "";
    std::string key = keys_.front().key;
    keys_.pop_front();
    ++keysTaken;
    return key;
}

void FakeSignals::deliver(int number) {
    signal_ = number;
    raise();
}

void FakeSignals::deliverRedraw(Redraw why) {
    // A pending resize is kept when a continue follows it.
    if (redraw_ != Redraw::Resized) redraw_ = why;
    raise();
}

void FakeSignals::raise() {
    if (attention_ != nullptr) attention_->store(true);
}

std::vector<std::string> screenRows(const Screen& screen) {
    std::vector<std::string> rows;
    for (int row = 1; row <= Screen::rows; ++row) {
        std::string text;
        for (int column = 1; column <= Screen::columns; ++column) {
            text += cp437Glyph(screen.cellChar(row, column));
        }
        rows.push_back(text);
    }
    return rows;
}

std::string cellCodes(const Screen& screen, int row, int first, int last) {
    std::string codes;
    for (int column = first; column <= last; ++column) {
        codes += static_cast<char>(screen.cellChar(row, column));
    }
    return codes;
}

}  // namespace tally::testing
