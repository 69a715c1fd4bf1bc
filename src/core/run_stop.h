// RunStop is the one exception that ends a run early. It is thrown where the
// failure happens and caught once, by the driver, which shows the report that
// belongs to its kind. Open files close on the way up by RAII.
#pragma once

#include <stdexcept>
#include <string>

#include "core/failure.h"
#include "core/line_label.h"

namespace tally {

enum class StopKind {
    Failure,        // a failure outside any guard: the standard report
    MissingFile,    // a host file failed its presence test
    AccessFailure,  // any other guarded file operation failed
    EscapeAbort,    // the operator pressed Escape
    Signal,         // a signal that ends the run (SIGINT, SIGTERM, SIGQUIT, ...)
};

class RunStop : public std::runtime_error {
  public:
    // `detail`: what the standard report adds in parentheses, or "".
    static RunStop failure(Failure failure, std::string detail = {});
    static RunStop missingFile(std::string fileName, std::string note = {});
    // `note`: a line that tells where and why, or how to mend it; or "".
    static RunStop accessFailure(LineLabel lineLabel, Failure failure, std::string fileName,
                                 std::string note = {});
    static RunStop escapeAbort();
    static RunStop signal(int signalNumber);

    StopKind kind() const { return kind_; }
    Failure failure() const { return failure_; }
    LineLabel lineLabel() const { return lineLabel_; }
    int signalNumber() const { return signalNumber_; }
    const std::string& fileName() const { return fileName_; }
    const std::string& detail() const { return detail_; }
    const std::string& note() const { return note_; }

  private:
    RunStop(StopKind kind, Failure failure);

    StopKind kind_;
    Failure failure_;
    LineLabel lineLabel_{};
    int signalNumber_ = 0;
    std::string fileName_;
    std::string detail_;
    std::string note_;
};

}  // namespace tally
