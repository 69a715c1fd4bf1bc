// The top list: the files with the highest downloads or sizes among the
// counted entries of the selected areas, kept while the scan goes on.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "host/area_filter.h"
#include "host/host_fields.h"
#include "host/host_layouts.h"
#include "host/list_row.h"

namespace tally {

// The field of the entry that a top list of the scan ranks by.
enum class RankBy { Downloads, Size };

class TopFiles {
  public:
    // Lists only files of the areas that `areas` selects.
    TopFiles(RankBy by, int rows, const AreaFilter& areas);

    // A counted entry, in catalogue order after those offered before: the
    // scan offers each as it counts it, so the test that turns most away
    // is inline.
    template <RankBy by>
    void offerCounted(const std::uint8_t* entry) {
        std::int64_t rank = by == RankBy::Downloads ? int16At(entry + CatalogueLayout::downloads)
                                                    : int32At(entry + CatalogueLayout::size);
        // A later entry must be strictly better than the worst kept.
        if (rank > floor_) consider(entry, rank);
    }
    // Best first, without their areas' names and positions.
    std::vector<ListRow> listed() const;
    RankBy by() const { return by_; }

    // A file kept: the figure it is ranked by, and its order among those
    // kept, for the earlier of equals to go first.
    struct Kept {
        std::int64_t rank;
        std::int64_t order;
        ListRow row;
    };

  private:
    void consider(const std::uint8_t* entry, std::int64_t rank);

    RankBy by_;
    std::size_t rows_;
    AreaFilter areas_;
    // A heap whose front is the worst file kept: the one a newcomer must beat.
    std::vector<Kept> kept_;
    // The worst kept figure once the list is full; below every figure until then.
    std::int64_t floor_ = INT64_MIN;
    std::int64_t order_ = 0;
};

}  // namespace tally
