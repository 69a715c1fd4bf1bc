// The top list: the files with the highest downloads or sizes among the
// counted entries of the selected areas, kept while the scan goes on.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/host_layouts.h"

namespace tally {

enum class TopKind { Downloads, Size };

inline constexpr int highestAreaSlot = 1000;

// Areas 0 to highestAreaSlot; true for an area whose files may be listed.
using AreaFilter = std::array<bool, highestAreaSlot + 1>;

struct TopFile {
    std::array<std::uint8_t, CatalogueLayout::fileName.size> nameField;
    std::int16_t area;
    std::int32_t size;
    std::int16_t downloads;
    std::int64_t rank;   // the figure the list is ordered by
    std::int64_t index;  // place in the catalogue: the earlier of equals goes first

    // The entry's name text: its first L characters, at most 12.
    std::string name() const;
};

class TopFiles {
  public:
    TopFiles(TopKind by, int rows, const AreaFilter& areas);

    // Every entry of the run, in catalogue order after the runs before it.
    void offer(std::span<const std::uint8_t> run);
    // Best first.
    std::vector<TopFile> listed() const;
    TopKind by() const { return by_; }

  private:
    template <TopKind by>
    void offerBy(std::span<const std::uint8_t> run);
    void take(const std::uint8_t* entry, std::int64_t rank, std::int64_t index);

    TopKind by_;
    std::size_t rows_;
    AreaFilter areas_;
    // A heap whose front is the worst file kept: the one a newcomer must beat.
    std::vector<TopFile> kept_;
    std::int64_t offered_ = 0;
};

}  // namespace tally
