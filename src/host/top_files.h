// The top list: the files with the highest downloads or sizes among the
// counted entries of the selected areas, kept while the scan goes on.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/area_filter.h"
#include "host/host_fields.h"
#include "host/host_layouts.h"

namespace tally {

// New and Gained need the history: they are made after the scan.
enum class TopKind { Downloads, Size, New, Gained };

struct TopFile {
    std::array<std::uint8_t, CatalogueLayout::fileName.size> nameField;
    std::int16_t area;
    std::int32_t size;
    std::int16_t downloads;
    std::int64_t rank;        // the figure the list is ordered by
    std::int64_t taken;       // in catalogue order: the earlier of equals goes first
    std::int64_t gained = 0;  // downloads since the baseline, in the history's lists

    // The entry's name text: its first L characters, at most 12.
    std::string name() const;
};

class TopFiles {
  public:
    // Lists only files of the areas that `areas` selects.
    TopFiles(TopKind by, int rows, const AreaFilter& areas);

    // A counted entry, in catalogue order after those offered before: the
    // scan offers each as it counts it, so the test that turns most away
    // is inline.
    template <TopKind by>
    void offerCounted(const std::uint8_t* entry) {
        std::int64_t rank = by == TopKind::Downloads ? int16At(entry + CatalogueLayout::downloads)
                                                     : int32At(entry + CatalogueLayout::size);
        // A later entry must be strictly better than the worst kept.
        if (rank > floor_) consider(entry, rank);
    }
    // Best first.
    std::vector<TopFile> listed() const;
    TopKind by() const { return by_; }

  private:
    void consider(const std::uint8_t* entry, std::int64_t rank);

    TopKind by_;
    std::size_t rows_;
    AreaFilter areas_;
    // A heap whose front is the worst file kept: the one a newcomer must beat.
    std::vector<TopFile> kept_;
    // The worst kept figure once the list is full; below every figure until then.
    std::int64_t floor_ = INT64_MIN;
    std::int64_t taken_ = 0;
};

}  // namespace tally
