// ALLFILES.DAT, the catalogue, read in large blocks: the scan asks for one
// entry at a time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/step_boundary.h"
#include "host/host_layouts.h"
#include "host/scan_progress.h"
#include "platform/dos_names.h"
#include "platform/read_only_file.h"

namespace tally {

struct CatalogueEntry {
    std::int32_t leadField;
    std::int32_t size;
    std::string_view fileName;  // valid until the next entry is read
    char paddedName[12];        // fileName padded with blanks to 12 characters
    std::int16_t downloads;
    std::int16_t area;
    std::uint8_t marker[2];
};

class Catalogue {
  public:
    // Entries a read asks for: about 300 KiB.
    static constexpr std::size_t entriesPerBlock = 1024;

    // While it waits for data, `progress` (if any) is told, and after a read
    // cut short (a pipe, a signal) `steps` gets a step boundary.
    Catalogue(StepBoundary& steps, ScanProgress* progress) : steps_(steps), progress_(progress) {}

    // Presence test, open, header and the move to entry 1, each under its guard.
    std::int32_t open(const DosNames& names, const std::string& catalogueDir);
    // The next entry; all zeros once the file has ended.
    CatalogueEntry readEntry();
    // True when no byte of the file is left: every further entry is all zeros.
    bool exhausted() const { return ended_ && position_ == filled_; }
    void close();

  private:
    void refill();
    void waiting() {
        if (progress_ != nullptr) progress_->waiting();
    }

    StepBoundary& steps_;
    ScanProgress* progress_;
    ReadOnlyFile file_;
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    std::array<std::uint8_t, CatalogueLayout::entrySize> zeros_{};
    std::array<std::uint8_t, CatalogueLayout::entrySize> partial_{};
};

}  // namespace tally
