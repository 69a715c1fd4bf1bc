#include "driver/figure_files.h"

namespace tally {

namespace {

std::string pathFrom(const std::string& workingDirectory, const std::string& path) {
    if (path.starts_with('/') || workingDirectory == ".") return path;
    return workingDirectory + "/" + path;
}

}  // namespace

void addFigureFiles(BulletinFiles& files, const LongOptions& options,
                    const std::string& workingDirectory, const RunFigures& figures) {
    if (!options.jsonPath.empty()) {
        files.addCompanion(options.jsonPath, pathFrom(workingDirectory, options.jsonPath),
                           figuresJson(figures));
    }
    if (!options.metricsPath.empty()) {
        files.addCompanion(options.metricsPath, pathFrom(workingDirectory, options.metricsPath),
                           figuresMetrics(figures));
    }
}

}  // namespace tally
