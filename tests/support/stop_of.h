// The RunStop that an operation ends with; a test failure if it returns.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/run_stop.h"

namespace tally::testing {

template <typename Operation>
RunStop stopOf(Operation operation, const std::string& context = {}) {
    try {
        operation();
    } catch (const RunStop& stop) {
        return stop;
    }
    ADD_FAILURE() << "no RunStop " << context;
    return RunStop::failure(Failure::None);
}

}  // namespace tally::testing
