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

// A day's point is its last run; its gain is against the last run of the
// day before that has one, which may be before the chart's 90 days.
TEST(HistoryChart, APointForEachDayWithARun) {
    struct Case {
        const char* what;
        std::vector<TotalsAt> runs;
        std::optional<TotalsAt> before;
        std::vector<std::int64_t> files;
        std::vector<std::int64_t> gained;
        bool starts;  // says when the history starts
    };
    const Case cases[] = {
        {"one run", {{now, 10, 0, 5}}, std::nullopt, {10}, {}, true},
        {"the last run of a day",
         {{now - day, 10, 0, 5}, {now - 3600, 11, 0, 9}, {now, 12, 0, 20}},
         std::nullopt,
         {10, 12},
         {15},
         true},
        {"a day without a run: against the day before that has one",
         {{now - 5 * day, 10, 0, 5}, {now, 12, 0, 9}},
         std::nullopt,
         {10, 12},
         {4},
         true},
        {"the run before the days",
         {{now - 2 * day, 10, 0, 50}, {now, 12, 0, 45}},
         TotalsAt{now - 200 * day, 1, 0, 40},
         {10, 12},
         {10, -5},
         false},
    };
    for (const Case& test : cases) {
        RunFigures figures = figuresAt(now);
        figures.chart = ChartFigures{test.runs, test.before};
        std::string svg = historyChart(figures);
        EXPECT_EQ(attributes(svg, "data-files"), test.files) << test.what;
        EXPECT_EQ(attributes(svg, "data-gained"), test.gained) << test.what;
        EXPECT_EQ(svg.find("History starts ") != std::string::npos, test.starts) << test.what;
        EXPECT_NE(svg.find("<title>Harbour Light BBS: files and downloads gained per day, "
                           "2026-09-25 to 2026-12-23</title>"),
                  std::string::npos)
            << test.what;
    }
}

FeedEntry entry(std::string name, int area, std::uint32_t occurrence, std::int64_t firstSeen,
                std::optional<int> line = std::nullopt) {
    return {{1, std::move(name), area, "Sysop Uploads (new)          ", 1234, 56, 56, firstSeen, "",
             -1},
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
