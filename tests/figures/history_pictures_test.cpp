#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "figures/run_figures.h"

namespace tally {
namespace {

constexpr std::int64_t day = 86400;
constexpr std::int64_t now = 1'798'027'200;  // 2026-12-23 12:00 UTC

RunFigures figuresAt(std::int64_t time) {
    RunFigures figures{};
    figures.bbsName = "Harbour Light BBS";
    figures.bulletin = "NEW";
    figures.generatedAt = time;
    return figures;
}

std::vector<std::int64_t> attributes(const std::string& svg, const std::string& name) {
    std::vector<std::int64_t> values;
    std::regex value(name + "=\"(-?[0-9]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), value);
         it != std::sregex_iterator(); ++it) {
        values.push_back(std::stoll((*it)[1]));
    }
    return values;
}

std::vector<std::string> texts(const std::string& svg, const std::string& element) {
    std::vector<std::string> found;
    std::regex text("<" + element + "[^>]*>([^<]*)</" + element + ">");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

constexpr std::int64_t today = now / day;  // 2026-12-23

// A day's point has its last run's files and what the day's runs gained;
// the axis runs from the history's first day, at most 89 days back, to
// today, whose date it always shows.
TEST(HistoryChart, APointForEachDayWithARunOverTheHistorysDays) {
    struct Case {
        const char* what;
        ChartFigures chart;
        std::vector<std::int64_t> files;
        std::vector<std::int64_t> gained;
        std::vector<std::string> dates;  // on the axis
        bool starts;                     // says when the history starts
    };
    const Case cases[] = {
        {"one run", {today, today, {{today, 10, 0}}, true}, {10}, {0}, {"2026-12-23"}, true},
        {"a day's runs: its last files, their gains added",
         {today, today - 1, {{today - 1, 10, 0}, {today, 11, 4}, {today, 12, 7}}, true},
         {10, 12},
         {0, 11},
         {"2026-12-22", "2026-12-23"},
         true},
        {"fourteen days fill the axis, dates apart",
         {today, today - 13, {{today - 13, 10, 0}, {today, 12, 3}}, true},
         {10, 12},
         {0, 3},
         {"2026-12-10", "2026-12-15", "2026-12-23"},
         true},
        {"a longer history: the last 90 days",
         {today, today - 89, {{today - 2, 10, 5}, {today, 12, 9}}, false},
         {10, 12},
         {5, 9},
         {"2026-09-25", "2026-10-23", "2026-11-20", "2026-12-23"},
         false},
    };
    for (const Case& test : cases) {
        RunFigures figures = figuresAt(now);
        figures.chart = test.chart;
        std::string svg = historyChart(figures);
        EXPECT_EQ(attributes(svg, "data-files"), test.files) << test.what;
        EXPECT_EQ(attributes(svg, "data-gained"), test.gained) << test.what;
        std::vector<std::string> dates;
        for (const std::string& text : texts(svg, "text")) {
            if (std::regex_match(text, std::regex("[0-9-]{10}"))) dates.push_back(text);
        }
        EXPECT_EQ(dates, test.dates) << test.what;
        EXPECT_EQ(svg.find("History starts ") != std::string::npos, test.starts) << test.what;
        std::string first = test.dates.front();
        EXPECT_EQ(texts(svg, "title").front(),
                  "Harbour Light BBS: files and downloads gained by "
                  "day, " +
                      first + " to 2026-12-23")
            << test.what;
        EXPECT_EQ(svg.find(" width=\"800\""), std::string::npos) << "scales to its container";
        EXPECT_NE(svg.find("viewBox=\"0 0 400.0 300.0\""), std::string::npos);
    }
}

// Each point says its day and value; the scale's marks are round steps.
TEST(HistoryChart, EachPointHasItsTitleAndTheMarksAreRound) {
    RunFigures figures = figuresAt(now);
    figures.chart = ChartFigures{today, today - 2, {{today - 2, 311, 0}, {today, 1234, 46}}, true};
    std::string svg = historyChart(figures);
    std::vector<std::string> titles = texts(svg, "title");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "2026-12-23: 1.234 files"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "2026-12-23: 46 downloads gained"),
              titles.end());
    std::vector<std::string> marks;
    for (const std::string& text : texts(svg, "text")) {
        if (std::regex_match(text, std::regex("[0-9.]+"))) marks.push_back(text);
    }
    EXPECT_EQ(marks,
              (std::vector<std::string>{"0", "500", "1.000", "1.500", "0", "20", "40", "60"}));
}

FeedEntry entry(std::string name, int area, std::uint32_t occurrence, std::int64_t firstSeen,
                std::optional<int> line = std::nullopt) {
    return {
        {1, std::move(name), area, "Sysop Uploads (new)          ", 1234, 56, 56, firstSeen, -1},
        occurrence,
        firstSeen,
        line};
}

std::vector<std::string> ids(const std::string& feed) {
    std::vector<std::string> found;
    std::regex id("<id>(urn:uuid:[0-9a-f-]{36})</id>");
    for (auto it = std::sregex_iterator(feed.begin(), feed.end(), id); it != std::sregex_iterator();
         ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// The ids stand for the board and for one appearance of one file: its key
// and the date it first appeared.
TEST(NewFilesFeed, IdsForTheBoardAndEachAppearanceOfAFile) {
    RunFigures figures = figuresAt(now);
    figures.feed =
        FeedFigures{{entry("A&B<C>.ZIP", 12, 1, now - day), entry("A&B<C>.ZIP", 12, 2, now - day),
                     entry("A&B<C>.ZIP", 11, 1, now - day), entry("A&B<C>.ZIP", 12, 1, now)},
                    "",
                    ""};
    std::string feed = newFilesFeed(figures);
    std::vector<std::string> first = ids(feed);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 5u)
        << "another occurrence, area or date is another id";
    RunFigures later = figuresAt(now + day);
    later.feed = FeedFigures{{}, "", ""};
    EXPECT_EQ(ids(newFilesFeed(later)).front(), first.front())
        << "the feed's id is the same on every run";
    figures.bulletin = "HOT";
    EXPECT_NE(ids(newFilesFeed(figures)).front(), first.front());
    EXPECT_NE(feed.find("<title>A&amp;B&lt;C&gt;.ZIP in Sysop Uploads (new)</title>"),
              std::string::npos);
    EXPECT_NE(feed.find("<content type=\"text\">1234 KB, 56 downloads, in Sysop Uploads "
                        "(new)</content>"),
              std::string::npos);
    EXPECT_NE(feed.find("<published>2026-12-22T12:00:00Z</published>"), std::string::npos);
    EXPECT_EQ(feed.find("<link"), std::string::npos) << "no address given, no link";
}

// With the feed's and the page's addresses: the feed links to itself and
// to the page, each entry to its row's line there, or to the page where
// the bulletin has no row for it.
TEST(NewFilesFeed, LinksToItselfAndToEachFilesRowOnThePage) {
    RunFigures figures = figuresAt(now);
    figures.feed = FeedFigures{{entry("A.ZIP", 12, 1, now, 7), entry("B.ZIP", 12, 1, now - day)},
                               "https://bbs.example/new.xml",
                               "https://bbs.example/new.html?a=1&b=2"};
    std::string feed = newFilesFeed(figures);
    for (const char* link :
         {"  <link rel=\"self\" href=\"https://bbs.example/new.xml\"/>\n",
          "  <link rel=\"alternate\" type=\"text/html\" href=\"https://bbs.example/"
          "new.html?a=1&amp;b=2\"/>\n",
          "    <link rel=\"alternate\" type=\"text/html\" href=\"https://bbs.example/"
          "new.html?a=1&amp;b=2#line-7\"/>\n",
          "    <link rel=\"alternate\" type=\"text/html\" href=\"https://bbs.example/"
          "new.html?a=1&amp;b=2\"/>\n"}) {
        EXPECT_NE(feed.find(link), std::string::npos) << link;
    }
    EXPECT_LT(feed.find("#line-7"), feed.find("B.ZIP"));
}

}  // namespace
}  // namespace tally
