// The statistics: the conference check, the node-number override from the
// environment, and the one pass over the catalogue that adds every counted
// entry to its area's figures and to the grand totals.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "console/console.h"
#include "console/status_window.h"
#include "platform/dos_names.h"

namespace tally {

inline constexpr int highestAreaSlot = 1000;

struct AreaFigures {
    double files = 0;
    double sizeTotal = 0;
    double downloads = 0;
    bool counted = false;
};

using AreaStats = std::array<AreaFigures, highestAreaSlot + 1>;

// 64-bit sums: a catalogue whose sizes pass 2^31 still gives its true total.
struct GrandTotals {
    std::int64_t files = 0;
    std::int64_t sizeTotal = 0;
    std::int64_t downloads = 0;
};

struct ScanResult {
    AreaStats areas{};
    GrandTotals totals;
};

// True when the conference may be used: not above the host's highest one.
bool checkConference(std::int16_t conference, std::int16_t highestConference);
// A non-zero WCNODEID replaces the node number; beyond 16 bits is failure 6.
std::int16_t applyNodeOverride(std::int16_t nodeNumber,
                               const std::map<std::string, std::string>& variables);
// Reads every entry once; `window` is null in quiet mode.
void scanCatalogue(Console& console, const DosNames& names, const std::string& catalogueDir,
                   StatusWindow* window, ScanResult& result);

}  // namespace tally
