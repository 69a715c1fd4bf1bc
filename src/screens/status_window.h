// The full-screen status display of the catalogue scan: a title box, a
// shaded backdrop, the status line with the abort key and the node number,
// and the "Scanning" window with its progress bar and the name of the last
// entry counted. Drawn once through the console, then brought up to date
// after each block of entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "host/scan_progress.h"
#include "screens/colour_scheme.h"

namespace tally {

class StatusWindow final : public ScanProgress {
  public:
    StatusWindow(Console& console, const ColourScheme& scheme, std::int16_t nodeNumber);

    // Draws the whole display and shows it at once.
    void open();
    void scanned(std::int32_t done, std::int32_t total, std::string_view lastCounted) override;
    void waiting() override { console_.refresh(); }

  private:
    void put(int row, int column, ColourPair colour, std::string_view text);
    void drawTitleBox();
    void drawStatusLine();
    void drawWindow();
    void showProgress(std::int32_t done, std::int32_t total);

    Console& console_;
    ColourScheme scheme_;  // a copy, so that a temporary scheme may be passed
    std::int16_t nodeNumber_;
    std::optional<ScreenField> nameField_;
    int progressBlocks_ = 0;
};

}  // namespace tally
