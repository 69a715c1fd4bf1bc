// The figures of one run as data for other programs: the overview's rows,
// the GRAND TOTAL, the top list if there is one, and when and how long.
// Texts are code page 437 here and UTF-8 in what is made of them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bulletin/bulletin.h"
#include "host/top_files.h"

namespace tally {

// What changed since the history's baseline, over some entries.
struct ChangeFigures {
    std::int64_t newFiles = 0;
    std::int64_t downloadsGained = 0;
};

struct SinceFigures {
    std::optional<std::int64_t> baselineTime;  // none on a history's first run
    int days;
    ChangeFigures total;  // over every counted entry
    std::map<int, ChangeFigures> areas;
};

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
    // With a history only.
    std::optional<SinceFigures> since;
    std::optional<std::int64_t> historyRuns;  // this run's among them
};

// One JSON object, UTF-8.
std::string figuresJson(const RunFigures& figures);
// The text exposition format of Prometheus: gauges, each line labelled with
// the bulletin.
std::string figuresMetrics(const RunFigures& figures);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string utcTimestamp(std::int64_t unixSeconds);

}  // namespace tally
