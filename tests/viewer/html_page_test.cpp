#include "viewer/html_page.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/host_text.h"
#include "viewer/page_font.h"

namespace tally {
namespace {

std::string between(const std::string& page, const std::string& from, const std::string& to) {
    std::size_t start = page.find(from);
    if (start == std::string::npos) return {};
    start += from.size();
    return page.substr(start, page.find(to, start) - start);
}

// Each line in a span of its own, "line-N", that a link can name.
TEST(HtmlPage, TheBodyIsTheBulletinInSpansOfOneColourTheFrameHidden) {
    std::string bulletin = "@CLS@@04@\xc9\xcd\xbb\r\n\r\n@04@\xba@0F@A<&>@1E@\x01@04@\xba\r\n";
    std::string page = htmlPage(testing::hostText(bulletin));
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"));
    EXPECT_EQ(between(page, "<title>", "</title>"), "A&lt;&amp;&gt;");
    EXPECT_EQ(between(page, "<body>\n", "</body>"),
              "<pre><span id=\"line-1\"><span class=\"f4\"><span "
              "aria-hidden=\"true\">╔═╗</span></span></span>\n"
              "<span id=\"line-2\"></span>\n"
              "<span id=\"line-3\"><span class=\"f4\"><span aria-hidden=\"true\">║</span></span>"
              "<span class=\"f15\">A&lt;&amp;&gt;</span><span class=\"f14 b1\">☺</span>"
              "<span class=\"f4\"><span aria-hidden=\"true\">║</span></span></span>\n"
              "</pre>\n");
}

TEST(HtmlPage, WhenTheBulletinWasWrittenStandsUnderTheFrame) {
    std::string page = htmlPage(testing::hostText("x\r\n"), "2026-12-24T09:39:15+01:00");
    EXPECT_EQ(between(page, "</pre>\n", "</body>"),
              "<p>Written <time datetime=\"2026-12-24T09:39:15+01:00\">2026-12-24 09:39 "
              "+01:00</time></p>\n");
    EXPECT_EQ(between(htmlPage(testing::hostText("x\r\n")), "</pre>\n", "</body>"), "")
        << "no time, no line";
}

TEST(HtmlPage, ThePalettesSixteenColoursAndTheBlinkThatStopsForReducedMotion) {
    std::string page = htmlPage(testing::hostText("@0F@x\r\n"));
    const std::pair<int, std::string> colours[] = {
        {0, "#000000"}, {1, "#0000AA"}, {4, "#AA0000"},  {6, "#AA5500"},
        {7, "#AAAAAA"}, {8, "#555555"}, {14, "#FFFF55"}, {15, "#FFFFFF"},
    };
    for (const auto& [number, colour] : colours) {
        EXPECT_NE(page.find(".f" + std::to_string(number) + "{color:" + colour + "}"),
                  std::string::npos)
            << number;
        if (number < 8) {
            EXPECT_NE(page.find(".b" + std::to_string(number) + "{background:" + colour + "}"),
                      std::string::npos)
                << number;
        }
    }
    EXPECT_TRUE(std::regex_search(
        page, std::regex(R"(@media \(prefers-reduced-motion:reduce\)\{\.k\{animation:none\}\})")));
}

TEST(HtmlPage, ThePageCarriesItsOwnFontAndItsTitleTheCodePage437Letters) {
    std::string page = htmlPage(testing::hostText("\xba Caf\x82 M\x81nchen \xba\r\n"));
    EXPECT_EQ(between(page, "<title>", "</title>"), "Café München");
    EXPECT_NE(page.find("@font-face{font-family:\"" + std::string(pageFontFamily) +
                        "\";src:url(data:font/woff2;base64,d09GMg"),
              std::string::npos)
        << "the WOFF2 file itself, which starts with wOF2";
    EXPECT_NE(page.find("font-family:\"" + std::string(pageFontFamily) + "\",monospace"),
              std::string::npos);
}

TEST(HtmlPage, LinesEndedWithLfAloneAreLinesToo) {
    EXPECT_EQ(
        between(htmlPage(testing::hostText("a\nb\r\nc")), "<pre>", "</pre>"),
        "<span id=\"line-1\"><span class=\"f7\">a</span></span>\n<span id=\"line-2\"><span "
        "class=\"f7\">b</span></span>\n<span id=\"line-3\"><span class=\"f7\">c</span></span>");
}

}  // namespace
}  // namespace tally
