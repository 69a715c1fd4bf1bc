#include "host/catalogue_scan.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "host/catalogue.h"

namespace tally {

namespace {

bool isCounted(const CatalogueEntry& entry) {
    return entry.leadField == 0 && entry.marker[0] == '#' && entry.marker[1] == 1;
}

void count(const CatalogueEntry& entry, ScanResult& result) {
    if (entry.area >= 0 && entry.area <= highestAreaSlot) {
        AreaFigures& area = result.areas[static_cast<std::size_t>(entry.area)];
        area.files += 1;
        area.sizeTotal += entry.size;
        area.downloads += entry.downloads;
        area.counted = true;
    }
    result.totals.files += 1;
    result.totals.sizeTotal += entry.size;
    result.totals.downloads += entry.downloads;
}

}  // namespace

ScanResult scanCatalogue(const DosNames& names, const std::string& catalogueDir,
                         StepBoundary& steps, ScanProgress* progress) {
    ScanResult result;
    Catalogue catalogue(steps, progress);
    const std::int32_t entryCount = catalogue.open(names, catalogueDir);
    char lastCounted[12] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::int32_t read = 0;
    while (read < entryCount) {
        steps.step();
        if (catalogue.exhausted()) break;
        std::int32_t blockEnd = static_cast<std::int32_t>(
            std::min<std::int64_t>(entryCount, std::int64_t{read} + Catalogue::entriesPerBlock));
        for (; read < blockEnd; ++read) {
            CatalogueEntry entry = catalogue.readEntry();
            if (!isCounted(entry)) continue;
            std::memcpy(lastCounted, entry.paddedName, sizeof lastCounted);
            count(entry, result);
        }
        if (progress != nullptr) {
            progress->scanned(read, entryCount, std::string_view(lastCounted, sizeof lastCounted));
        }
    }
    // Every entry left after the end of the file reads as zeros and counts
    // for nothing, and even a catalogue without entries is scanned to its
    // end: the bar goes to its end at once.
    std::int32_t total = std::max(entryCount, 1);
    if (progress != nullptr && read < total) {
        std::string_view shown = read > 0 ? std::string_view(lastCounted, sizeof lastCounted) : "";
        progress->scanned(total, total, shown);
    }
    catalogue.close();
    return result;
}

}  // namespace tally
