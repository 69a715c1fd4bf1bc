// The full-screen status display of the catalogue scan: a title box, a
// shaded backdrop, the status line with the abort key and the node number,
// and the "Scanning" window with its progress bar and the name of the last
// entry counted. Drawn once through the console, then updated per entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/colour_scheme.h"
#include "console/console.h"

namespace tally {

class StatusWindow {
  public:
    StatusWindow(Console& console, const ColourScheme& scheme, std::int16_t nodeNumber);

    void openStatusWindow(int fieldWidth, std::string_view noun);
    // done: 1-based number of the entry just read, of total (at least 1).
    // Called for every entry: the bar's length is worked out only when done
    // reaches the next entry that can lengthen it.
    void showProgress(std::int32_t done, std::int32_t total) {
        if (total == progressTotal_ && done < nextProgressDone_) return;
        redrawProgress(done, total);
    }
    void showLastProcessed(std::string_view name);

  private:
    void put(int row, int column, ColourPair colour, std::string_view text);
    void drawTitleBox();
    void drawStatusLine();
    void drawWindow(std::string_view noun);
    void redrawProgress(std::int32_t done, std::int32_t total);

    Console& console_;
    const ColourScheme& scheme_;
    std::int16_t nodeNumber_;
    int fieldWidth_ = 12;
    int progressColumn_ = 22;
    int lastProcessedColumn_ = 42;
    std::optional<ScreenField> nameField_;
    int progressBlocks_ = 0;
    std::int32_t progressTotal_ = 0;
    std::int64_t nextProgressDone_ = 0;  // the first done that gives more blocks
};

}  // namespace tally
