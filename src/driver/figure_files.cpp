/*
 * Works out where the files of figures go and hands their contents to the bulletin's files as
 * companions. Both entry points place a relative path by the same rule, so the check of clashes
 * and the writing mean the same file.
 */
#include "driver/figure_files.h"

#include "core/conversions.h"

namespace tally {

namespace {

// With the directory "/bbs", "out.json" becomes "/bbs/out.json"; an absolute path, or the
// directory ".", leaves the path as it is.
std::string pathFrom(const std::string& workingDirectory, const std::string& path) {
    if (path.starts_with('/') || workingDirectory == ".") return path;
    return workingDirectory + "/" + path;
}

void addNamed(std::vector<NamedFile>& files, std::string_view option, const std::string& path,
              const std::string& workingDirectory) {
    if (path.empty()) return;
    files.push_back({"'" + std::string(option) + "=" + printable(path) + "'",
                     pathFrom(workingDirectory, path)});
}

}  // namespace

std::vector<NamedFile> figureFiles(const LongOptions& options,
                                   const std::string& workingDirectory) {
    std::vector<NamedFile> files;
    addNamed(files, "--json", options.jsonPath, workingDirectory);
    addNamed(files, "--metrics", options.metricsPath, workingDirectory);
    // The history takes part in the check of clashes, though addFigureFiles does not write it.
    addNamed(files, "--history", options.historyPath, workingDirectory);
    addNamed(files, "--feed", options.feedPath, workingDirectory);
    addNamed(files, "--chart", options.chartPath, workingDirectory);
    return files;
}

void addFigureFiles(BulletinFiles& files, const LongOptions& options,
                    const std::string& workingDirectory, const RunFigures& figures) {
    // An empty path means that the option was not given; the test also saves building contents
    // that no file would take.
    if (!options.jsonPath.empty()) {
        files.addCompanion(options.jsonPath, pathFrom(workingDirectory, options.jsonPath),
                           figuresJson(figures));
    }
    if (!options.metricsPath.empty()) {
        files.addCompanion(options.metricsPath, pathFrom(workingDirectory, options.metricsPath),
                           figuresMetrics(figures));
    }
    if (!options.feedPath.empty()) {
        files.addCompanion(options.feedPath, pathFrom(workingDirectory, options.feedPath),
                           newFilesFeed(figures));
    }
    if (!options.chartPath.empty()) {
        files.addCompanion(options.chartPath, pathFrom(workingDirectory, options.chartPath),
                           historyChart(figures));
    }
}

}  // namespace tally
