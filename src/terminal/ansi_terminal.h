// Output for a real terminal. Lines go out as ordinary lines, so they stay
// in the scrollback. In the screen, the cell model is drawn at the top left
// with cursor addressing, only changed cells, at most about 30 refreshes a
// second; on a terminal of 24 rows the bottom line takes row 24. A terminal
// smaller than 80 x 24 when the screen is entered goes on with whole lines;
// one that is made smaller while drawing shows nothing until it is large
// enough again, and is then drawn anew. Nothing is drawn while the run is in
// the background.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ansi/frame_renderer.h"
#include "console/devices.h"
#include "terminal/system_clock.h"

namespace tally {

class AnsiTerminal : public Terminal {
  public:
    // What the terminal session writes when the run ends or stops: the
    // attributes reset and the cursor shown.
    static constexpr std::string_view leavingBytes = "\x1b[0m\x1b[?25h";

    // Refreshes are paced by `steady`, in milliseconds.
    AnsiTerminal(int fd, bool monochrome, std::function<std::int64_t()> steady = steadyMillis);
    AnsiTerminal(const AnsiTerminal&) = delete;
    AnsiTerminal& operator=(const AnsiTerminal&) = delete;

    void text(std::string_view cp437, ColourPair colour) override;
    void endLine() override;
    void dropLine() override;
    bool enterScreen() override;
    void show(const Screen& screen, bool urgent) override;
    void drawAnew(Redraw why) override;
    void closingLine(std::string_view cp437) override;
    bool isMonochrome() const override { return monochrome_; }
    bool hasViewer() const override { return true; }

  private:
    enum class Mode : std::uint8_t {
        Lines,       // before the screen
        WholeLines,  // the screen on a terminal too small for it
        Drawing,
        TooSmall,  // made smaller than the screen while drawing
    };

    // How the screen sits on the terminal as large as it is now; nothing
    // when it is too small.
    std::optional<RowFit> rowFit() const;
    // Drawing with the fit of the terminal's size now, or TooSmall.
    void fitToSize();

    int fd_;
    bool monochrome_;
    std::function<std::int64_t()> steady_;
    Mode mode_ = Mode::Lines;
    RowFit fit_ = RowFit::AllRows;
    ColourPair shownColour_ = terminalColours;
    std::string heldLine_;  // the open line's text, held while only whole lines show
    std::optional<Screen> lastFrame_;
    std::int64_t nextFrameAt_ = 0;  // steady milliseconds
};

}  // namespace tally
