#include "layout/layout_template.h"

#include <gtest/gtest.h>

#include "layout/template_render.h"
#include "support/cp437_text.h"

namespace tally {
namespace {

using testing::cp437;

std::optional<TemplateFault> faultOf(std::string_view text) {
    LayoutTemplate layout;
    return readTemplate(text, layout);
}

// The faults a sysop's editor may leave in a template, each where it is:
// the line, and the column in characters.
TEST(LayoutTemplate, FaultsSayTheLineAndColumn) {
    struct Case {
        std::string_view text;
        int line;
        int column;
        std::string_view what;
    };
    const Case cases[] = {
        {"{bbs}\n{nmae}", 2, 2, "unknown name \"nmae\""},
        {"ab {kbytes}", 1, 5, "\"kbytes\" is known only inside {#areas}...{/areas}"},
        {"{#files}{gained}{/files}\n{gained}", 2, 2,
         "\"gained\" is known only inside {#files}...{/files}"},
        {"{Bbs}", 1, 2, "\"Bbs\" is not a name: a name is of a-z, 0-9, \"_\" and \".\""},
        {"{}", 1, 1, "an empty \"{}\""},
        {"═{bbs", 1, 2, "\"{\" is not closed on its line; write \"{{\" for a brace"},
        {"a } b", 1, 3, "a \"}\" alone; write \"}}\" for a brace"},
        {"{bbs:5,}", 1, 7, "only a number is grouped"},
        {"{#areas}\n{files:7.3}\n{/areas}", 2, 9, "a number has no precision"},
        {"{generated:%Y-%q}", 1, 15, "an unknown conversion in the time's pattern"},
        {"{rows:1000000000}", 1, 7, "a width of at most 999 cells"},
        {"{#areas}\n{#files}", 2, 1, "sections do not nest: {#areas} is open since line 1"},
        {"{#areas}\n{/files}", 2, 1, "{/files} does not close {#areas}, open since line 1"},
        {"{/areas}", 1, 1, "{/areas} closes no section"},
        {"x\n  {^files}\n", 2, 3, "{^files} is not closed"},
        {"{#areas=1}{/areas}", 1, 8, "a section of rows has no test"},
        {"{#bbs=1}{/bbs}", 1, 6, "only a number is compared"},
        {"{#more>x}{/more}", 1, 8, "a whole number of at most 18 digits to compare with"},
        {"ok\n€", 2, 1, "U+20AC is not a character of code page 437"},
        {"\xe2\x98\xba", 1, 1,
         "U+263A stands for the control byte 0x01, which the host or a terminal acts on"},
        {"ab\tc", 1, 3, "the control character U+0009; the host or a terminal acts on it"},
        {"a\rb", 1, 2, "the control character U+000D; the host or a terminal acts on it"},
        {"ab\xc3", 1, 3, "not UTF-8"},
        {"\xc0\xaf", 1, 1, "not UTF-8"},
        {"\xed\xa0\x80", 1, 1, "not UTF-8"},
    };
    for (const Case& c : cases) {
        std::optional<TemplateFault> fault = faultOf(c.text);
        ASSERT_TRUE(fault.has_value()) << c.text;
        EXPECT_EQ(fault->line, c.line) << c.text;
        EXPECT_EQ(fault->column, c.column) << c.text;
        EXPECT_EQ(fault->what, c.what) << c.text;
    }
}

TEST(LayoutTemplate, WhatIsReadWithoutFault) {
    for (std::string_view text :
         {"", "\n", "\xef\xbb\xbf{bbs}\r\n", "{{not a tag}} @ @XY@ {!a {comment}",
          "{#since.baseline}{since.baseline}{/since.baseline}",
          "{#more<-3}{/more}{^areas}none{/areas}"}) {
        EXPECT_EQ(faultOf(text), std::nullopt) << text;
    }
}

TEST(LayoutTemplate, ATemplateIsBoundedBeforeItIsRead) {
    std::string large(largestTemplate + 1, 'x');
    std::optional<TemplateFault> fault = faultOf(large);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->what, "larger than 1 MiB; a template is at most 1 MiB");
    large.pop_back();
    EXPECT_EQ(faultOf(large), std::nullopt);
}

TEST(LayoutTemplate, ItNotesEachOptionARunMustBeAskedFor) {
    LayoutTemplate layout;
    ASSERT_EQ(readTemplate(
                  "{#files}{first_seen}{gained}{/files}\n{since.from}{#files}{first_seen}{/files}",
                  layout),
              std::nullopt);
    ASSERT_EQ(layout.needs.size(), 4u);
    struct Expected {
        NameNeed need;
        std::string_view name;
        int line, column;
    };
    const Expected expected[] = {{NameNeed::List, "files", 1, 3},
                                 {NameNeed::NewList, "first_seen", 1, 10},
                                 {NameNeed::HistoryList, "gained", 1, 22},
                                 {NameNeed::History, "since.from", 2, 2}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(layout.needs[i].need, expected[i].need);
        EXPECT_EQ(layout.needs[i].name, expected[i].name);
        EXPECT_EQ(layout.needs[i].line, expected[i].line);
        EXPECT_EQ(layout.needs[i].column, expected[i].column);
    }
}

TEST(LayoutTemplate, EachWrittenLineKnowsTheMostCellsItCanTake) {
    LayoutTemplate layout;
    ASSERT_EQ(readTemplate("{! none }\n@04@ab{~}\n{#areas}\n{area:3.#} {name}\n{/areas}\n{bbs:90}\n"
                           "{title}{version}{bulletin}{total.files}",
                           layout),
              std::nullopt);
    std::vector<std::pair<int, int>> widths;
    for (const LineCells& line : layout.widths) widths.push_back({line.line, line.cells});
    EXPECT_EQ(widths, (std::vector<std::pair<int, int>>{{2, 2}, {4, 34}, {6, 90}, {7, 74}}));
}

}  // namespace
}  // namespace tally
