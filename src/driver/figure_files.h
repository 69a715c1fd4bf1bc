// The files of --json, --metrics, --feed and --chart: the run's figures, written beside the
// bulletin and put in place after it.
#pragma once

#include <cstdint>
#include <string>

#include "bulletin/bulletin_files.h"
#include "driver/long_options.h"
#include "driver/output_clashes.h"
#include "figures/run_figures.h"

namespace tally {

struct ScanTiming {
    std::int64_t startedAt = 0;  // seconds since 1970-01-01 UTC
    double seconds = 0;
};

// The files the options name, as the check of clashes sees them.
std::vector<NamedFile> figureFiles(const LongOptions& options, const std::string& workingDirectory);

// Each file the options name, its path taken from `workingDirectory` unless
// it is absolute.
void addFigureFiles(BulletinFiles& files, const LongOptions& options,
                    const std::string& workingDirectory, const RunFigures& figures);

}  // namespace tally
