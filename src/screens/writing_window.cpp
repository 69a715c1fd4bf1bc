#include "screens/writing_window.h"

#include <string>

#include "screens/window_box.h"

namespace tally {

namespace {

// Over the middle of the status screen's window, its shadow across the
// window's bottom edge and the backdrop.
constexpr WindowBox writingBox{10, 17, 45, 3};

}  // namespace

void drawWritingWindow(Console& console, const ColourScheme& scheme, std::string_view files) {
    drawWindowShadow(console, writingBox, scheme.shadow, std::nullopt);
    drawWindowFrame(console, writingBox, scheme.windowFrame);
    drawWindowTitle(console, writingBox, scheme.windowTitle, " Writing ");
    std::string shown(files);
    if (shown.size() > 43) shown = "..." + shown.substr(shown.size() - 40);
    console.putTextAt(12, (80 - static_cast<int>(shown.size())) / 2, scheme.windowText, shown);
}

}  // namespace tally
