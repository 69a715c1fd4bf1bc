// RunStop is the one exception that ends a run early. It is thrown where the
// failure happens and caught once, by the driver, which shows the report that
// belongs to its kind. Open files close on the way up by RAII.
#pragma once

#include <stdexcept>
#include <string>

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
    static RunStop failure(int number, std::string detail = {});
    static RunStop missingFile(std::string displayName);
    // `note`: a line that tells how to mend the failure, or "".
    static RunStop accessFailure(int lineLabel, int number, std::string displayName,
                                 std::string note = {});
    static RunStop escapeAbort();
    static RunStop signal(int signalNumber);

    StopKind kind() const { return kind_; }
    int failureNumber() const { return number_; }
    int lineLabel() const { return lineLabel_; }
    int signalNumber() const { return number_; }
    const std::string& displayName() const { return name_; }
    const std::string& detail() const { return name_; }
    const std::string& note() const { return note_; }

  private:
    RunStop(StopKind kind, int number, int lineLabel, std::string name);

    StopKind kind_;
    int number_;
    int lineLabel_;
    std::string name_;
    std::string note_;
};

// The standard failure numbers and their texts.
enum FailureNumber {
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    BadRecordNumber = 63,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

std::string failureText(int number);

}  // namespace tally
