// Writing to stdout without ever stopping the run: interrupted writes go on,
// and output that cannot be delivered (a closed pipe) is dropped.
#pragma once

#include <string_view>

namespace tally {

inline constexpr int standardOutput = 1;

void writeOut(int fd, std::string_view bytes);

}  // namespace tally
