// The real OutputFile: written under an unpredictable name in the target's
// directory (created exclusively, never through a symlink), locked while it
// is written, renamed over the target when complete with the target's
// permission bits, and removed if the run ends before that.
#pragma once

#include "platform/output_file.h"

namespace tally {

class ReplacementFile : public OutputFile {
  public:
    ReplacementFile() = default;
    ~ReplacementFile() override;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    int create(const std::string& path) override;
    int write(std::string_view bytes) override;
    int close() override;
    int replace() override;

  private:
    int fd_ = -1;
    std::string path_;
    std::string temporaryPath_;
};

class ReplacementFiles : public OutputFiles {
  public:
    std::unique_ptr<OutputFile> make() override { return std::make_unique<ReplacementFile>(); }
};

}  // namespace tally
