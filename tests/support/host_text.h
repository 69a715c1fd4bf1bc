// A bulletin in the host's codes as the coloured text every view reads.
#pragma once

#include <string_view>

#include "dialects/dialects.h"

namespace tally::testing {

inline ColouredText hostText(std::string_view bulletin) {
    return readDialect(Dialect::Host, bulletin).value();
}

}  // namespace tally::testing
