// Output for a real terminal. Sequential text goes out as ordinary lines, so
// it stays in the scrollback. From the first cleared screen or placed cursor
// on, the cell model is drawn at the top left with cursor addressing, only
// changed cells, at most about 30 refreshes a second. A terminal smaller than
// 80 x 25 keeps to sequential lines; one that is made smaller while drawing
// shows nothing until it is large enough again, and is then drawn anew.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "console/devices.h"
#include "platform/system_clock.h"

namespace tally {

class AnsiTerminal : public Terminal {
  public:
    // The terminal session resets the screen's attributes when it ends.
    // Refreshes are paced by `steady`, in milliseconds.
    AnsiTerminal(int fd, bool monochrome, std::function<std::int64_t()> steady = steadyMillis);
    AnsiTerminal(const AnsiTerminal&) = delete;
    AnsiTerminal& operator=(const AnsiTerminal&) = delete;

    void text(std::string_view cp437, ColourPair colour) override;
    void lineEnd() override;
    void cursorPlaced() override;
    void frame(const Screen& screen, bool urgent) override;
    bool isMonochrome() const override { return monochrome_; }
    bool hasViewer() const override { return true; }

  private:
    bool fitsScreen() const;

    int fd_;
    bool monochrome_;
    std::function<std::int64_t()> steady_;
    ColourPair shownColour_ = terminalColours;
    bool absolute_ = false;
    bool placed_ = false;      // a cursor was placed on a terminal too small to draw on
    bool tooSmall_ = false;    // resized below 80 x 25 while drawing
    std::string pendingLine_;  // then text waits for its line end
    std::optional<Screen> lastFrame_;
    std::int64_t nextFrameAt_ = 0;  // steady milliseconds
};

}  // namespace tally
