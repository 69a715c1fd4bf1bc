// The standard run-time failure numbers, as the reports show them, and
// their texts. Every operation that can fail returns one; None is success.
#pragma once

#include <string_view>

namespace tally {

enum class [[nodiscard]] Failure : int{
    None = 0,
    IllegalFunctionCall = 5,
    Overflow = 6,
    OutOfMemory = 7,
    DivisionByZero = 11,
    OutOfStringSpace = 14,
    FileNotFound = 53,
    DeviceIoError = 57,
    DiskFull = 61,
    BadRecordNumber = 63,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

constexpr int failureNumber(Failure failure) {
    return static_cast<int>(failure);
}

// "Unprintable error" for a number without a text of its own.
std::string_view failureText(Failure failure);

}  // namespace tally
