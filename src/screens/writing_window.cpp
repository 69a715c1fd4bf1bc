#include "screens/writing_window.h"

#include <string>

#include "core/conversions.h"

namespace tally {

namespace {

void drawShadow(Console& console, ColourPair shadow) {
    std::string bottom;
    for (int column = 19; column <= 65; ++column) {
        bottom += static_cast<char>(console.cellChar(15, column));
    }
    for (int row = 14; row >= 11; --row) {
        for (int column : {64, 65}) {
            console.putTextAt(row, column, shadow,
                              std::string(1, static_cast<char>(console.cellChar(row, column))));
        }
    }
    console.putTextAt(15, 19, shadow, bottom);
}

void drawFrame(Console& console, ColourPair frame) {
    console.putTextAt(10, 17, frame, "\xd5" + repeatChar(45, '\xcd') + "\xb8");
    for (int row = 11; row <= 13; ++row) {
        console.putTextAt(row, 17, frame, "\xb3" + blanks(45) + "\xb3");
    }
    console.putTextAt(14, 17, frame, "\xd4" + repeatChar(45, '\xcd') + "\xbe");
}

}  // namespace

void drawWritingWindow(Console& console, const ColourScheme& scheme, std::string_view files) {
    drawShadow(console, scheme.shadow);
    drawFrame(console, scheme.windowFrame);
    constexpr std::string_view title = " Writing ";
    console.putTextAt(10, (80 - static_cast<int>(title.size())) / 2, scheme.windowTitle, title);
    std::string shown(files);
    if (shown.size() > 43) shown = "..." + shown.substr(shown.size() - 40);
    console.putTextAt(12, (80 - static_cast<int>(shown.size())) / 2, scheme.windowText, shown);
}

}  // namespace tally
