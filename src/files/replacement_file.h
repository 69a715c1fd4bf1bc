// The real OutputFile: written under an unpredictable name in the target's
// directory (created exclusively, never through a symlink), locked while it
// is written, given the owner, group and permission bits of the file it will
// replace, and removed if the run ends before it replaces it. It takes the
// target's place by exchanging the two names, so that the old file can be
// put back until the whole bulletin is in place.
#pragma once

#include <vector>

#include "files/output_file.h"

namespace tally {

// The temporary files that could not be removed, as the files of one run
// go, one after the other on the run's thread.
class LeftBehindFiles {
  public:
    void add(LeftBehind left);
    std::vector<LeftBehind> take();

  private:
    std::vector<LeftBehind> files_;
};

class ReplacementFile : public OutputFile {
  public:
    explicit ReplacementFile(LeftBehindFiles* leftBehind = nullptr) : leftBehind_(leftBehind) {}
    ~ReplacementFile() override;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    Failure create(const std::string& path) override;
    Failure write(std::string_view bytes) override;
    Failure close() override;
    Failure replace() override;
    Restored restore() override;

  private:
    // What replace did with the file that had the target's name.
    enum class Displaced { Nothing, KeptAside, Overwritten };

    int fd_ = -1;
    std::string path_;
    std::string temporaryPath_;  // the new file, or after replace the old one
    bool targetExists_ = false;
    Displaced displaced_ = Displaced::Overwritten;
    LeftBehindFiles* leftBehind_;
};

class ReplacementFiles : public OutputFiles {
  public:
    std::unique_ptr<OutputFile> make() override {
        return std::make_unique<ReplacementFile>(&leftBehind_);
    }
    // Each flush mostly waits for the device: two at once take little more
    // than one.
    std::array<Failure, 2> closeBoth(OutputFile& first, OutputFile& second) override;
    Failure holdDirectory(const std::string& path, std::unique_ptr<OutputDirectory>& held,
                          std::string& holder) override;
    Failure flushDirectoryOf(const std::string& path) override;
    std::vector<LeftBehind> takeLeftBehind() override { return leftBehind_.take(); }

  private:
    LeftBehindFiles leftBehind_;
};

}  // namespace tally
