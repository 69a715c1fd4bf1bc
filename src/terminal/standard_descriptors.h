// Descriptors 0, 1 and 2 as the program relies on them, and its writes to
// stdout and stderr, which never stop the run: interrupted writes go on, and
// output that cannot be delivered (a closed pipe) is dropped.
#pragma once

#include <string_view>

#include "console/devices.h"

namespace tally {

inline constexpr int standardOutput = 1;
inline constexpr int standardError = 2;

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Run
// first, before anything is opened: a launcher that closes one would
// otherwise have the next file opened take its number, so that the keyboard
// check reads the catalogue or the version line lands in a bulletin.
void openClosedStandardDescriptors();

void writeOut(int fd, std::string_view bytes);

class StandardError : public ErrorStream {
  public:
    void write(std::string_view text) override;
};

}  // namespace tally
