// A bulletin file being written. It replaces the file of its name only when
// it is complete: until then the new text is in a file of its own, and the
// old bulletin stays as it was. Every operation returns 0 or the failure
// number of what went wrong.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tally {

class OutputFile {
  public:
    virtual ~OutputFile() = default;

    // A new, locked file beside `path`, which it will replace.
    virtual int create(const std::string& path) = 0;
    virtual int write(std::string_view bytes) = 0;
    // Flushes the file to the disk and closes it.
    virtual int close() = 0;
    // Puts the closed file in the place of `path`.
    virtual int replace() = 0;
};

// Makes the output files of a run: the real ones, or a test's.
class OutputFiles {
  public:
    virtual ~OutputFiles() = default;
    virtual std::unique_ptr<OutputFile> make() = 0;
};

}  // namespace tally
