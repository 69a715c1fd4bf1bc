#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "core/calendar_days.h"
#include "figures/markup_text.h"
#include "figures/run_figures.h"

namespace tally {

namespace {

// The picture in user units: narrow enough that its 12-unit text is
// 11.7 CSS pixels on a phone's 390, wherever it is scaled to its container.
constexpr double width = 400;
constexpr double height = 300;
constexpr double left = 64;
constexpr double right = 388;
// Between the anchors of two dates on the axis: a date is 67 units wide,
// the first one drawn from its anchor on, the last one up to it.
constexpr double labelGap = 100;

struct Panel {
    double top;
    double bottom;
    const char* label;
    const char* colour;  // of the bulletin's palette, dark enough for 5:1 on white
    const char* attribute;
    const char* unit;  // of a point's title
};
constexpr Panel filesPanel = {44, 128, "Files", "#007A7A", "data-files", "files"};
constexpr Panel gainedPanel = {160,       240,           "Downloads gained",
                               "#AA5500", "data-gained", "downloads gained"};
// On white: 10.4:1 for the text, 7:1 for the frames and the marks.
constexpr const char* background = "#FFFFFF";
constexpr const char* textColour = "#404040";
constexpr const char* markColour = "#595959";

// A day with runs: the last run's files, and what that day's runs gained.
struct DayPoint {
    std::int64_t day;
    std::int64_t files;
    std::int64_t gained;
};

std::vector<DayPoint> dayPoints(const ChartFigures& chart) {
    std::map<std::int64_t, DayPoint> days;
    for (const ChartRun& run : chart.runs) {
        auto [point, first] = days.try_emplace(run.day, DayPoint{run.day, run.files, 0});
        point->second.files = run.files;
        point->second.gained += run.gained;
    }
    std::vector<DayPoint> points;
    for (const auto& [day, point] : days) points.push_back(point);
    return points;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

double xOf(const ChartFigures& chart, std::int64_t day) {
    std::int64_t span = chart.today - chart.firstDay;
    if (span <= 0) return (left + right) / 2;
    return left +
           (right - left) * static_cast<double>(day - chart.firstDay) / static_cast<double>(span);
}

// The text goes in as it is, so a caller must escape anything that could hold markup.
std::string label(double x, double y, const std::string& text, const char* anchor) {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" +
           text + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
           "\" y2=\"" + number(y2) + "\" stroke=\"" + markColour + "\"/>\n";
}

// A scale's marks: a round step (1, 2 or 5 times a power of ten) that
// takes the values in at most four, from a multiple of it below them.
struct Scale {
    std::int64_t low;
    std::int64_t high;
    std::int64_t step;
};

Scale scaleOf(std::int64_t low, std::int64_t high) {
    for (std::int64_t power = 1;; power *= 10) {
        for (std::int64_t factor : {1, 2, 5}) {
            std::int64_t step = factor * power;
            std::int64_t from = (low >= 0 ? low : low - step + 1) / step * step;
            std::int64_t to = from + step * 4;
            if (to >= high) {
                while (to - step >= high && to - step > from) to -= step;
                return {from, to, step};
            }
        }
    }
}

// One panel: its frame, its scale's marks, and a line through its points
// with a circle at each, whose data attribute holds the value and whose
// title says the day and the value.
std::string panel(const ChartFigures& chart, const Panel& panel,
                  const std::vector<std::pair<std::int64_t, std::int64_t>>& values,
                  std::int64_t floor) {
    std::int64_t low = floor;
    std::int64_t high = floor;
    if (!values.empty()) low = high = values.front().second;
    for (const auto& [day, value] : values) {
        low = std::min({low, value, floor});
        high = std::max(high, value);
    }
    Scale scale = scaleOf(low, high);
    auto yOf = [&](std::int64_t value) {
        return panel.bottom - (panel.bottom - panel.top) * static_cast<double>(value - scale.low) /
                                  static_cast<double>(scale.high - scale.low);
    };
    std::string svg = "<g>\n";
    svg += "<rect x=\"" + number(left) + "\" y=\"" + number(panel.top) + "\" width=\"" +
           number(right - left) + "\" height=\"" + number(panel.bottom - panel.top) +
           "\" fill=\"none\" stroke=\"" + markColour + "\" stroke-width=\"1\"/>\n";
    svg += label(left, panel.top - 6, panel.label, "start");
    for (std::int64_t value = scale.low; value <= scale.high; value += scale.step) {
        svg += line(left - 4, yOf(value), left, yOf(value));
        svg += label(left - 6, yOf(value) + 4, plainFigure(value), "end");
    }
    std::string points;
    std::string circles;
    for (const auto& [day, value] : values) {
        std::string x = number(xOf(chart, day));
        std::string y = number(yOf(value));
        points += (points.empty() ? "" : " ") + x + "," + y;
        circles += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"3\" " + panel.attribute + "=\"" +
                   std::to_string(value) + "\"><title>" + dateOfDay(day) + ": " +
                   plainFigure(value) + " " + panel.unit + "</title></circle>\n";
    }
    if (!points.empty()) {
        svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + panel.colour +
               "\" stroke-width=\"2\"/>\n";
    }
    svg += "<g fill=\"" + std::string(panel.colour) + "\">\n" + circles + "</g>\n";
    return svg + "</g>\n";
}

// The days' dates under the lower panel: the first, the last, and days
// between at a step that keeps them apart.
std::string dateAxis(const ChartFigures& chart) {
    std::int64_t span = chart.today - chart.firstDay;
    double perDay = span == 0 ? 0 : (right - left) / static_cast<double>(span);
    std::int64_t step = span;
    while (step > 1 && perDay * static_cast<double>(step - 1) >= labelGap) --step;
    double y = gainedPanel.bottom;
    std::string svg;
    auto mark = [&](std::int64_t day, const char* anchor) {
        double x = xOf(chart, day);
        svg += line(x, y, x, y + 5) + label(x, y + 18, dateOfDay(day), anchor);
    };
    if (span == 0) {
        mark(chart.today, "middle");
        return svg;
    }
    mark(chart.firstDay, "start");
    for (std::int64_t day = chart.firstDay + step; day < chart.today; day += step) {
        if (perDay * static_cast<double>(chart.today - day) >= labelGap) mark(day, "middle");
    }
    mark(chart.today, "end");
    return svg;
}

}  // namespace

std::string historyChart(const RunFigures& figures) {
    const ChartFigures& chart = *figures.chart;
    std::vector<DayPoint> points = dayPoints(chart);
    std::vector<std::pair<std::int64_t, std::int64_t>> files;
    std::vector<std::pair<std::int64_t, std::int64_t>> gained;
    for (const DayPoint& point : points) {
        files.emplace_back(point.day, point.files);
        gained.emplace_back(point.day, point.gained);
    }
    std::string bbs = xmlText(figures.bbsName);
    std::string from = dateOfDay(chart.firstDay);
    std::string to = dateOfDay(chart.today);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
        number(width) + " " + number(height) +
        "\" role=\"img\" font-family=\"sans-serif\" font-size=\"12\" fill=\"" +
        std::string(textColour) + "\">\n<title>" + bbs + ": files and downloads gained by day, " +
        from + " to " + to + "</title>\n<desc>The counted files at the last run of each day, " +
        "and the downloads that the files gained in that day's runs, from the board's history. " +
        (points.empty()
             ? std::string("No run is recorded in these days.")
             : "On " + dateOfDay(points.back().day) + ": " + plainFigure(points.back().files) +
                   " files, " + plainFigure(points.back().gained) + " downloads gained.") +
        "</desc>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(background) + "\"/>\n";
    svg += "<text x=\"" + number(width / 2) +
           "\" y=\"20\" text-anchor=\"middle\" font-size=\"14\">" + bbs + "</text>\n";
    svg += panel(chart, filesPanel, files, files.empty() ? 0 : files.front().second) +
           panel(chart, gainedPanel, gained, 0) + dateAxis(chart);
    if (chart.historyStarts && !points.empty()) {
        svg += label(right, height - 12, "History starts " + dateOfDay(points.front().day), "end");
    }
    return svg + "</svg>\n";
}

}  // namespace tally
