/*
 * Draws a run's history as a standalone SVG picture, built up as one string. historyChart thins
 * the recorded runs to one point a day, splits the points into a series of file counts and a
 * series of downloads gained, and hands both to the same panel code, with a date axis below. Dates
 * are handled as whole UTC day numbers counted from 1970, and turned back to seconds only for
 * printing. Both panels and the axis take their x from the same function, so a day stands at one x
 * throughout.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "figures/markup_text.h"
#include "figures/run_figures.h"

namespace tally {

namespace {

constexpr std::int64_t daySeconds = 86400;

// The picture's frame and its two panels, in user units.
constexpr double left = 90;
constexpr double right = 780;
struct Panel {
    double top;
    double bottom;
    const char* label;
    const char* colour;  // of the bulletin's palette: cyan and brown read on light and dark
    const char* attribute;
};
constexpr Panel filesPanel = {56, 196, "Files", "#00AAAA", "data-files"};
constexpr Panel gainedPanel = {236, 346, "Downloads gained", "#AA5500", "data-gained"};
constexpr const char* textColour = "#808080";

// A day's point: the last run of that UTC day.
struct DayPoint {
    int day;            // of the chart, 0 the first
    std::int64_t date;  // seconds at the day's start
    std::int64_t files;
    std::optional<std::int64_t> gained;  // none on the history's first day
};

// Rounds down, also before 1970, where plain division would round towards zero: -1 gives (-1 -
// 86399) / 86400 = -1, the day before day 0.
std::int64_t dayOf(std::int64_t time) {
    return (time >= 0 ? time : time - daySeconds + 1) / daySeconds;
}

// Relies on utcTimestamp opening with the date as YYYY-MM-DD, ten characters for a four-digit
// year.
std::string isoDate(std::int64_t seconds) {
    return utcTimestamp(seconds).substr(0, 10);
}

// Needs the runs in time order, since a day's last run is found by looking at the one after it. A
// day without a run gets no point, and the next point carries the whole gain since the last
// recorded day: 100 downloads on day 3 and 130 on day 7 put 30 on day 7.
std::vector<DayPoint> dayPoints(const ChartFigures& chart, std::int64_t first) {
    std::vector<DayPoint> points;
    std::optional<std::int64_t> before;
    if (chart.before) before = chart.before->downloads;
    for (std::size_t i = 0; i < chart.runs.size(); ++i) {
        const TotalsAt& run = chart.runs[i];
        std::int64_t day = dayOf(run.time);
        bool lastOfDay = i + 1 == chart.runs.size() || dayOf(chart.runs[i + 1].time) != day;
        if (!lastOfDay) continue;
        if (day >= first) {
            std::optional<std::int64_t> gained;
            if (before) gained = run.downloads - *before;
            points.push_back({static_cast<int>(day - first), day * daySeconds, run.files, gained});
        }
        // Kept up for days ahead of the chart too, so that the first point drawn can be measured
        // against an earlier day.
        before = run.downloads;
    }
    return points;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Day 0 falls on the left edge and day chartDays - 1 on the right one, hence the division by the
// number of steps between days.
double xOf(int day) {
    return left + (right - left) * day / (chartDays - 1);
}

// The text goes in as it is, so a caller must escape anything that could hold markup.
std::string label(double x, double y, const std::string& text, const char* anchor) {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" +
           text + "</text>\n";
}

// One panel: its frame, its scale at three heights, and a line through
// its points with a circle at each, whose data attribute holds the value.
std::string panel(const Panel& panel, const std::vector<std::pair<int, std::int64_t>>& values) {
    std::int64_t low = values.empty() ? 0 : values.front().second;
    std::int64_t high = low;
    for (const auto& [day, value] : values) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // A flat or empty series would make yOf divide by zero. Widened by one each way, a constant 5
    // gets the scale 4 to 6 and runs through the middle of the panel.
    if (low == high) {
        low -= 1;
        high += 1;
    }
    // SVG's y grows downwards, so low lies on the bottom edge and high on the top one. In the
    // files panel, with a scale of 0 to 100, the value 25 comes to 196 - 140 * 0.25 = 161.
    auto yOf = [&](std::int64_t value) {
        return panel.bottom - (panel.bottom - panel.top) * static_cast<double>(value - low) /
                                  static_cast<double>(high - low);
    };
    std::string svg = "<g>\n";
    svg += "<rect x=\"" + number(left) + "\" y=\"" + number(panel.top) + "\" width=\"" +
           number(right - left) + "\" height=\"" + number(panel.bottom - panel.top) +
           "\" fill=\"none\" stroke=\"" + textColour + "\" stroke-width=\"1\"/>\n";
    svg += label(left, panel.top - 8, panel.label, "start");
    // The middle figure is rounded to a whole number, but drawn at that number's own height: for
    // 10 to 15 it is 12, a little below the centre.
    for (std::int64_t value : {low, low + (high - low) / 2, high}) {
        svg += label(left - 6, yOf(value) + 4, plainFigure(value), "end");
    }
    std::string line;
    std::string circles;
    for (const auto& [day, value] : values) {
        std::string at = number(xOf(day)) + "," + number(yOf(value));
        line += (line.empty() ? "" : " ") + at;
        circles += "<circle cx=\"" + number(xOf(day)) + "\" cy=\"" + number(yOf(value)) +
                   "\" r=\"3\" " + panel.attribute + "=\"" + std::to_string(value) + "\"/>\n";
    }
    if (!line.empty()) {
        svg += "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"" + panel.colour +
               "\" stroke-width=\"2\"/>\n";
    }
    // Written after the line, so that the circles are painted over it.
    svg += "<g fill=\"" + std::string(panel.colour) + "\">\n" + circles + "</g>\n";
    return svg + "</g>\n";
}

std::string dateAxis(std::int64_t first) {
    std::string svg;
    // first is a day number, not seconds, and is multiplied only once the offset is added.
    for (int day = 0; day < chartDays; day += 15) {
        svg += "<line x1=\"" + number(xOf(day)) + "\" y1=\"" + number(gainedPanel.bottom) +
               "\" x2=\"" + number(xOf(day)) + "\" y2=\"" + number(gainedPanel.bottom + 5) +
               "\" stroke=\"" + textColour + "\"/>\n";
        svg +=
            label(xOf(day), gainedPanel.bottom + 20, isoDate((first + day) * daySeconds), "middle");
    }
    return svg;
}

}  // namespace

// The window ends with the day of now and includes it, which is why one less than chartDays is
// taken off. The result is in seconds at the start of a day, so dayOf turns it back into the exact
// day number.
std::int64_t chartStart(std::int64_t now) {
    return (dayOf(now) - (chartDays - 1)) * daySeconds;
}

// figures.chart must be set, as it is read without a test. With no points the frames, scales and
// axis are still drawn, and the description says that no run is recorded.
std::string historyChart(const RunFigures& figures) {
    const ChartFigures& chart = *figures.chart;
    std::int64_t today = dayOf(figures.generatedAt);
    std::int64_t first = dayOf(chartStart(figures.generatedAt));
    std::vector<DayPoint> points = dayPoints(chart, first);
    std::vector<std::pair<int, std::int64_t>> files;
    std::vector<std::pair<int, std::int64_t>> gained;
    for (const DayPoint& point : points) {
        files.emplace_back(point.day, point.files);
        // A day without a known gain is left out rather than drawn as 0, so this line can start
        // later than the one for files.
        if (point.gained) gained.emplace_back(point.day, *point.gained);
    }
    std::string bbs = xmlText(figures.bbsName);
    std::string from = isoDate(first * daySeconds);
    std::string to = isoDate(today * daySeconds);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"400\" "
        "viewBox=\"0 0 800 400\" role=\"img\" font-family=\"sans-serif\" font-size=\"12\" "
        "fill=\"" +
        std::string(textColour) + "\">\n<title>" + bbs + ": files and downloads gained per day, " +
        from + " to " + to + "</title>\n<desc>The counted files at the last run of each day, " +
        "and the downloads gained since the day before, from the board's history. " +
        (points.empty() ? std::string("No run is recorded in these days.")
                        : "On " + isoDate(points.back().date) + ": " +
                              plainFigure(points.back().files) + " files.") +
        "</desc>\n";
    svg += "<text x=\"400\" y=\"28\" text-anchor=\"middle\" font-size=\"16\">" + bbs + "</text>\n";
    svg += panel(filesPanel, files) + panel(gainedPanel, gained) + dateAxis(first);
    // A history that starts within the chart's days says so.
    if (!chart.before && !points.empty()) {
        svg += label(right, 385, "History starts " + isoDate(points.front().date), "end");
    }
    return svg + "</svg>\n";
}

}  // namespace tally
