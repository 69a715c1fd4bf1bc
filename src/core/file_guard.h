// The guard attached to one file operation: a failure of the operation ends
// the run with the report of the guard's kind, naming its line label and file.
#pragma once

#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/line_label.h"

namespace tally {

enum class GuardKind { MissingFile, AccessFailure };

struct FileGuard {
    LineLabel lineLabel;
    std::string_view displayName;
    GuardKind kind;

    // Returns on Failure::None; otherwise throws the guard's RunStop, whose
    // report adds `note` (how to mend it) where there is one.
    void check(Failure failure, std::string_view note = {}) const {
        if (failure != Failure::None) fail(failure, note);
    }
    [[noreturn]] void fail(Failure failure, std::string_view note = {}) const;
};

}  // namespace tally
