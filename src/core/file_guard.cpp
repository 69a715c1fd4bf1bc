#include "core/file_guard.h"

#include "core/run_stop.h"

namespace tally {

void FileGuard::fail(Failure failure, std::string_view note) const {
    if (kind == GuardKind::MissingFile) {
        throw RunStop::missingFile(std::string(displayName), std::string(note));
    }
    throw RunStop::accessFailure(lineLabel, failure, std::string(displayName), std::string(note));
}

}  // namespace tally
