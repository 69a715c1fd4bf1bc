#include "support/reference_line.h"

namespace tally {

BulletinLine& BulletinLine::put(int column, ColourCode colour, std::string_view text) {
    if (column > width_ && !runs_.empty()) {
        runs_.back().text.append(static_cast<std::size_t>(column - width_), ' ');
        width_ = column;
    }
    if (runs_.empty() || std::string_view(runs_.back().colour) != std::string_view(colour)) {
        runs_.push_back({colour, {}});
    }
    runs_.back().text += text;
    width_ += static_cast<int>(text.size());
    return *this;
}

BulletinLine& BulletinLine::clearingScreen() {
    clearsScreen_ = true;
    return *this;
}

std::string BulletinLine::scr() const {
    std::string bytes(clearsScreen_ ? clearScreenCode : "");
    for (const Run& run : runs_) {
        bytes += std::string_view(run.colour);
        bytes += run.text;
    }
    return bytes;
}

std::string BulletinLine::bbs() const {
    std::string bytes(clearsScreen_ ? clearScreenCode : "");
    for (const Run& run : runs_) bytes += run.text;
    return bytes;
}

}  // namespace tally
