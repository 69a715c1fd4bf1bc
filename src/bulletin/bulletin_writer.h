// Writes the bulletin: the writing window, then both bulletin files line by
// line, the area names read from FILEAREA.DAT, each file operation under its
// guard. The files replace the old bulletin only once both are complete.
#pragma once

#include <string>

#include "console/colour_scheme.h"
#include "console/console.h"
#include "driver/command_line.h"
#include "host/catalogue_scan.h"
#include "host/host_files.h"
#include "platform/dos_names.h"
#include "platform/output_file.h"

namespace tally {

struct BulletinInput {
    const RunOptions& options;
    const HostConfig& config;
    const std::string& bulletinDir;
    const ScanResult& statistics;
    const ColourScheme& scheme;
};

void WriteBulletin(Console& console, const DosNames& names, OutputFiles& outputFiles,
                   const BulletinInput& input);

// True when the area gets a row: it passes the area selection and has counted files.
bool areaGetsRow(int area, const RunOptions& options, const AreaStats& areas);

}  // namespace tally
