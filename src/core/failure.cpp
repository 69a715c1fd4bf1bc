#include "core/failure.h"

namespace tally {

namespace {

struct FailureEntry {
    Failure failure;
    std::string_view text;
};

constexpr FailureEntry failureTable[] = {
    {Failure::IllegalFunctionCall, "Illegal function call"},
    {Failure::Overflow, "Overflow"},
    {Failure::OutOfMemory, "Out of memory"},
    {Failure::DivisionByZero, "Division by zero"},
    {Failure::OutOfStringSpace, "Out of string space"},
    {Failure::FileNotFound, "File not found"},
    {Failure::DeviceIoError, "Device I/O error"},
    {Failure::DiskFull, "Disk full"},
    {Failure::BadRecordNumber, "Bad record number"},
    {Failure::BadFileName, "Bad file name"},
    {Failure::TooManyFiles, "Too many files"},
    {Failure::DeviceUnavailable, "Device unavailable"},
    {Failure::PermissionDenied, "Permission denied"},
    {Failure::DiskNotReady, "Disk not ready"},
    {Failure::DiskMediaError, "Disk-media error"},
    {Failure::PathFileAccessError, "Path/File access error"},
    {Failure::PathNotFound, "Path not found"},
};

}  // namespace

std::string_view failureText(Failure failure) {
    for (const FailureEntry& entry : failureTable) {
        if (entry.failure == failure) return entry.text;
    }
    return "Unprintable error";
}

}  // namespace tally
