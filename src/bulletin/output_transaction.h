// What a run writes becomes final together: the bulletin pair, then what
// commits with it (the history's record), then the files beside it. Until
// the last is in place, a failure puts back every file already replaced
// and the run ends with its report.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bulletin_files.h"
#include "core/step_boundary.h"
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

// Where a companion takes its place: after what commits with the pair, or
// before it, so that a run which ends before the commit removes it and one
// that has committed never lacks it.
enum class Placement { AfterCommit, BeforeCommit };

class OutputTransaction {
  public:
    // `commitment`, where there is one, outlives the transaction.
    OutputTransaction(BulletinFiles& pair, OutputFiles& outputFiles,
                      PairCommitment* commitment = nullptr);

    // A file beside the bulletin, at `path` of this machine (not a DOS
    // name): written whole and flushed now, put in place after the pair.
    // Its reports name it `displayName`.
    void addCompanion(const std::string& displayName, const std::string& path,
                      std::string_view contents, Placement placement = Placement::AfterCommit);
    // All files or none: when one cannot take its place, or the directory
    // cannot keep the new names, those already in place give theirs back.
    // The step boundary after the flushes is the last at which the run can
    // still be stopped with the old files in place.
    void complete(StepBoundary& steps);

  private:
    struct Companion {
        std::string displayName;
        std::string path;
        std::unique_ptr<OutputFile> file;
        Placement placement;
    };

    void commitPair();
    void replaceCompanions(Placement placement);
    // The companions' directories, and the pair's unless it was committed.
    void flushDirectories();
    // Every file in place gives its place back, and the run ends with
    // `failure` of the operation on `path`.
    [[noreturn]] void undo(const FileGuard& guard, const std::string& path, Failure failure);

    BulletinFiles& pair_;
    OutputFiles& outputFiles_;
    PairCommitment* commitment_;
    std::vector<Companion> companions_;
};

}  // namespace tally
