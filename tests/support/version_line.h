// The version line that every run prints first, from the program's own texts.
#pragma once

#include <string>

#include "core/product.h"

namespace tally::testing {

inline std::string versionLine() {
    return std::string(versionText) + ", " + std::string(makerNotice);
}

}  // namespace tally::testing
