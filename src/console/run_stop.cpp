/*
 * Builds the exception that ends a run, one factory for each kind of stop, and holds the texts of
 * the failure numbers. The factories share a private constructor, which looks up what() by number.
 * Whoever catches a RunStop should ask kind() first, since it decides what the number and the name
 * mean.
 */
#include "console/run_stop.h"

#include <utility>

namespace tally {

namespace {

struct FailureEntry {
    int number;
    const char* text;
};

constexpr FailureEntry failureTable[] = {
    {5, "Illegal function call"}, {6, "Overflow"},
    {7, "Out of memory"},         {11, "Division by zero"},
    {14, "Out of string space"},  {53, "File not found"},
    {57, "Device I/O error"},     {61, "Disk full"},
    {63, "Bad record number"},    {64, "Bad file name"},
    {67, "Too many files"},       {68, "Device unavailable"},
    {70, "Permission denied"},    {71, "Disk not ready"},
    {72, "Disk-media error"},     {75, "Path/File access error"},
    {76, "Path not found"},
};

}  // namespace

std::string failureText(int number) {
    for (const auto& entry : failureTable) {
        if (entry.number == number) return entry.text;
    }
    // Also what() of an Escape stop, whose number 0 is not in the table.
    return "Unprintable error";
}

RunStop::RunStop(StopKind kind, int number, int lineLabel, std::string name)
    : std::runtime_error(failureText(number)),
      kind_(kind),
      number_(number),
      lineLabel_(lineLabel),
      name_(std::move(name)) {}

// The detail is kept in name_, the same field that displayName() reads.
RunStop RunStop::failure(int number, std::string detail) {
    return RunStop(StopKind::Failure, number, 0, std::move(detail));
}

RunStop RunStop::missingFile(std::string displayName) {
    return RunStop(StopKind::MissingFile, FileNotFound, 0, std::move(displayName));
}

RunStop RunStop::accessFailure(int lineLabel, int number, std::string displayName,
                               std::string note) {
    // The constructor takes no note, so it is added here; stops from the other factories have an
    // empty one.
    RunStop stop(StopKind::AccessFailure, number, lineLabel, std::move(displayName));
    stop.note_ = std::move(note);
    return stop;
}

RunStop RunStop::escapeAbort() {
    return RunStop(StopKind::EscapeAbort, 0, 0, {});
}

RunStop RunStop::signal(int signalNumber) {
    return RunStop(StopKind::Signal, signalNumber, 0, {});
}

}  // namespace tally
