// Which file areas a run shows, as the command line selects them: every
// area, only the areas listed, or all but those. Area 0 and the areas above
// the highest slot hold files that count only in the GRAND TOTAL, so no
// filter selects them.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>

namespace tally {

inline constexpr int highestAreaSlot = 1000;

class AreaFilter {
  public:
    enum class Mode { All, Include, Exclude };

    AreaFilter() : AreaFilter(Mode::All, {}) {}
    AreaFilter(Mode mode, std::span<const std::int16_t> listed);

    Mode mode() const { return mode_; }
    bool selects(int area) const {
        return area > 0 && area <= highestAreaSlot && selected_[static_cast<std::size_t>(area)];
    }
    // The same selection among areas 1 to `lastArea` only: a board's areas.
    AreaFilter upTo(int lastArea) const;

  private:
    Mode mode_;
    std::bitset<highestAreaSlot + 1> selected_;
};

}  // namespace tally
