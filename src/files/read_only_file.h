// A host file opened for reading only and shared: never created, locked or
// changed. Every operation returns what went wrong, or Failure::None; bytes asked for past the end
// of the file read as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/failure.h"

namespace tally {

class ReadOnlyFile {
  public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    Failure open(const std::string& path);
    Failure close();
    // Fills `into` from `offset`; a negative offset is Failure::BadRecordNumber.
    Failure readAt(long long offset, std::span<std::uint8_t> into, std::size_t* present = nullptr);
    Failure seek(long long offset);
    // One read from the current position: `got` bytes came (fewer than asked
    // when the data comes slowly or a signal interrupts), `ended` at the end.
    Failure readNext(std::span<std::uint8_t> into, std::size_t& got, bool& ended);
    // readNext if the bytes can be had without waiting (they are in memory, or
    // a writer has sent them); otherwise reads nothing and sets `wouldWait`.
    Failure readNextIfReady(std::span<std::uint8_t> into, std::size_t& got, bool& ended,
                            bool& wouldWait);

  private:
    int fd_ = -1;
    bool canAskWithoutWaiting_ = true;  // false where the system cannot tell
};

}  // namespace tally
