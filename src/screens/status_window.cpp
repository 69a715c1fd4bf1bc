/*
 * Draws the full-screen status display and keeps its progress bar and file name current. open()
 * paints the whole 80 x 25 screen and must run first, since it also creates the name field that
 * scanned() writes to. After that, scanned() touches only the bar and the field.
 */
#include "screens/status_window.h"

#include <string>

#include "core/conversions.h"
#include "core/product.h"
#include "screens/window_box.h"

namespace tally {

namespace {

constexpr char lightShade = '\xb0';
constexpr char fullBlock = '\xdb';
constexpr int trackLength = 35;
constexpr int trackColumn = (80 - trackLength) / 2;
// The catalogue's file names: up to 12 characters.
constexpr int nameWidth = 12;
constexpr std::string_view noun = "Files";
constexpr WindowBox scanningBox{8, 19, 41, 6};

}  // namespace

StatusWindow::StatusWindow(Console& console, const ColourScheme& scheme, std::int16_t nodeNumber)
    : console_(console), scheme_(scheme), nodeNumber_(nodeNumber) {}

void StatusWindow::put(int row, int column, ColourPair colour, std::string_view text) {
    console_.putTextAt(row, column, colour, text);
}

void StatusWindow::open() {
    console_.clearScreen();
    console_.setCursorVisible(false);
    drawTitleBox();
    // The backdrop fills rows 4 to 24 and would cover the window, so drawWindow() has to come
    // later.
    for (int row = 4; row <= 24; ++row) put(row, 1, scheme_.backdrop, repeatChar(80, lightShade));
    drawStatusLine();
    drawWindow();
    console_.refresh();
}

void StatusWindow::drawTitleBox() {
    // The frame leaves 78 columns, two of them the outer spaces. Texts of 10 and 30 characters
    // give a gap of 36: 1 + 10 + 36 + 30 + 1 = 78.
    int gap = 76 - static_cast<int>(makerNotice.size()) - static_cast<int>(versionText.size());
    std::string headerLine =
        " " + std::string(versionText) + blanks(gap) + std::string(makerNotice) + " ";
    put(1, 1, scheme_.titleBox, "\xda" + repeatChar(78, '\xc4') + "\xbf");
    put(2, 1, scheme_.titleBox, "\xb3" + headerLine + "\xb3");
    put(3, 1, scheme_.titleBox, "\xc0" + repeatChar(78, '\xc4') + "\xd9");
}

void StatusWindow::drawStatusLine() {
    put(25, 1, scheme_.statusLine, blanks(80));
    put(25, 1, scheme_.keyLabel, "ESC");
    console_.setColour(scheme_.statusLine.foreground, scheme_.statusLine.background);
    console_.putText("-Abort");
    int labelLength = static_cast<int>(makerLabel.size());
    put(25, 80 - labelLength + 1, scheme_.statusLine, makerLabel);
    std::string node = "Node:" + numberText(static_cast<long long>(nodeNumber_));
    // Centres the node text between "ESC-Abort", which takes columns 1 to 9, and the label at the
    // right edge. With a label of 20 and a node text of 7 characters, (71 - 7 - 20) / 2 = 22, so
    // it starts in column 31.
    int offset = roundHalfEven((71.0 - static_cast<double>(node.size()) - labelLength) / 2);
    put(25, 9 + offset, scheme_.statusLine, node);
}

void StatusWindow::drawWindow() {
    drawWindowFrame(console_, scanningBox, scheme_.windowFrame);
    drawWindowShadow(console_, scanningBox, scheme_.shadow, lightShade);
    drawWindowTitle(console_, scanningBox, scheme_.windowTitle,
                    " Scanning " + std::string(noun) + " ");
    put(10, trackColumn, scheme_.windowText, repeatChar(trackLength, lightShade));
    // 16 is the length of "Last processed: ". The label starts at (80 - 28) / 2 = 26 and the field
    // at 42.
    int labelColumn = (80 - (16 + nameWidth)) / 2;
    put(13, labelColumn, scheme_.windowText, "Last processed: ");
    nameField_ = console_.openField(13, labelColumn + 16, nameWidth, scheme_.windowText);
}

void StatusWindow::scanned(std::int32_t done, std::int32_t total, std::string_view lastCounted) {
    showProgress(done, total);
    if (!lastCounted.empty()) console_.putField(*nameField_, lastCounted);
}

void StatusWindow::showProgress(std::int32_t done, std::int32_t total) {
    // The product is formed in 64 bits, as done * 35 can exceed 32. It rounds down: 50 of 200
    // gives 8 blocks. `total` must not be 0.
    int blocks = static_cast<int>(std::int64_t{done} * trackLength / total);
    // Most files do not move the bar by a whole block, so nothing is redrawn for an unchanged
    // count.
    if (blocks == progressBlocks_) return;
    put(10, trackColumn, scheme_.windowText, repeatChar(blocks, fullBlock));
    progressBlocks_ = blocks;
}

}  // namespace tally
