// Output for a pipe, a file or a dumb terminal: only whole lines, as plain
// UTF-8 text ended by "\n". It draws no screen, and nobody is assumed to
// watch, so readability waits are skipped.
#pragma once

#include <string>

#include "console/devices.h"

namespace tally {

class PlainTerminal : public Terminal {
  public:
    explicit PlainTerminal(int fd) : fd_(fd) {}

    void text(std::string_view cp437, ColourPair colour) override;
    void endLine() override;
    void dropLine() override { line_.clear(); }
    bool enterScreen() override {
        dropLine();
        return false;
    }
    void show(const Screen&, bool) override {}
    void drawAnew(Redraw) override {}
    void closingLine(std::string_view) override {}
    bool isMonochrome() const override { return true; }
    bool hasViewer() const override { return false; }

  private:
    int fd_;
    std::string line_;
};

}  // namespace tally
