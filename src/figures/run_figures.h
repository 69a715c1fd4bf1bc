// The figures of one run as data for other programs: the overview's rows,
// the GRAND TOTAL, the top list if there is one, and when and how long.
// Texts are code page 437 here and UTF-8 in what is made of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bulletin/bulletin.h"
#include "host/top_files.h"

namespace tally {

struct RunFigures {
    std::string bbsName;
    std::string bulletin;
    int conference;
    std::int64_t generatedAt;  // seconds since 1970-01-01 UTC
    std::vector<OverviewRow> areas;
    RowTotals total;
    std::int32_t catalogueEntries;
    double scanSeconds;
    std::optional<TopKind> topBy;
    std::vector<TopRow> top;
};

// One JSON object, UTF-8.
std::string figuresJson(const RunFigures& figures);
// The text exposition format of Prometheus: gauges, each line labelled with
// the bulletin.
std::string figuresMetrics(const RunFigures& figures);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string utcTimestamp(std::int64_t unixSeconds);

}  // namespace tally
