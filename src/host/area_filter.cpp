/*
 * Reduces a mode and a list of areas to one bit per slot, which later narrowing clears in a copy.
 */
#include "host/area_filter.h"

namespace tally {

AreaFilter::AreaFilter(Mode mode, std::span<const std::int16_t> listed) : mode_(mode) {
    std::bitset<highestAreaSlot + 1> named;
    for (std::int16_t area : listed) {
        if (area > 0 && area <= highestAreaSlot) named.set(static_cast<std::size_t>(area));
    }
    // The default filter's empty list, complemented, selects every slot; bit 0 is then cleared.
    selected_ = mode == Mode::Include ? named : ~named;
    selected_.reset(0);
}

AreaFilter AreaFilter::upTo(int lastArea) const {
    AreaFilter filter = *this;
    for (int area = std::max(lastArea + 1, 1); area <= highestAreaSlot; ++area) {
        filter.selected_.reset(static_cast<std::size_t>(area));
    }
    return filter;
}

}  // namespace tally
