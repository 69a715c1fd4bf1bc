#include <array>
#include <cstdio>

#include "core/cp437.h"
#include "figures/run_figures.h"

namespace tally {

namespace {

// The catalogue counts K-bytes; Prometheus names sizes in bytes.
constexpr std::int64_t bytesPerK = 1024;

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

// One family of the exposition: its name, its type, its help, and the value
// of a sample, read from what the sample is of.
template <typename Of, typename Value>
struct Metric {
    std::string_view name;
    std::string_view type;
    std::string_view help;
    Value (*value)(const Of& of);
};

// A sample for each area row.
using AreaMetric = Metric<Totals, std::int64_t>;

constexpr std::array<AreaMetric, 3> areaMetrics = {{
    {"tallyman_area_files", "gauge", "Files counted in the file area.",
     [](const Totals& f) { return f.files; }},
    {"tallyman_area_size_bytes", "gauge",
     "Size total of the files counted in the file area, in bytes (K-bytes times 1024).",
     [](const Totals& f) { return f.kbytes * bytesPerK; }},
    {"tallyman_area_downloads", "gauge", "Downloads of the files counted in the file area.",
     [](const Totals& f) { return f.downloads; }},
}};

// One sample, for the whole run.
using RunMetric = Metric<RunFigures, std::string>;

constexpr std::array<RunMetric, 6> runMetrics = {{
    {"tallyman_files", "gauge", "Files counted in the whole catalogue.",
     [](const RunFigures& f) { return std::to_string(f.total.files); }},
    {"tallyman_size_bytes", "gauge",
     "Size total of every counted file, in bytes (K-bytes times 1024).",
     [](const RunFigures& f) { return std::to_string(f.total.kbytes * bytesPerK); }},
    {"tallyman_downloads", "gauge", "Downloads of every counted file.",
     [](const RunFigures& f) { return std::to_string(f.total.downloads); }},
    {"tallyman_catalogue_entries", "gauge", "Entries of the catalogue, as its header gives them.",
     [](const RunFigures& f) { return std::to_string(f.catalogueEntries); }},
    {"tallyman_last_success_timestamp_seconds", "gauge", "When the bulletin was last written.",
     [](const RunFigures& f) { return std::to_string(f.generatedAt); }},
    {"tallyman_scan_duration_seconds", "gauge", "How long the scan of the catalogue took.",
     [](const RunFigures& f) { return secondsText(f.scanSeconds); }},
}};

constexpr RunMetric historyRunsMetric = {
    "tallyman_history_runs", "gauge", "Runs recorded in the history, this one among them.",
    [](const RunFigures& f) { return std::to_string(f.historyRuns.value_or(0)); }};

std::string labelValue(std::string_view cp437) {
    std::string escaped;
    for (char c : cp437ToUtf8(cp437)) {
        if (c == '\\' || c == '"') escaped += '\\';
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        escaped += c;
    }
    return escaped;
}

class Exposition {
  public:
    // The conference tells apart two bulletins of one name, each in its
    // conference's directory: their files may share the collector's folder.
    Exposition(std::string_view bulletin, int conference)
        : runLabels_("bulletin=\"" + labelValue(bulletin) + "\",conference=\"" +
                     std::to_string(conference) + "\"") {}

    template <typename Metric>
    void family(const Metric& metric) {
        text_ += "# HELP " + std::string(metric.name) + " " + std::string(metric.help) + "\n";
        text_ += "# TYPE " + std::string(metric.name) + " " + std::string(metric.type) + "\n";
    }
    void sample(std::string_view name, const std::string& value, const std::string& labels = "") {
        text_ += std::string(name) + "{" + runLabels_ + labels + "} " + value + "\n";
    }
    const std::string& text() const { return text_; }

  private:
    std::string runLabels_;
    std::string text_;
};

}  // namespace

std::string figuresMetrics(const RunFigures& figures) {
    Exposition out(figures.bulletin, figures.conference);
    for (const AreaMetric& metric : areaMetrics) {
        out.family(metric);
        for (const OverviewRow& row : figures.areas) {
            std::string labels =
                ",area=\"" + std::to_string(row.area) + "\",name=\"" + labelValue(row.name) + "\"";
            out.sample(metric.name, std::to_string(metric.value(row.totals)), labels);
        }
    }
    for (const RunMetric& metric : runMetrics) {
        out.family(metric);
        out.sample(metric.name, metric.value(figures));
    }
    if (figures.historyRuns) {
        out.family(historyRunsMetric);
        out.sample(historyRunsMetric.name, historyRunsMetric.value(figures));
    }
    return out.text();
}

}  // namespace tally
