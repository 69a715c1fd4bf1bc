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
#include "bulletin/list_kinds.h"
#include "core/totals.h"
#include "ftn/announcement.h"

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

// A recorded run's GRAND TOTAL, at its time, and its bulletin's name.
struct TotalsAt {
    std::int64_t time;  // seconds since 1970-01-01 UTC
    Totals totals;
    std::string bulletin;  // UTF-8
};

// A new file of the feed: its row as a top list shows it, the occurrence
// of its area, name and size, when it arrived, and where the bulletin of
// the new files shows it, if it does.
struct FeedEntry {
    ListRow file;
    std::uint32_t occurrence;
    std::int64_t firstSeen;   // seconds since 1970-01-01 UTC
    std::optional<int> line;  // of its row in the bulletin of the new files, counted from 1
};

struct FeedFigures {
    std::vector<FeedEntry> entries;  // the latest first
    std::string selfUrl;             // where the feed is served; "" for none
    std::string pageUrl;             // the page of the new files; "" for none
};

// The most days the chart shows, today's the last.
inline constexpr int chartDays = 90;

// A run of the chart: its day (in the zone the bulletins use, counted from
// 1970-01-01), its counted files, and what its files gained since the run before.
struct ChartRun {
    std::int64_t day;
    std::int64_t files;
    std::int64_t gained;
};

// The chart's days, from the history's first (at most 89 days back) to
// today, and their runs in the order of their times, this run's among them.
struct ChartFigures {
    std::int64_t today = 0;
    std::int64_t firstDay = 0;
    std::vector<ChartRun> runs;
    bool historyStarts = false;  // the history's first run is among them
};

struct RunFigures {
    std::string bbsName;
    std::string bulletin;
    int conference;
    std::int64_t generatedAt;  // seconds since 1970-01-01 UTC
    std::vector<OverviewRow> areas;
    Totals total;
    std::int32_t catalogueEntries;
    double scanSeconds;
    const ListKindRow* list;  // null for the overview
    std::vector<ListRow> top;
    // With a history only.
    std::optional<SinceFigures> since;
    std::optional<std::int64_t> historyRuns;  // this run's among them
    std::optional<std::vector<TotalsAt>>
        history;  // the runs of the last --since days, oldest first
    std::optional<FeedFigures> feed;
    std::optional<ChartFigures> chart;
    // The files new since the last announcement of its tag; none announced
    // where it lists no file.
    std::optional<Announcement> announcement;
};

// One JSON object, UTF-8.
std::string figuresJson(const RunFigures& figures);
// The text exposition format of Prometheus: gauges, each line labelled with
// the bulletin.
std::string figuresMetrics(const RunFigures& figures);
// An Atom feed (RFC 4287) of the new files, UTF-8.
std::string newFilesFeed(const RunFigures& figures);
// The files and the downloads gained per day as an SVG picture of 800 x 400.
std::string historyChart(const RunFigures& figures);
// The announcement's packet, or its listing as text; "" where it lists
// no file, which writes nothing.
std::string announcementPacketOf(const RunFigures& figures);
std::string announcementTextOf(const RunFigures& figures);
// "YYYY-MM-DDTHH:MM:SSZ".
std::string utcTimestamp(std::int64_t unixSeconds);

}  // namespace tally
