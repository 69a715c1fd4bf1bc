#include "host/catalogue_scan.h"

#include <cstring>

#include "console/conversions.h"
#include "host/host_files.h"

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

bool checkConference(std::int16_t conference, std::int16_t highestConference) {
    return conference <= highestConference;
}

std::int16_t applyNodeOverride(std::int16_t nodeNumber,
                               const std::map<std::string, std::string>& variables) {
    auto found = variables.find("WCNODEID");
    double value = parseNumber(found == variables.end() ? "" : found->second);
    return value == 0 ? nodeNumber : roundHalfEven(value);
}

void scanCatalogue(Console& console, const DosNames& names, const std::string& catalogueDir,
                   StatusWindow* window, ScanResult& result) {
    Catalogue catalogue(console);
    std::int32_t entryCount = catalogue.open(names, catalogueDir);
    char lastName[12] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (std::int64_t i = 1; i <= entryCount; ++i) {
        console.step();
        if (catalogue.exhausted()) {
            // Every entry left reads as zeros and counts for nothing: the bar
            // goes to its end at once.
            if (window != nullptr) window->showProgress(entryCount, entryCount);
            break;
        }
        CatalogueEntry entry = catalogue.readEntry();
        if (isCounted(entry)) {
            std::memcpy(lastName, entry.paddedName, sizeof lastName);
            count(entry, result);
        }
        if (window != nullptr) {
            window->showProgress(static_cast<std::int32_t>(i), entryCount);
            window->showLastProcessed(std::string_view(lastName, sizeof lastName));
        }
    }
    // Even a catalogue without entries has been scanned to its end.
    if (window != nullptr && entryCount < 1) window->showProgress(1, 1);
    catalogue.close();
}

}  // namespace tally
