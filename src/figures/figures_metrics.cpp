#include <array>
#include <cstdio>

#include "core/cp437.h"
#include "figures/run_figures.h"

namespace tally {

namespace {

struct Metric {
    std::string_view name;
    std::string_view help;
};

constexpr std::array<Metric, 9> metrics = {{
    {"tallyman_area_files", "Files counted in the file area."},
    {"tallyman_area_size_bytes",
     "Size total of the files counted in the file area, in bytes (K-bytes times 1024)."},
    {"tallyman_area_downloads", "Downloads of the files counted in the file area."},
    {"tallyman_files", "Files counted in the whole catalogue."},
    {"tallyman_size_bytes", "Size total of every counted file, in bytes (K-bytes times 1024)."},
    {"tallyman_downloads", "Downloads of every counted file."},
    {"tallyman_catalogue_entries", "Entries of the catalogue, as its header gives them."},
    {"tallyman_last_success_timestamp_seconds", "When the bulletin was last written."},
    {"tallyman_scan_duration_seconds", "How long the scan of the catalogue took."},
}};

// The catalogue counts K-bytes; Prometheus names sizes in bytes.
constexpr std::int64_t bytesPerK = 1024;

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

    void family(const Metric& metric) {
        text_ += "# HELP " + std::string(metric.name) + " " + std::string(metric.help) + "\n";
        text_ += "# TYPE " + std::string(metric.name) + " gauge\n";
    }
    void sample(const Metric& metric, const std::string& value, const std::string& labels = "") {
        text_ += std::string(metric.name) + "{" + runLabels_ + labels + "} " + value + "\n";
    }
    const std::string& text() const { return text_; }

  private:
    std::string runLabels_;
    std::string text_;
};

void areaFamilies(Exposition& out, const RunFigures& figures) {
    for (std::size_t i = 0; i < 3; ++i) {
        out.family(metrics[i]);
        for (const OverviewRow& row : figures.areas) {
            std::string labels =
                ",area=\"" + std::to_string(row.area) + "\",name=\"" + labelValue(row.name) + "\"";
            std::int64_t value = i == 0   ? row.figures.files
                                 : i == 1 ? row.figures.sizeTotal * bytesPerK
                                          : row.figures.downloads;
            out.sample(metrics[i], std::to_string(value), labels);
        }
    }
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds);
    return text;
}

}  // namespace

std::string figuresMetrics(const RunFigures& figures) {
    Exposition out(figures.bulletin, figures.conference);
    areaFamilies(out, figures);
    const std::array<std::string, 6> runValues = {
        std::to_string(figures.total.files),
        std::to_string(figures.total.sizeTotal * bytesPerK),
        std::to_string(figures.total.downloads),
        std::to_string(figures.catalogueEntries),
        std::to_string(figures.generatedAt),
        secondsText(figures.scanSeconds),
    };
    for (std::size_t i = 0; i < runValues.size(); ++i) {
        out.family(metrics[3 + i]);
        out.sample(metrics[3 + i], runValues[i]);
    }
    return out.text();
}

}  // namespace tally
