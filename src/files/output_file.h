// A bulletin file being written. It replaces the file of its name only when
// it is complete: until then the new text is in a file of its own, and the
// old bulletin stays as it was. Every operation but restore returns what
// went wrong, or Failure::None.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"

namespace tally {

// What restore could not undo: why, and where the old file is kept instead
// (its temporary name); Failure::None where all is as it was.
struct Restored {
    Failure failure = Failure::None;
    std::string oldFileAt;
};

// A temporary file that could not be removed at the end of a run, and why.
struct LeftBehind {
    std::string path;
    std::string reason;
};

class OutputFile {
  public:
    virtual ~OutputFile() = default;

    // A new, locked file beside `path`, which it will replace.
    virtual Failure create(const std::string& path) = 0;
    virtual Failure write(std::string_view bytes) = 0;
    // Flushes the file to the disk and closes it.
    virtual Failure close() = 0;
    // Puts the closed file in the place of `path`. The file it displaces is
    // kept aside until this object goes, so that restore can put it back.
    virtual Failure replace() = 0;
    // Undoes replace: the displaced file is back under its name (or, where
    // there was none, the new file is gone). It runs on the way to the
    // report of the failure that made it needed, which adds what it could
    // not undo: an old file it cannot put back stays under its temporary
    // name, which it says.
    virtual Restored restore() = 0;
};

// A run's hold on the directory that receives its bulletins: while it is
// held, no other run replaces bulletins there. Released when it goes.
class OutputDirectory {
  public:
    virtual ~OutputDirectory() = default;
    // Flushes the directory's names to the disk, after the files were renamed.
    virtual Failure flush() = 0;
};

// Makes the output files of a run: the real ones, or a test's.
class OutputFiles {
  public:
    virtual ~OutputFiles() = default;
    virtual std::unique_ptr<OutputFile> make() = 0;
    // Closes both files as each close() does, flushing them at the same
    // time where the system lets it; returns each one's failure. Here, one
    // after the other.
    virtual std::array<Failure, 2> closeBoth(OutputFile& first, OutputFile& second) {
        Failure firstFailure = first.close();
        return {firstFailure, second.close()};
    }
    // Lets both files go, as their destructors do: a replaced file's old
    // text is removed then. One after the other: removing a bulletin's few
    // kilobytes takes less than a thread to do it beside the other.
    virtual void releaseBoth(std::unique_ptr<OutputFile> first,
                             std::unique_ptr<OutputFile> second) {
        first.reset();
        second.reset();
    }
    // Takes the hold on the directory of the file `path`: Failure::None with
    // `held` set, or with `held` empty and `holder` saying who has it while
    // another run holds it.
    virtual Failure holdDirectory(const std::string& path, std::unique_ptr<OutputDirectory>& held,
                                  std::string& holder) = 0;
    // Flushes the names of the directory of the file `path` to the disk.
    virtual Failure flushDirectoryOf(const std::string& path) = 0;
    // The temporary files that the files made could not remove as they
    // went, since the last call; for the run's warnings.
    virtual std::vector<LeftBehind> takeLeftBehind() { return {}; }
};

}  // namespace tally
