#include "core/run_stop.h"

#include <utility>

namespace tally {

RunStop::RunStop(StopKind kind, Failure failure)
    : std::runtime_error(std::string(failureText(failure))), kind_(kind), failure_(failure) {}

RunStop RunStop::failure(Failure failure, std::string detail) {
    RunStop stop(StopKind::Failure, failure);
    stop.detail_ = std::move(detail);
    return stop;
}

RunStop RunStop::missingFile(std::string fileName, std::string note) {
    RunStop stop(StopKind::MissingFile, Failure::FileNotFound);
    stop.fileName_ = std::move(fileName);
    stop.note_ = std::move(note);
    return stop;
}

RunStop RunStop::accessFailure(LineLabel lineLabel, Failure failure, std::string fileName,
                               std::string note) {
    RunStop stop(StopKind::AccessFailure, failure);
    stop.lineLabel_ = lineLabel;
    stop.fileName_ = std::move(fileName);
    stop.note_ = std::move(note);
    return stop;
}

RunStop RunStop::escapeAbort() {
    return RunStop(StopKind::EscapeAbort, Failure::None);
}

RunStop RunStop::signal(int signalNumber) {
    RunStop stop(StopKind::Signal, Failure::None);
    stop.signalNumber_ = signalNumber;
    return stop;
}

}  // namespace tally
