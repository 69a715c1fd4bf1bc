#include "console/status_window.h"

#include <string>

#include "console/conversions.h"
#include "console/product.h"

namespace tally {

namespace {

constexpr char lightShade = '\xb0';
constexpr char fullBlock = '\xdb';
constexpr int trackLength = 35;

std::string repeated(int count, char c) {
    return repeatChar(count, c);
}

}  // namespace

StatusWindow::StatusWindow(Console& console, const ColourScheme& scheme, std::int16_t nodeNumber)
    : console_(console), scheme_(scheme), nodeNumber_(nodeNumber) {}

void StatusWindow::put(int row, int column, ColourPair colour, std::string_view text) {
    console_.putTextAt(row, column, colour, text);
}

void StatusWindow::openStatusWindow(int fieldWidth, std::string_view noun) {
    fieldWidth_ = fieldWidth;
    console_.clearScreen();
    console_.setCursorVisible(false);
    drawTitleBox();
    for (int row = 4; row <= 24; ++row) put(row, 1, scheme_.backdrop, repeated(80, lightShade));
    drawStatusLine();
    drawWindow(noun);
}

void StatusWindow::drawTitleBox() {
    int gap = 76 - static_cast<int>(makerNotice.size()) - static_cast<int>(versionText.size());
    std::string headerLine =
        " " + std::string(versionText) + blanks(gap) + std::string(makerNotice) + " ";
    put(1, 1, scheme_.titleBox, "\xda" + repeated(78, '\xc4') + "\xbf");
    put(2, 1, scheme_.titleBox, "\xb3" + headerLine + "\xb3");
    put(3, 1, scheme_.titleBox, "\xc0" + repeated(78, '\xc4') + "\xd9");
}

void StatusWindow::drawStatusLine() {
    put(25, 1, scheme_.statusLine, blanks(80));
    put(25, 1, scheme_.keyLabel, "ESC");
    console_.setColour(scheme_.statusLine.foreground, scheme_.statusLine.background);
    console_.putText("-Abort");
    int labelLength = static_cast<int>(makerLabel.size());
    put(25, 80 - labelLength + 1, scheme_.statusLine, makerLabel);
    std::string node = "Node:" + numberText(static_cast<long long>(nodeNumber_));
    int offset = roundHalfEven((71.0 - static_cast<double>(node.size()) - labelLength) / 2);
    put(25, 9 + offset, scheme_.statusLine, node);
}

void StatusWindow::drawWindow(std::string_view noun) {
    put(8, 19, scheme_.windowFrame, "\xd5" + repeated(41, '\xcd') + "\xb8");
    for (int row = 9; row <= 14; ++row) {
        put(row, 19, scheme_.windowFrame, "\xb3" + blanks(41) + "\xb3");
    }
    put(15, 19, scheme_.windowFrame, "\xd4" + repeated(41, '\xcd') + "\xbe");
    for (int row = 9; row <= 15; ++row) put(row, 62, scheme_.shadow, repeated(2, lightShade));
    put(16, 21, scheme_.shadow, repeated(43, lightShade));

    std::string title = " Scanning " + std::string(noun) + " ";
    put(8, (80 - static_cast<int>(title.size())) / 2, scheme_.windowTitle, title);
    progressColumn_ = (80 - trackLength) / 2;
    put(10, progressColumn_, scheme_.windowText, repeated(trackLength, lightShade));
    int labelColumn = (80 - (16 + fieldWidth_)) / 2;
    put(13, labelColumn, scheme_.windowText, "Last processed: ");
    lastProcessedColumn_ = labelColumn + 16;
    nameField_ = console_.openField(13, lastProcessedColumn_, fieldWidth_, scheme_.windowText);
}

void StatusWindow::redrawProgress(std::int32_t done, std::int32_t total) {
    int blocks = static_cast<int>(std::int64_t{done} * trackLength / total);
    progressTotal_ = total;
    // blocks + 1 needs done * 35 >= (blocks + 1) * total.
    nextProgressDone_ = (std::int64_t{blocks + 1} * total + trackLength - 1) / trackLength;
    if (blocks == progressBlocks_) return;
    put(10, progressColumn_, scheme_.windowText, repeated(blocks, fullBlock));
    progressBlocks_ = blocks;
}

void StatusWindow::showLastProcessed(std::string_view name) {
    auto width = static_cast<std::size_t>(fieldWidth_);
    if (name.size() >= width) {
        console_.putField(*nameField_, name);
        return;
    }
    console_.putField(*nameField_,
                      std::string(name) + blanks(fieldWidth_ - static_cast<int>(name.size())));
}

}  // namespace tally
