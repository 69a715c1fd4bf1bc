#include "layout/template_render.h"

#include <gtest/gtest.h>

#include "support/cp437_text.h"

namespace tally {
namespace {

using testing::cp437;

template <typename Slots>
std::size_t slot(Slots value) {
    return static_cast<std::size_t>(value);
}

TemplateValues sampleValues() {
    TemplateValues values;
    for (TemplateValue& value : values.run) value = std::int64_t{0};
    values.run[slot(RunValue::Bbs)] = std::string_view("Harbour @0F@ {bbs}");
    values.run[slot(RunValue::Title)] = std::string_view("NEW FILES");
    values.run[slot(RunValue::More)] = std::int64_t{3};
    values.run[slot(RunValue::SinceBaseline)] = std::optional<UnixTime>();
    values.run[slot(RunValue::SinceFrom)] = std::optional(UnixTime{0});
    return values;
}

ValueRow<AreaValue> area(std::int64_t number, std::string_view name) {
    ValueRow<AreaValue> row;
    for (TemplateValue& value : row) value = std::int64_t{0};
    row[slot(AreaValue::Area)] = number;
    row[slot(AreaValue::Name)] = name;
    return row;
}

// A zone that counts how often it is asked.
struct CountingZone : LocalZone {
    int utcOffset(std::int64_t) override {
        ++asked;
        return 0;
    }
    int asked = 0;
};

LaidBulletin laidOut(std::string_view text, const TemplateValues& values) {
    LayoutTemplate layout;
    EXPECT_EQ(readTemplate(text, layout), std::nullopt) << text;
    LaidBulletin laid;
    CountingZone zone;
    EXPECT_EQ(layOut(layout, values, zone, laid), std::nullopt) << text;
    return laid;
}

std::vector<std::string> scrOf(const LaidBulletin& laid) {
    std::vector<std::string> lines;
    for (const LaidLine& line : laid.lines) lines.push_back(line.scr);
    return lines;
}

TEST(TemplateRender, ColourCodesTakeNoCellAndRepeatOnlyWhereTheColourChanges) {
    LaidBulletin laid = laidOut("@CLS@@04@║@04@ @0b@x@0B@y@03@\n@04@z", sampleValues());
    ASSERT_EQ(laid.lines.size(), 2u);
    EXPECT_EQ(laid.lines[0].scr, cp437("@CLS@@04@║ @0b@xy@03@"));
    EXPECT_EQ(laid.lines[0].bbs, cp437("@CLS@║ xy"));
    EXPECT_EQ(laid.lines[1].scr, "@04@z") << "every line starts with no colour in force";
    EXPECT_EQ(laid.lines[1].bbs, "z");
}

TEST(TemplateRender, ValuesAreWrittenAsTheyStand) {
    LaidBulletin laid = laidOut("@0E@{bbs}@0F@|", sampleValues());
    EXPECT_EQ(laid.lines[0].scr, "@0E@Harbour @0F@ {bbs}@0F@|");
    EXPECT_EQ(laid.lines[0].bbs, "Harbour @0F@ {bbs}|");
}

TEST(TemplateRender, SpringsShareTheBlanksThatMakeALine79CellsWide) {
    struct Case {
        std::string text;
        std::vector<std::size_t> gaps;  // the blanks of each spring
    };
    const Case cases[] = {
        {"{~}", {79}},
        {"a{~}b{~}c", {38, 38}},
        {"ab{~}c{~}d", {38, 37}},  // the earlier takes the odd cell
        {"{~}x{~}y{~}", {26, 26, 25}},
        {"@04@" + std::string(80, '=') + "{~}{~}", {0, 0}},
    };
    for (const Case& c : cases) {
        LaidBulletin laid = laidOut(c.text, sampleValues());
        const std::string& bbs = laid.lines[0].bbs;
        std::vector<std::size_t> gaps;
        for (std::size_t at = 0; at < bbs.size();) {
            std::size_t end = bbs.find_first_not_of(' ', at);
            if (end == std::string::npos) end = bbs.size();
            if (end > at) gaps.push_back(end - at);
            at = bbs.find(' ', end);
            if (at == std::string::npos) break;
        }
        if (c.gaps == std::vector<std::size_t>{0, 0}) {
            EXPECT_EQ(bbs, std::string(80, '=')) << "a line already too wide gets no blanks";
        } else {
            EXPECT_EQ(gaps, c.gaps) << c.text;
            EXPECT_EQ(bbs.size(), 79u) << c.text;
        }
    }
}

TEST(TemplateRender, OnlyAFieldOfATimeAsksTheZone) {
    TemplateValues values = sampleValues();
    values.run[slot(RunValue::Generated)] = std::optional(UnixTime{86400});
    for (auto [text, asked] : {std::pair{"{bbs} {#generated}there{/generated}", 0},
                               std::pair{"{generated:%F} {generated}", 2}}) {
        LayoutTemplate layout;
        ASSERT_EQ(readTemplate(text, layout), std::nullopt);
        LaidBulletin laid;
        CountingZone zone;
        ASSERT_EQ(layOut(layout, values, zone, laid), std::nullopt);
        EXPECT_EQ(zone.asked, asked) << text;
    }
}

TEST(TemplateRender, ASpringsBlanksAreInTheColourInForce) {
    LaidBulletin laid = laidOut("@0F@{title}{~}@0B@ok", sampleValues());
    EXPECT_EQ(laid.lines[0].scr, "@0F@NEW FILES" + std::string(68, ' ') + "@0B@ok");
}

TEST(TemplateRender, SectionsRepeatOverRowsAndTestValues) {
    TemplateValues values = sampleValues();
    values.areas = {area(1, "Games"), area(12, "Music")};
    const std::string text =
        "{! heading }\n"
        "{#areas}\n"
        "{area:>3}|{name}\n"
        "  {/areas}\n"
        "{^areas}\nnone\n{/areas}\n"
        "{#more=1}one more{/more}{#more>1}{more} more{/more}\n"
        "{#since.baseline}Since {since.baseline}{/since.baseline}"
        "{^since.baseline}Starts {since.from:%Y}{/since.baseline}\n"
        "{^files}no files{/files}\n";
    EXPECT_EQ(
        scrOf(laidOut(text, values)),
        (std::vector<std::string>{"  1|Games", " 12|Music", "3 more", "Starts 1970", "no files"}));
    values.areas.clear();
    values.run[slot(RunValue::More)] = std::int64_t{1};
    EXPECT_EQ(scrOf(laidOut(text, values)),
              (std::vector<std::string>{"none", "one more", "Starts 1970", "no files"}));
}

TEST(TemplateRender, EachListRowLearnsTheLineItStartsOn) {
    TemplateValues values = sampleValues();
    values.files.resize(3);
    for (std::size_t i = 0; i < 3; ++i) {
        for (TemplateValue& value : values.files[i]) value = std::int64_t{0};
        values.files[i][slot(FileValue::Position)] = static_cast<std::int64_t>(i + 1);
        values.files[i][slot(FileValue::Name)] = std::string_view("F");
        values.files[i][slot(FileValue::AreaName)] = std::string_view("A");
        values.files[i][slot(FileValue::FirstSeen)] = std::optional<UnixTime>();
    }
    LaidBulletin laid = laidOut("top\n{#files}\n{position}\n--\n{/files}", values);
    EXPECT_EQ(laid.fileLines, (std::vector<int>{2, 4, 6}));
}

TEST(TemplateRender, ABulletinTooLargeIsAFaultNotAHang) {
    TemplateValues values = sampleValues();
    for (int i = 0; i < 1000; ++i) values.areas.push_back(area(i, "x"));
    std::string text = "{#areas}\n" + std::string(100'000, '=') + "\n{/areas}\n";
    LayoutTemplate layout;
    ASSERT_EQ(readTemplate(text, layout), std::nullopt);
    LaidBulletin laid;
    CountingZone zone;
    std::optional<TemplateFault> fault = layOut(layout, values, zone, laid);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->what, "the bulletin would be larger than 64 MiB");
    EXPECT_EQ(fault->line, 2);
}

}  // namespace
}  // namespace tally
