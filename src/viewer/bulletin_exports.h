// What tallyview writes of one bulletin, by the name --to= gives it: the
// web page, the ANSI file with its SAUCE record, or the bulletin in another
// dialect's codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialects/coloured_text.h"

namespace tally {

struct ExportDates {
    std::string_view writtenAt;  // the bulletin's, RFC 3339, for the page
    std::string_view today;      // CCYYMMDD, for the SAUCE record
};

// In the order the help lists them.
std::vector<std::string_view> exportNames();
bool isExportName(std::string_view name);
// It holds bytes that a terminal acts on: for a file, never for a terminal.
bool exportsRawBytes(std::string_view name);
std::string exportBulletin(std::string_view name, const ColouredText& bulletin,
                           const ExportDates& dates);

}  // namespace tally
