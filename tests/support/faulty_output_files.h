// Real bulletin files with faults made on demand: a full disk at the n-th
// write, a file that cannot take its place, something done as a file is
// made or the directory is held.
#pragma once

#include <functional>
#include <memory>

#include "files/replacement_file.h"

namespace tally::testing {

class FaultyOutputFiles : public OutputFiles {
  public:
    // The n-th write of all (counting from 1) fails with a full disk; 0: none.
    int failingWrite = 0;
    // The n-th file made (counting from 1) cannot replace its target; 0: none.
    int refusingReplace = 0;
    // The n-th file made (counting from 1) fails its flush with a disk
    // error; 0: none.
    int failingClose = 0;
    // Runs before each file is made.
    std::function<void()> onMake;
    // Runs while both bulletin files are flushed.
    std::function<void()> onCloseBoth;
    // Runs as both bulletin files are let go, in their places.
    std::function<void()> onRelease;
    // Instead of holding the directory, when set.
    std::function<Failure()> onHold;

    std::unique_ptr<OutputFile> make() override;
    std::array<Failure, 2> closeBoth(OutputFile& first, OutputFile& second) override {
        if (onCloseBoth) onCloseBoth();
        return real_.closeBoth(first, second);
    }
    void releaseBoth(std::unique_ptr<OutputFile> first,
                     std::unique_ptr<OutputFile> second) override {
        if (onRelease) onRelease();
        real_.releaseBoth(std::move(first), std::move(second));
    }
    Failure holdDirectory(const std::string& path, std::unique_ptr<OutputDirectory>& held,
                          std::string& holder) override;
    Failure flushDirectoryOf(const std::string& path) override {
        return real_.flushDirectoryOf(path);
    }
    std::vector<LeftBehind> takeLeftBehind() override { return real_.takeLeftBehind(); }

  private:
    class Faulty;

    ReplacementFiles real_;
    int writes_ = 0;
    int made_ = 0;
};

}  // namespace tally::testing
