// ALLFILES.DAT, the catalogue, read in large blocks: the scan is handed runs
// of whole entries straight from the read buffer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/step_boundary.h"
#include "files/dos_names.h"
#include "files/read_only_file.h"
#include "host/host_layouts.h"
#include "host/scan_progress.h"

namespace tally {

// The presence test the scan makes first, of the catalogue at `path` (a
// DOS name), for a stage that must know of it before the scan.
void checkCataloguePresent(const DosNames& names, const std::string& path);

class Catalogue {
  public:
    static constexpr std::size_t entrySize = CatalogueLayout::entrySize;

    // While it waits for data, `progress` (if any) is told, and after a read
    // cut short (a pipe, a signal) `steps` gets a step boundary.
    Catalogue(StepBoundary& steps, ScanProgress* progress);

    // Presence test, open, header and the move to entry 1, each under its
    // guard; returns the header's entry count.
    std::int32_t open(const DosNames& names, const std::string& catalogueDir);
    // The next whole entries, at most `wanted` (at least 1) of them, valid
    // until the next call; none once the file has ended. A file that ends
    // inside an entry gives that entry with its missing bytes as 0.
    std::span<const std::uint8_t> nextEntries(std::size_t wanted);
    // True when no byte of the file is left: every further entry is all zeros.
    bool exhausted() const { return ended_ && data_ == end_; }
    void close();

  private:
    // A page, aligned: the copy from the page cache takes a slow path when
    // the buffer's place in its page is just ahead of the file offset's, so
    // every read goes where the two are the same.
    static constexpr std::size_t pageSize = 4096;
    struct PageFree {
        void operator()(std::uint8_t* bytes) const {
            ::operator delete[](bytes, std::align_val_t{pageSize});
        }
    };

    void refill();
    void waiting() {
        if (progress_ != nullptr) progress_->waiting();
    }

    StepBoundary& steps_;
    ScanProgress* progress_;
    ReadOnlyFile file_;
    std::string path_;
    // A page of room for the cut entry carried over, a page in which the read
    // starts at the file offset's place, then the read itself.
    std::unique_ptr<std::uint8_t[], PageFree> buffer_;
    const std::uint8_t* data_ = nullptr;  // the first byte not handed out
    std::uint8_t* end_ = nullptr;         // after the last byte read
    std::uint64_t filePosition_ = 0;      // of end_
    bool ended_ = false;
    std::array<std::uint8_t, entrySize> partial_{};
};

}  // namespace tally
