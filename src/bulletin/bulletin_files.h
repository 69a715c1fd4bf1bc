// The two bulletin files, open together while the bulletin is written, and
// the hold on their directory from before the first is created until both
// have replaced the old ones. Each operation runs under its guard.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bulletin_lines.h"
#include "core/file_guard.h"
#include "core/waiting.h"
#include "files/dos_names.h"
#include "files/output_file.h"

namespace tally {

// What becomes final with the new pair, once its names are on the disk and
// before the companions take their places: the history's record. A failure
// is a RunStop, and the old pair is given back first.
class PairCommitment {
  public:
    virtual ~PairCommitment() = default;
    virtual void commit() = 0;
};

class BulletinFiles {
  public:
    // Waits a few seconds while another run holds the directory.
    BulletinFiles(Waiting& waiting, const DosNames& names, OutputFiles& outputFiles,
                  const std::string& baseName);

    // The colour bulletin's line first, then the plain one's.
    void writeBulletinLine(const BulletinLine& line);
    // A file beside the bulletin, at `path` of this machine (not a DOS
    // name): written whole and flushed now, put in place after the pair.
    // Its reports name it `displayName`.
    void addCompanion(const std::string& displayName, const std::string& path,
                      std::string_view contents);
    // All files or none: when one cannot take its place, or the directory
    // cannot keep the new names, those already in place give theirs back.
    // The step boundary after the flushes is the last at which the run can
    // still be stopped with the old files in place.
    void closeAndReplace(StepBoundary& steps, PairCommitment* commitment = nullptr);

  private:
    struct Companion {
        std::string displayName;
        std::string path;
        std::unique_ptr<OutputFile> file;
    };

    void replaceCompanions();
    // Every file in place gives its place back, and the run ends with
    // `failure` of the operation on `path`.
    [[noreturn]] void undo(const FileGuard& guard, const std::string& path, Failure failure);
    // Puts back the pair (and, with `companions`, the companions): what
    // could not be undone, for the report's note; "" where all could.
    std::string restoreFiles(bool companions);
    void commitPair(PairCommitment& commitment);
    // The bulletin directory's too unless the pair was committed.
    void flushDirectories(bool bulletinDirectory);

    OutputFiles& outputFiles_;
    std::string scrName_;
    std::string bbsName_;
    std::string scrPath_;  // of this machine
    std::string bbsPath_;
    std::unique_ptr<OutputDirectory> directory_;
    std::unique_ptr<OutputFile> scr_;
    std::unique_ptr<OutputFile> bbs_;
    std::vector<Companion> companions_;
};

}  // namespace tally
