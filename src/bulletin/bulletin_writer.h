// Writes the bulletin: both bulletin files line by line, the area names read
// from FILEAREA.DAT. The files replace the old bulletin only once both are
// complete.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "host/catalogue_scan.h"
#include "platform/dos_names.h"
#include "platform/output_file.h"

namespace tally {

// What the bulletin shows, as the run gathered it.
struct BulletinContent {
    std::string_view bbsName;
    std::int16_t fileAreaCount;
    const ScanResult& statistics;
    // The area selection of the command line: true for an area that may get a row.
    std::function<bool(int)> selects;
};

// `baseName`: the bulletin directory and the bulletin's name, to which
// ".SCR" and ".BBS" are added.
void writeBulletin(Console& console, const DosNames& names, OutputFiles& outputFiles,
                   const std::string& baseName, const BulletinContent& content);

}  // namespace tally
